#include "model/core/opening_times.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "pellin_core/calendar.h"

#include <algorithm>

namespace {

constexpr std::int64_t MSecsPerDay = OpenPeriod::SecondsPerDay * 1000;
constexpr std::uint32_t FiveMinutes = 30000; // hundredths of a second

// The smallest stored period: its begin tag, two days, two times and the event id.
constexpr quint64 MinStoredPeriodSize = 2 + 1 + 4 + 1 + 4 + 4;

std::uint8_t addDaysToWeekday(std::uint8_t weekday, std::int64_t days)
{
    return static_cast<std::uint8_t>(
        Pellin::addDays(static_cast<Pellin::Day>(weekday), static_cast<int>(days % 7)));
}

int msecsOfDay(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

} // namespace

OpenPeriod::OpenPeriod(std::uint8_t openDay, const QTime& openTime, std::uint8_t closeDay, const QTime& closeTime)
    : openDay(openDay)
    , openTime(openTime)
    , closeDay(closeDay)
    , closeTime(closeTime)
{
}

bool OpenPeriod::operator==(const OpenPeriod& other) const
{
    // Invalid times compare equal to each other and to no valid time.
    return openDay == other.openDay && openTime == other.openTime && closeDay == other.closeDay
        && closeTime == other.closeTime && eventId == other.eventId;
}

std::pair<int, int> OpenPeriod::getLength() const
{
    const int seconds = openTime.secsTo(closeTime);
    const int days = (openDay == closeDay && seconds <= 0) ? 7 : (int(closeDay) - int(openDay) + 7) % 7;
    return {days, seconds};
}

std::int64_t OpenPeriod::getLengthSeconds() const
{
    const auto [days, seconds] = getLength();
    return std::int64_t(days) * SecondsPerDay + seconds;
}

void OpenPeriod::moveOpening(std::uint8_t day, const QTime& time)
{
    const std::int64_t length = getLengthSeconds();
    openDay = day;
    openTime = time;
    const std::int64_t closing = msecsOfDay(time) + length * 1000;
    // Periods are never longer than a week, but a negative sum must still wrap to the day before.
    std::int64_t days = closing / MSecsPerDay;
    std::int64_t rest = closing % MSecsPerDay;
    if (rest < 0) {
        rest += MSecsPerDay;
        --days;
    }
    closeDay = addDaysToWeekday(day, (days % 7 + 7) % 7);
    closeTime = QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest));
}

void OpenPeriod::load(Archive::InStream& in)
{
    in >> openDay >> openTime >> closeDay >> closeTime >> eventId;
}

void OpenPeriod::save(Archive::OutStream& out) const
{
    out << openDay << openTime << closeDay << closeTime << eventId;
}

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
