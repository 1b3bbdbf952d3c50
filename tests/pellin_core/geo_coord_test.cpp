/*
 * Checks how coordinates and daylight saving rules are written as text. Both tests build values
 * from plain number lists and compare the result of toString. The rule's text depends on the
 * default locale, so that test sets one and restores it through a scope guard.
 */
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/geo_coord.h"

#include <QLocale>
#include <QScopeGuard>
#include <QString>
#include <gtest/gtest.h>

namespace GeoCoordTestFile {

TEST(GeoCoord, Text)
{
    // The first number picks the hemisphere: 1 gives S for a latitude and W for a longitude.
    // Degrees, minutes and seconds follow.
    EXPECT_EQ(GeoCoord({0, 51, 30, 26}).toString(GeoCoord::Latitude), QString::fromUtf8("51° 30′ 26″ N"));
    EXPECT_EQ(GeoCoord({1, 33, 52, 4}).toString(GeoCoord::Latitude), QString::fromUtf8("33° 52′ 4″ S"));
    EXPECT_EQ(GeoCoord({1, 0, 7, 39}).toString(GeoCoord::Longitude), QString::fromUtf8("0° 7′ 39″ W"));
    EXPECT_EQ(GeoCoord({0, 151, 12, 0}).toString(GeoCoord::Longitude), QString::fromUtf8("151° 12′ 0″ E"));
}

TEST(DaylightSavingRule, Text)
{
    // The rule's time is written as the program's locale writes times.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    struct Case
    {
        DaylightSavingRule rule;
        const char* expected;
    };
    // The fields are month, weekday from Sunday as 0, day, time base and minutes after midnight.
    // Day 0 selects the last such weekday, 1439 minutes are 23 * 60 + 59 and so 23:59, and month 0
    // gives no text.
    const Case cases[] = {
        {{3, 0, 0, DaylightSavingRule::Utc, 60}, "Last Sunday of March at 01:00 UTC"},
        {{10, 0, 0, DaylightSavingRule::Utc, 60}, "Last Sunday of October at 01:00 UTC"},
        {{3, 0, 8, DaylightSavingRule::LocalStandardTime, 120},
         "First Sunday on or after March 8 at 02:00 Local Standard Time"},
        {{4, 6, 1, DaylightSavingRule::WallClock, 1439}, "First Saturday on or after April 1 at 23:59"},
        {{0, 0, 0, DaylightSavingRule::Utc, 60}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule.toString(), QString::fromUtf8(c.expected));
}

} // namespace GeoCoordTestFile
