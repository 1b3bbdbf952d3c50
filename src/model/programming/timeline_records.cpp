/*
 * Reads and writes the small records a timeline embeds, each in one fixed field order that load
 * and save must share. The load methods of the properties and options also accept older layouts by
 * testing the archive version, while save writes the newest layout only. A waypoint section nests
 * its waypoints as tagged records inside a tagged map.
 */
#include "model/programming/timeline_records.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void TimelineProperties::load(Archive::InStream& in)
{
    in >> propertyValue >> length >> timecodeFormat;
    if (timecodeFormat >= 5)
        timecodeFormat = 4;
    // An older archive has no flag, and the member keeps its value, which is false in a new
    // object.
    if (in.version >= 586)
        in >> propertyFlag;
}

void TimelineProperties::save(Archive::OutStream& out) const
{
    out << propertyValue << length << timecodeFormat << propertyFlag;
}

void TimelineOptions::load(Archive::InStream& in)
{
    in >> optionFlags >> priority >> playbackSetting1 >> audioBand >> audioChannel >> audioPeak;
    if (in.version >= 529) {
        in >> playbackSetting2 >> playbackSetting3 >> playbackSetting4;
        // The extra bool of versions 529 to 535 is read only to move the stream on to the source
        // field.
        if (in.version <= 535) {
            bool dropped = false;
            in >> dropped;
        }
    }
    std::uint32_t source = 0;
    in >> source >> timeOffset;
    // The bus is stored in 32 bits but only the low byte is kept: 356 becomes 100.
    sourceBus = static_cast<std::uint8_t>(source & 0xFF);
}

void TimelineOptions::save(Archive::OutStream& out) const
{
    out << optionFlags << priority << playbackSetting1 << audioBand << audioChannel << audioPeak << playbackSetting2
        << playbackSetting3 << playbackSetting4 << static_cast<std::uint32_t>(sourceBus) << timeOffset;
}

void WaypointSection::Waypoint::load(Archive::InStream& in)
{
    in >> byteValue >> value;
}

void WaypointSection::Waypoint::save(Archive::OutStream& out) const
{
    out << byteValue << value;
}

void WaypointSection::load(Archive::InStream& in)
{
    in >> start >> end;
    in.beginTag(Archive::TagMap);
    // Number, tag, byte, int16: at least 7 bytes each.
    const quint32 count = in.readCount(7);
    for (quint32 i = 0; i < count; ++i) {
        std::uint16_t number = 0;
        in >> number;
        // A number read again updates the waypoint already read.
        Archive::readRecord(in, waypoints[number]);
    }
    in.endTag(Archive::TagMap);
}

void WaypointSection::save(Archive::OutStream& out) const
{
    out << start << end;
    out.beginTag(Archive::TagMap, true);
    // The count comes first because load uses it to know how many number and waypoint pairs to
    // read.
    out << static_cast<quint32>(waypoints.size());
    for (const auto& [number, waypoint] : waypoints) {
        out << number;
        Archive::writeRecord(out, waypoint);
    }
    out.endTag(Archive::TagMap);
}

void AbLoopRegion::load(Archive::InStream& in)
{
    in >> a >> b;
}

void AbLoopRegion::save(Archive::OutStream& out) const
{
    out << a << b;
}
