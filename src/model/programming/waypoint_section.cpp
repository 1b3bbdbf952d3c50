/*
 * Streams a timeline section and its waypoints, with load and save handling the same fields in the
 * same order; a change to one needs the same change in the other, or stored sections no longer
 * read back.
 */
#include "model/programming/waypoint_section.h"

#include "archive/member_io.h"
#include "archive/stream.h"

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
    out << static_cast<quint32>(waypoints.size());
    // The map is sorted by number, so equal sections are written in the same order.
    for (const auto& [number, waypoint] : waypoints) {
        out << number;
        Archive::writeRecord(out, waypoint);
    }
    out.endTag(Archive::TagMap);
}
