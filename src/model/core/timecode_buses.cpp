#include "model/core/timecode_buses.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/timecode_bus_settings.h"
#include "pellin_core/diagnostics.h"

namespace {

// Reports name this source and the lines of its checks as the program always has.
constexpr const char* TimecodeBusesSource = "timecode_buses";
constexpr int MarkUsedLine = 20;
constexpr int MarkFreeLine = 27;

// A stored entry: its tag, a bool and two uint16 values.
constexpr quint64 MinEntrySize = 2 + 1 + 2 + 2;

} // namespace

void TimecodeBusSettings::load(Archive::InStream& in)
{
    in >> isUsed >> freewheelFrames >> resyncFrames;
}

void TimecodeBusSettings::save(Archive::OutStream& out) const
{
    out << isUsed << static_cast<quint16>(freewheelFrames) << static_cast<quint16>(resyncFrames);
}

TimecodeBuses::TimecodeBuses()
    : settings(BusCount)
{
}

void TimecodeBuses::load(Archive::InStream& in)
{
    settings.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinEntrySize);
    settings.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        TimecodeBusSettings entry;
        Archive::readRecord(in, entry);
        settings.push_back(entry);
    }
    in.endTag(Archive::TagVector);
    if (settings.size() < BusCount)
        settings.resize(BusCount);
}

void TimecodeBuses::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(settings.size());
    for (const TimecodeBusSettings& entry : settings)
        Archive::writeRecord(out, entry);
    out.endTag(Archive::TagVector);
}

std::unique_ptr<Archive::ObjectBase> TimecodeBuses::clone() const
{
    return std::make_unique<TimecodeBuses>(*this);
}

void TimecodeBuses::markUsed(std::uint32_t index)
{
    if (index >= BusCount)
        return;
    if (settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is TRUE", MarkUsedLine, TimecodeBusesSource);
    settings[index].isUsed = true;
}

void TimecodeBuses::markFree(std::uint32_t index)
{
    if (index >= BusCount)
        return;
    if (!settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is FALSE", MarkFreeLine, TimecodeBusesSource);
    settings[index].isUsed = false;
}

bool TimecodeBuses::isUsed(std::uint32_t index) const
{
    return index >= BusCount || settings[index].isUsed;
}

std::uint16_t TimecodeBuses::getFreewheelFrames(std::uint32_t index) const
{
    return index < BusCount ? settings[index].freewheelFrames : 0;
}

void TimecodeBuses::setFreewheelFrames(std::uint32_t index, std::uint16_t frames)
{
    if (index < BusCount)
        settings[index].freewheelFrames = frames;
}

std::uint16_t TimecodeBuses::getResyncFrames(std::uint32_t index) const
{
    return index < BusCount ? settings[index].resyncFrames : 0;
}

void TimecodeBuses::setResyncFrames(std::uint32_t index, std::uint16_t frames)
{
    if (index < BusCount)
        settings[index].resyncFrames = frames;
}
