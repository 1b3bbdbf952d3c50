#include "model/core/tag.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/complex_auto_scheduled_object.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/days_of_week_tag.h"
#include "pellin_core/calendar.h"

#include <algorithm>
#include <atomic>

namespace {

// Tags of these versions carried one more uint32 that nothing reads.
constexpr quint16 LastTrailingValueVersion = 375;
// Event links are stored from this version on; older tags get new events.
constexpr quint16 FirstEventIdVersion = 363;

QDate localToday()
{
    return QDate::currentDate();
}

std::atomic<Tag::TodayFunction> todayFunction{&localToday};

template <class T>
std::unique_ptr<Archive::ObjectBase> copyOf(const T& object)
{
    return std::make_unique<T>(object);
}

void readEventId(Archive::InStream& in, std::uint32_t& eventId)
{
    if (in.version >= FirstEventIdVersion)
        in >> eventId;
}

} // namespace

QDate Tag::today()
{
    return todayFunction.load()();
}

Tag::TodayFunction Tag::setTodayFunction(TodayFunction function)
{
    return todayFunction.exchange(function ? function : &localToday);
}

void Tag::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
    in >> extraText;
    if (in.version <= LastTrailingValueVersion) {
        quint32 unused = 0;
        in >> unused;
    }
}

void Tag::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << extraText;
}

std::unique_ptr<Archive::ObjectBase> Tag::clone() const
{
    return copyOf(*this);
}

void AnnualEventTag::load(Archive::InStream& in)
{
    Tag::load(in);
    in >> day >> month;
    readEventId(in, eventId);
}

void AnnualEventTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out << day << month << eventId;
}

std::unique_ptr<Archive::ObjectBase> AnnualEventTag::clone() const
{
    return copyOf(*this);
}

bool AnnualEventTag::isValid() const
{
    if (month < 1 || month > 12)
        return false;
    return Pellin::isDayInMonthValid(day, static_cast<Pellin::Month>(month - 1), true);
}

int AnnualEventTag::nextFebruary29Year(int year)
{
    return year / 4 * 4 + 4;
}

QDate AnnualEventTag::getNextDate(const QDate& today) const
{
    if (!isValid() || !today.isValid())
        return {};
    const int year = today.year();
    const QDate date(year, month, day);
    if (date.isValid() && date >= today)
        return date;
    if (!isFebruary29())
        return date.addYears(1);
    // Every fourth year is a leap year except the centuries not divisible by 400.
    int next = nextFebruary29Year(year);
    while (!QDate::isLeapYear(next))
        next = nextFebruary29Year(next);
    return QDate(next, 2, 29);
}

void AstroOrActualTimeTag::load(Archive::InStream& in)
{
    Tag::load(in);
    in >> timeKind;
    hour = minute = 0;
    astroOffset = 0;
    if (isAstronomical())
        in >> astroOffset;
    else
        in >> hour >> minute;
    readEventId(in, eventId);
}

void AstroOrActualTimeTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out << timeKind;
    if (isAstronomical())
        out << astroOffset;
    else
        out << hour << minute;
    out << eventId;
}

std::unique_ptr<Archive::ObjectBase> AstroOrActualTimeTag::clone() const
{
    return copyOf(*this);
}

void AstroOrActualTimeTag::setTimeKind(std::uint8_t kind)
{
    timeKind = kind;
    hour = minute = 0;
    astroOffset = 0;
}

Scheduling::AstroTime AstroOrActualTimeTag::getAstroTime() const
{
    return {getAstroType(), getAstroOffset() * 60};
}

std::int64_t AstroOrActualTimeTag::getAstroOffset() const
{
    return isAstronomical() ? astroOffset : 0;
}

void AstroOrActualTimeTag::setAstroOffset(std::int64_t minutes)
{
    if (isAstronomical() && isValidAstroOffset(minutes))
        astroOffset = static_cast<std::int16_t>(minutes);
}

bool AstroOrActualTimeTag::isValidAstroOffset(std::int64_t minutes)
{
    return minutes >= -MaxAstroOffset && minutes <= MaxAstroOffset;
}

QTime AstroOrActualTimeTag::getActualTime() const
{
    return isAstronomical() ? QTime() : QTime(hour, minute, 0, 0);
}

void AstroOrActualTimeTag::setActualTime(const QTime& time)
{
    if (!time.isValid())
        return;
    setTimeKind(FixedTime);
    hour = static_cast<std::uint8_t>(time.hour());
    minute = static_cast<std::uint8_t>(time.minute());
}

void DaysOfWeekTag::load(Archive::InStream& in)
{
    Tag::load(in);
    in.beginTag(Archive::TagBitset);
    quint8 bits = 0;
    in >> bits;
    in.endTag(Archive::TagBitset);
    days = bits & 0x7F;
    readEventId(in, eventId);
}

void DaysOfWeekTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out.beginTag(Archive::TagBitset, true);
    out << quint8(days & 0x7F);
    out.endTag(Archive::TagBitset);
    out << eventId;
}

std::unique_ptr<Archive::ObjectBase> DaysOfWeekTag::clone() const
{
    return copyOf(*this);
}

void DaysOfWeekTag::setDay(std::uint8_t day, bool on)
{
    if (day > 6)
        return;
    if (on)
        days |= std::uint8_t(1u << day);
    else
        days &= std::uint8_t(~(1u << day));
}

void DaysOfWeekTag::setDays(std::initializer_list<std::uint8_t> list, bool on)
{
    for (const std::uint8_t day : list)
        setDay(day, on);
}

void DaysOfWeekTag::setDays(const std::vector<std::uint8_t>& list, bool on)
{
    for (const std::uint8_t day : list)
        setDay(day, on);
}

bool DaysOfWeekTag::isDaySet(std::uint8_t day) const
{
    return day <= 6 && (days & (1u << day)) != 0;
}

std::uint8_t DaysOfWeekTag::getFirstDay() const
{
    for (std::uint8_t day = 0; day <= 6; ++day)
        if (isDaySet(day))
            return day;
    return NoDay;
}

std::uint8_t DaysOfWeekTag::getNextDay(std::uint8_t day) const
{
    if (day > 5)
        return NoDay;
    for (std::uint8_t next = day + 1; next <= 6; ++next)
        if (isDaySet(next))
            return next;
    return NoDay;
}

void ComplexScheduleTag::load(Archive::InStream& in)
{
    Tag::load(in);
    Archive::readVector(in, eventIds);
}

void ComplexScheduleTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    Archive::writeVector(out, eventIds);
}

std::unique_ptr<Archive::ObjectBase> ComplexScheduleTag::clone() const
{
    return copyOf(*this);
}

bool ComplexScheduleTag::hasEventId(std::uint32_t id) const
{
    return std::find(eventIds.begin(), eventIds.end(), id) != eventIds.end();
}

void ComplexScheduleTag::removeEventId(std::uint32_t id)
{
    eventIds.erase(std::remove(eventIds.begin(), eventIds.end(), id), eventIds.end());
}
