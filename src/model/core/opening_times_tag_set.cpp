#include "model/core/opening_times_tag_set.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/open_period.h"

#include <algorithm>

namespace {

constexpr std::uint32_t FiveMinutes = 30000; // hundredths of a second

// The smallest stored period: its begin tag, two days, two times and the event id.
constexpr quint64 MinStoredPeriodSize = 2 + 1 + 4 + 1 + 4 + 4;

} // namespace

OpeningTimesTagSet::OpeningTimesTagSet()
    : TagSet(0, FiveMinutes, SceneRecallType::ResetLevels, true, true, false)
{
}

void OpeningTimesTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    periods.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredPeriodSize);
    periods.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        OpenPeriod period;
        Archive::readRecord(in, period);
        periods.push_back(period);
    }
    in.endTag(Archive::TagVector);
}

void OpeningTimesTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(periods.size());
    for (const OpenPeriod& period : periods)
        Archive::writeRecord(out, period);
    out.endTag(Archive::TagVector);
}

std::unique_ptr<Archive::ObjectBase> OpeningTimesTagSet::clone() const
{
    return std::make_unique<OpeningTimesTagSet>(*this);
}

OpenPeriod& OpeningTimesTagSet::addOpenPeriod(std::uint8_t openDay, const QTime& openTime, std::uint8_t closeDay,
                                              const QTime& closeTime)
{
    periods.emplace_back(openDay, openTime, closeDay, closeTime);
    return periods.back();
}

bool OpeningTimesTagSet::removeOpenPeriod(std::uint32_t eventId)
{
    const auto found = std::find_if(periods.begin(), periods.end(),
                                    [eventId](const OpenPeriod& period) { return period.eventId == eventId; });
    if (found == periods.end())
        return false;
    periods.erase(found);
    return true;
}

std::size_t OpeningTimesTagSet::removeOpenPeriods(std::uint32_t eventId)
{
    const std::size_t before = periods.size();
    std::erase_if(periods, [eventId](const OpenPeriod& period) { return period.eventId == eventId; });
    return before - periods.size();
}

const OpenPeriod* OpeningTimesTagSet::findOpenPeriod(std::uint32_t eventId) const
{
    for (const OpenPeriod& period : periods)
        if (period.eventId == eventId)
            return &period;
    return nullptr;
}

OpenPeriod* OpeningTimesTagSet::findOpenPeriod(std::uint32_t eventId)
{
    return const_cast<OpenPeriod*>(std::as_const(*this).findOpenPeriod(eventId));
}

const OpenPeriod* OpeningTimesTagSet::findOpenPeriodAt(std::uint8_t day, const QTime& openTime) const
{
    for (const OpenPeriod& period : periods)
        if (period.openDay == day && period.openTime == openTime)
            return &period;
    return nullptr;
}

OpenPeriod* OpeningTimesTagSet::findOpenPeriodAt(std::uint8_t day, const QTime& openTime)
{
    return const_cast<OpenPeriod*>(std::as_const(*this).findOpenPeriodAt(day, openTime));
}
