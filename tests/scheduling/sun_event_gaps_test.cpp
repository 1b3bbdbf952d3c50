// The days a sun event does not happen, and the words for them.

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/util/sun_event_gaps.h"

#include <gtest/gtest.h>

namespace SunEventGapsTestFile {

using Scheduling::AstroType;
using Scheduling::DateSpan;

LocationData reykjavik()
{
    LocationData l;
    l.latitude = GeoCoord{0, 64, 8, 0};
    l.longitude = GeoCoord{1, 21, 56, 0};
    l.gmtOffset = 0;
    return l;
}

// Reykjavik's summer: the sun never goes six degrees below the horizon from
// late May to late July, so there is no civil dusk, while sunset goes on.
TEST(SunEventGaps, ReykjavikHasNoCivilDuskInMidsummerAndSaysSo)
{
    AstronomicalEventCalculator calculator;
    calculator.setLocation(reykjavik());
    const std::vector<DateSpan> dusk =
        Scheduling::daysWithoutSunEvent(calculator, AstroType::CivilDusk, QDate(2027, 5, 1), QDate(2027, 6, 30));
    ASSERT_EQ(dusk.size(), 1u);
    EXPECT_GE(dusk[0].first, QDate(2027, 5, 15));
    EXPECT_LE(dusk[0].first, QDate(2027, 5, 25));
    EXPECT_EQ(dusk[0].last, QDate(2027, 6, 30));
    EXPECT_TRUE(
        Scheduling::daysWithoutSunEvent(calculator, AstroType::Sunset, QDate(2027, 5, 1), QDate(2027, 6, 30)).empty());
    const QString text = Scheduling::daysWithoutSunEventText(AstroType::CivilDusk, dusk, QStringLiteral("Reykjavik"));
    EXPECT_EQ(text, QStringLiteral("No civil dusk at Reykjavik from %1 May to 30 Jun.").arg(dusk[0].first.day()));
}

TEST(SunEventGaps, SpansSingleDaysYearsAndBadArguments)
{
    EXPECT_EQ(Scheduling::daysWithoutSunEventText(
                  AstroType::Sunrise, {{QDate(2027, 12, 20), QDate(2028, 1, 2)}, {QDate(2028, 1, 5), QDate(2028, 1, 5)}},
                  QStringLiteral("Longyearbyen")),
              QStringLiteral("No sunrise at Longyearbyen from 20 Dec 2027 to 2 Jan 2028. "
                             "No sunrise at Longyearbyen on 5 Jan."));
    EXPECT_TRUE(Scheduling::daysWithoutSunEventText(AstroType::Sunrise, {}, QStringLiteral("x")).isEmpty());

    AstronomicalEventCalculator nowhere; // no location: no event on any day
    const auto all = Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(2027, 1, 1), QDate(2030, 1, 1));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (DateSpan{QDate(2027, 1, 1), QDate(2028, 1, 1)})) << "366 days at most";
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::None, QDate(2027, 1, 1), QDate(2027, 2, 1)).empty());
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(2027, 2, 1), QDate(2027, 1, 1)).empty());
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(), QDate(2027, 1, 1)).empty());
}

} // namespace SunEventGapsTestFile
