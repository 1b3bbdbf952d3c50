/*
 * Finds the periods in which a time zone and a project's `TimeZoneRule` show different clock
 * times, and words them for the user. `zoneClockDifferences` cuts the range at the changes of both
 * clocks, compares the offsets once per piece and joins neighbouring pieces that differ equally.
 * `zoneClockDifferencesText` makes one sentence of each period, with dates read in the zone
 * itself. Instants stay in UTC throughout; only the day shown to the user is shifted.
 */
#include "scheduling/astro/zone_clock_differences.h"

#include "scheduling/astro/time_zone_rule.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

namespace Scheduling {

namespace {

// Enough for the years a project is planned for; a caller's wider range is
// cut here rather than walked change by change.
constexpr int MaxYears = 10;

int ruleOffsetSeconds(const TimeZoneRule& rule, const QDateTime& utc)
{
    // The rule's wall time comes back in the UTC spec, so the seconds between
    // the two are its offset.
    return static_cast<int>(utc.secsTo(rule.toLocal(utc)));
}

// The instants the rule changes its clock at, as UTC instants.
void appendRuleChanges(const TimeZoneRule& rule, int firstYear, int lastYear, std::vector<QDateTime>& cuts)
{
    if (!rule.hasDaylightSaving())
        return;
    // Both changes come as readings of local standard time.
    const qint64 standard = qint64(rule.getOffsetMinutes()) * 60;
    // The caller passes a year more on either side, because a change's local reading and its UTC
    // instant can fall in different years. Instants outside the range are dropped there.
    for (int year = firstYear; year <= lastYear; ++year) {
        for (const QDateTime& reading : {rule.daylightStart(year), rule.daylightEnd(year)})
            if (reading.isValid())
                cuts.push_back(reading.addSecs(-standard));
    }
}

void appendZoneChanges(const QTimeZone& zone, const QDateTime& from, const QDateTime& to, std::vector<QDateTime>& cuts)
{
    if (zone.hasTransitions()) {
        for (const QTimeZone::OffsetData& change : zone.transitions(from, to))
            cuts.push_back(change.atUtc.toUTC());
        return;
    }
    // A zone backend without a list of changes: the offset of every day, so
    // that a change is found to the day at least.
    for (QDateTime day = from.addDays(1); day < to; day = day.addDays(1))
        cuts.push_back(day);
}

QDate siteDay(const QTimeZone& zone, const QDateTime& utc)
{
    // The sum keeps the UTC spec, but its clock reads the zone's time, so `date()` gives the local
    // day: 23:30 UTC in a zone an hour ahead belongs to the next day.
    return utc.addSecs(zone.offsetFromUtc(utc)).date();
}

QString dayText(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Expects a positive count, since the sign is told by "ahead" or "behind" in the sentence. Whole
// hours are tested before single minutes: 120 gives "2 hours", while 90 stays "90 minutes".
QString amountText(int minutes)
{
    if (minutes == 30)
        return QCoreApplication::translate("Scheduling", "half an hour");
    if (minutes == 60)
        return QCoreApplication::translate("Scheduling", "one hour");
    if (minutes % 60 == 0)
        return QCoreApplication::translate("Scheduling", "%n hours", nullptr, minutes / 60);
    if (minutes == 1)
        return QCoreApplication::translate("Scheduling", "one minute");
    return QCoreApplication::translate("Scheduling", "%n minutes", nullptr, minutes);
}

QString sentenceOf(const ClockDifference& difference, const QTimeZone& zone, const QString& place)
{
    const QString amount = amountText(std::abs(difference.minutes));
    const QString from = dayText(siteDay(zone, difference.start));
    const bool ahead = difference.minutes > 0;
    // A period that fills the whole range must be caught first; either test below would also
    // accept it and word it with a single bound.
    if (difference.beganBefore && difference.lastsBeyond) {
        // The range's last day, not the day after it.
        const QString last = dayText(siteDay(zone, difference.end.addSecs(-1)));
        // The three texts go in with one `arg` call, so a place name that itself contains
        // something like %1 is not substituted again.
        return ahead ? QCoreApplication::translate(
                           "Scheduling", "At least until %1 the zone database keeps %2 %3 ahead of the rule used here.")
                           .arg(last, place, amount)
                     : QCoreApplication::translate(
                           "Scheduling", "At least until %1 the zone database keeps %2 %3 behind the rule used here.")
                           .arg(last, place, amount);
    }
    const QString until = dayText(siteDay(zone, difference.end));
    if (difference.beganBefore)
        return ahead ? QCoreApplication::translate(
                           "Scheduling", "Until %1 the zone database keeps %2 %3 ahead of the rule used here.")
                           .arg(until, place, amount)
                     : QCoreApplication::translate("Scheduling",
                                                   "Until %1 the zone database keeps %2 %3 behind the rule used here.")
                           .arg(until, place, amount);
    if (difference.lastsBeyond)
        return ahead ? QCoreApplication::translate("Scheduling",
                                                   "From %1 the zone database keeps %2 %3 ahead of the rule used here.")
                           .arg(from, place, amount)
                     : QCoreApplication::translate("Scheduling",
                                                   "From %1 the zone database keeps %2 %3 behind the rule used here.")
                           .arg(from, place, amount);
    return ahead ? QCoreApplication::translate(
                       "Scheduling", "From %1 until %2 the zone database keeps %3 %4 ahead of the rule used here.")
                       .arg(from, until, place, amount)
                 : QCoreApplication::translate(
                       "Scheduling", "From %1 until %2 the zone database keeps %3 %4 behind the rule used here.")
                       .arg(from, until, place, amount);
}

} // namespace

std::vector<ClockDifference> zoneClockDifferences(const QTimeZone& zone, const TimeZoneRule& rule,
                                                  const QDateTime& from, const QDateTime& to)
{
    std::vector<ClockDifference> found;
    if (!zone.isValid() || !from.isValid() || !to.isValid())
        return found;
    const QDateTime begin = from.toUTC();
    // A range of 25 years is cut to its first 10, and the cut end then counts as the range's end
    // for `lastsBeyond` too.
    const QDateTime end = std::min(to.toUTC(), begin.addYears(MaxYears));
    if (!(begin < end))
        return found;
    // Between two neighbouring changes of either clock the difference holds
    // still: one look in the middle of each piece tells it, clear of how
    // either side counts the instant of a change itself.
    std::vector<QDateTime> cuts{begin, end};
    appendZoneChanges(zone, begin, end, cuts);
    appendRuleChanges(rule, begin.date().year() - 1, end.date().year() + 1, cuts);
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(),
                              [&](const QDateTime& cut) { return cut < begin || end < cut; }),
               cuts.end());
    std::sort(cuts.begin(), cuts.end());
    // Both clocks often change at the same instant. A duplicate left in would make a piece of no
    // length, whose middle is the change itself. `unique` removes neighbours only, hence the sort
    // before it.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const QDateTime& start = cuts[i];
        const QDateTime& stop = cuts[i + 1];
        const QDateTime middle = start.addMSecs(start.msecsTo(stop) / 2);
        // Positive when the zone is ahead: 7200 seconds against the rule's 3600 gives 60. The
        // division drops fractions, so less than a minute either way counts as no difference.
        const int minutes = (zone.offsetFromUtc(middle) - ruleOffsetSeconds(rule, middle)) / 60;
        if (minutes == 0)
            continue;
        // A cut need not alter the difference, for instance when both clocks move by the same hour
        // or when days were cut one by one. Such pieces grow into one period. An agreeing piece
        // between two equal differences keeps them apart, because the end no longer meets the
        // start.
        if (!found.empty() && found.back().end == start && found.back().minutes == minutes)
            found.back().end = stop;
        else
            found.push_back({start, stop, minutes, false, false});
    }
    if (!found.empty()) {
        // Touching the edge of the range is what sets these flags; a single period can carry both.
        found.front().beganBefore = found.front().start == begin;
        found.back().lastsBeyond = found.back().end == end;
    }
    return found;
}

QString zoneClockDifferencesText(const std::vector<ClockDifference>& differences, const QTimeZone& zone,
                                 const QString& place)
{
    QStringList sentences;
    for (const ClockDifference& difference : differences)
        sentences << sentenceOf(difference, zone, place);
    // No differences give an empty text.
    return sentences.join(QLatin1Char(' '));
}

QDateTime startOfSiteDay(const QTimeZone& zone, const QDate& day)
{
    const QDateTime midnight(day, QTime(0, 0), Qt::UTC);
    // Midnight is first written as if it were UTC and then moved back by the zone's offset: where
    // the zone stays one hour ahead, the day starts at 23:00 UTC on the day before.
    return midnight.addSecs(-zone.offsetFromUtc(midnight.addSecs(12 * 3600)));
}

} // namespace Scheduling
