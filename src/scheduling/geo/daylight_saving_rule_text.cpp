#include "scheduling/geo/daylight_saving_rule_text.h"

#include <QString>
#include <QStringList>

namespace Scheduling::Geo {

namespace {

// "Sun" 0 to "Sat" 6; anything else 0.
std::uint8_t weekdayOf(const QString& text)
{
    static const QStringList names{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                   QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                   QStringLiteral("Sat")};
    const qsizetype i = names.indexOf(text);
    return i < 0 ? 0 : static_cast<std::uint8_t>(i);
}

std::uint8_t monthOf(const QString& text)
{
    static const QStringList names{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                   QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                   QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                   QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    const qsizetype i = names.indexOf(text);
    return i < 0 ? 0 : static_cast<std::uint8_t>(i + 1);
}

// A number in the range, else 0 (as for text that does not convert).
int numberOr0(const QString& text, int max)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 && n <= max ? n : 0;
}

} // namespace

DaylightSavingRule parseDaylightSavingRule(const QString& month, const QString& day, const QString& time)
{
    DaylightSavingRule rule;
    rule.month = monthOf(month);

    if (day.startsWith(QLatin1String("last"))) {
        rule.day = 0;
        rule.weekday = weekdayOf(day.right(3));
    } else if (day.mid(3, 2) == QLatin1String(">=")) {
        rule.weekday = weekdayOf(day.left(3));
        // A day a month never has names no date; it is read as unconvertible.
        rule.day = static_cast<std::uint8_t>(numberOr0(day.mid(5), 31));
    }

    QString clock = time;
    if (clock.endsWith(QLatin1Char('u'))) {
        rule.timeReference = DaylightSavingRule::Utc;
        clock.chop(1);
    } else if (clock.endsWith(QLatin1Char('s'))) {
        rule.timeReference = DaylightSavingRule::LocalStandardTime;
        clock.chop(1);
    } else {
        rule.timeReference = DaylightSavingRule::WallClock;
    }
    const qsizetype colon = clock.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // A time past what 16 bits of minutes hold names nothing; it counts as 0.
        const int minutes = numberOr0(clock.mid(colon + 1), 0xFFFF) + numberOr0(clock.left(colon), 0xFFFF) * 60;
        rule.minutes = minutes <= 0xFFFF ? static_cast<std::uint16_t>(minutes) : 0;
    }
    return rule;
}

} // namespace Scheduling::Geo
