/*
 * Stores a yearly date and finds its next occurrence; the search first asks isValid(), so an
 * impossible date yields an invalid QDate.
 */
#include "model/core/annual_event_tag.h"

#include "archive/stream.h"
#include "pellin_core/calendar.h"

void AnnualEventTag::load(Archive::InStream& in)
{
    Tag::load(in);
    in >> day >> month;
    Tag::readEventId(in, eventId);
}

void AnnualEventTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out << day << month << eventId;
}

std::unique_ptr<Archive::ObjectBase> AnnualEventTag::clone() const
{
    return std::make_unique<AnnualEventTag>(*this);
}

bool AnnualEventTag::isValid() const
{
    if (month < 1 || month > 12)
        return false;
    // The last argument allows 29 February; the enum counts months from 0, hence the subtraction.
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
    // For 29 February this is invalid in a common year such as 2025, which leads to the leap-year
    // search below.
    const QDate date(year, month, day);
    if (date.isValid() && date >= today)
        return date;
    if (!isFebruary29())
        return date.addYears(1);
    // Every fourth year is a leap year except the centuries not divisible by 400.
    int next = nextFebruary29Year(year);
    // Once the day has passed in 2096, the first candidate is 2100, which is skipped for 2104.
    while (!QDate::isLeapYear(next))
        next = nextFebruary29Year(next);
    return QDate(next, 2, 29);
}
