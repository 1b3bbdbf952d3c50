#include "model/core/open_period.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "pellin_core/calendar.h"

namespace {

constexpr std::int64_t MSecsPerDay = OpenPeriod::SecondsPerDay * 1000;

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
