// The days a sun event does not happen, and the words for them.

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/event/event_series.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"
#include "scheduling/util/sun_event_gaps.h"

#include <gtest/gtest.h>

#include <functional>

namespace SunEventGapsTestFile {

using Scheduling::AstroType;
using Scheduling::DateSpan;

// The first number of a coordinate picks the hemisphere, 0 for north or east and 1 for south or
// west, followed by degrees and minutes: 64°08' north, 21°56' west. The offset from UTC is in
// minutes.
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
    // The search stops on 30 June while the gap goes on into July, so the span is cut at the last
    // day asked for.
    const std::vector<DateSpan> dusk =
        Scheduling::daysWithoutSunEvent(calculator, AstroType::CivilDusk, QDate(2027, 5, 1), QDate(2027, 6, 30));
    ASSERT_EQ(dusk.size(), 1u);
    // The first day without dusk depends on the fine detail of the sun calculation, so a window of
    // eleven days is accepted instead of one date.
    EXPECT_GE(dusk[0].first, QDate(2027, 5, 15));
    EXPECT_LE(dusk[0].first, QDate(2027, 5, 25));
    EXPECT_EQ(dusk[0].last, QDate(2027, 6, 30));
    EXPECT_TRUE(
        Scheduling::daysWithoutSunEvent(calculator, AstroType::Sunset, QDate(2027, 5, 1), QDate(2027, 6, 30)).empty());
    // The starting day is taken from the span itself, which leaves the wording as the thing under
    // test. Both dates lie in one year, so the text names no year.
    const QString text = Scheduling::daysWithoutSunEventText(AstroType::CivilDusk, dusk, QStringLiteral("Reykjavik"));
    EXPECT_EQ(text, QStringLiteral("No civil dusk at Reykjavik from %1 May to 30 Jun: the sun does not go 6 degrees "
                                   "below the horizon.")
                        .arg(dusk[0].first.day()));
}

// Builds a location from coordinates and an offset in minutes, such as 720 for UTC+12. The cast
// narrows the offset to the field's sixteen bits. The zone name is left at its default.
LocationData placeAt(GeoCoord latitude, GeoCoord longitude, int offsetMinutes)
{
    LocationData l;
    l.latitude = latitude;
    l.longitude = longitude;
    l.gmtOffset = std::int16_t(offsetMinutes);
    return l;
}

// A day without sunrise is either a day of the midnight sun, when lights may
// stay off, or one of the polar night, when they stay on: the words say which.
TEST(SunEventGaps, EachDayWithoutTheEventSaysWhetherTheSunStaysUpOrDown)
{
    const LocationData tromso = placeAt({0, 69, 40, 0}, {0, 18, 55, 0}, 60);
    const LocationData mcmurdo = placeAt({1, 77, 50, 0}, {0, 166, 40, 0}, 720);
    const LocationData northPole = placeAt({0, 90, 0, 0}, {0, 0, 0, 0}, 0);
    // Hides the function of the same name for the rest of this test.
    const LocationData reykjavik = placeAt({0, 64, 8, 0}, {1, 21, 56, 0}, 0);
    const QString up = QStringLiteral(": the sun stays up all day.");
    const QString down = QStringLiteral(": the sun does not rise.");
    const struct
    {
        const char* name;
        LocationData place;
        AstroType type;
        QDate day;
        // Above means that the sun stays higher than the event's angle all day, Below that it
        // never gets up to it. For a dusk or dawn that angle is under the horizon, so Above does
        // not imply a visible sun.
        AstronomicalEventCalculator::Side side;
        QString ending;
    } cases[] = {
        {"Tromso's midsummer sunrise", tromso, AstroType::Sunrise, QDate(2027, 6, 21),
         AstronomicalEventCalculator::Side::Above, up},
        {"Tromso's midsummer sunset", tromso, AstroType::Sunset, QDate(2027, 6, 21),
         AstronomicalEventCalculator::Side::Above, up},
        {"Tromso's midwinter sunrise", tromso, AstroType::Sunrise, QDate(2027, 12, 21),
         AstronomicalEventCalculator::Side::Below, down},
        {"Tromso's midwinter sunset", tromso, AstroType::Sunset, QDate(2027, 12, 21),
         AstronomicalEventCalculator::Side::Below, down},
        {"McMurdo's June", mcmurdo, AstroType::Sunrise, QDate(2027, 6, 21), AstronomicalEventCalculator::Side::Below,
         down},
        {"McMurdo's December", mcmurdo, AstroType::Sunset, QDate(2027, 12, 21),
         AstronomicalEventCalculator::Side::Above, up},
        {"Reykjavik's midsummer civil dusk", reykjavik, AstroType::CivilDusk, QDate(2027, 6, 21),
         AstronomicalEventCalculator::Side::Above,
         QStringLiteral(": the sun does not go 6 degrees below the horizon.")},
        {"the pole's winter nautical dawn", northPole, AstroType::NauticalDawn, QDate(2027, 12, 21),
         AstronomicalEventCalculator::Side::Below,
         QStringLiteral(": the sun does not come within 12 degrees of the horizon.")},
        {"the pole's summer", northPole, AstroType::Sunset, QDate(2027, 6, 21),
         AstronomicalEventCalculator::Side::Above, up},
    };
    for (const auto& c : cases) {
        AstronomicalEventCalculator calculator;
        calculator.setLocation(c.place);
        // The same day serves as first and last. Both ends are included, so a day without the
        // event yields exactly one span.
        const std::vector<DateSpan> spans = Scheduling::daysWithoutSunEvent(calculator, c.type, c.day, c.day);
        ASSERT_EQ(spans.size(), 1u) << c.name;
        EXPECT_EQ(spans[0].side, c.side) << c.name;
        const QString text = Scheduling::daysWithoutSunEventText(c.type, spans, QStringLiteral("X"));
        // The dates and the place are left out of this comparison; what matters is the reason at
        // the end, which depends on the side and the kind of event.
        EXPECT_TRUE(text.endsWith(c.ending)) << c.name << ": " << text.toStdString();
    }

    // Tromso's year: the midnight sun and the polar night apart, each run
    // its own sentence, and the days where the sun rises and sets in none.
    AstronomicalEventCalculator calculator;
    calculator.setLocation(tromso);
    const std::vector<DateSpan> year =
        Scheduling::daysWithoutSunEvent(calculator, AstroType::Sunrise, QDate(2027, 1, 1), QDate(2027, 12, 31));
    // Three runs and not two, because the calendar year cuts the polar night apart: it begins in
    // the dark, has the midnight sun in the middle and ends in the dark again.
    ASSERT_EQ(year.size(), 3u);
    EXPECT_EQ(year[0].side, AstronomicalEventCalculator::Side::Below);
    EXPECT_EQ(year[1].side, AstronomicalEventCalculator::Side::Above);
    EXPECT_EQ(year[2].side, AstronomicalEventCalculator::Side::Below);
    EXPECT_GE(year[1].first, QDate(2027, 5, 15));
    EXPECT_LE(year[1].last, QDate(2027, 7, 31));
    // Splitting at ". " removes the full stop from the first two sentences but not from the last.
    // That is why only the third expectation below includes one.
    const QStringList sentences =
        Scheduling::daysWithoutSunEventText(AstroType::Sunrise, year, QStringLiteral("Troms\u00f8")).split(". ");
    ASSERT_EQ(sentences.size(), 3);
    EXPECT_TRUE(sentences[0].startsWith(QStringLiteral("No sunrise at Troms\u00f8 from 1 Jan to ")));
    EXPECT_TRUE(sentences[0].endsWith(QStringLiteral(": the sun does not rise")));
    EXPECT_TRUE(sentences[1].endsWith(QStringLiteral(": the sun stays up all day")));
    EXPECT_TRUE(sentences[2].endsWith(QStringLiteral(" to 31 Dec: the sun does not rise.")));
}

TEST(SunEventGaps, SpansSingleDaysYearsAndBadArguments)
{
    // These spans name no side, so the sentences end after the dates with no reason given. As the
    // list reaches into a second year, each date carries its year, even the single day, which is
    // introduced by "on" instead of "from ... to".
    EXPECT_EQ(Scheduling::daysWithoutSunEventText(
                  AstroType::Sunrise, {{QDate(2027, 12, 20), QDate(2028, 1, 2)}, {QDate(2028, 1, 5), QDate(2028, 1, 5)}},
                  QStringLiteral("Longyearbyen")),
              QStringLiteral("No sunrise at Longyearbyen from 20 Dec 2027 to 2 Jan 2028. "
                             "No sunrise at Longyearbyen on 5 Jan 2028."));
    // A year's note from June: the next May's days are told from this June's.
    EXPECT_EQ(Scheduling::daysWithoutSunEventText(
                  AstroType::CivilDusk, {{QDate(2027, 6, 1), QDate(2027, 7, 23)}, {QDate(2028, 5, 20), QDate(2028, 5, 31)}},
                  QStringLiteral("Reykjavik")),
              QStringLiteral("No civil dusk at Reykjavik from 1 Jun 2027 to 23 Jul 2027. "
                             "No civil dusk at Reykjavik from 20 May 2028 to 31 May 2028."));
    // Both spans lie in 2027, so the years would add nothing and are omitted. Two separate gaps
    // still give two sentences.
    EXPECT_EQ(Scheduling::daysWithoutSunEventText(
                  AstroType::CivilDusk, {{QDate(2027, 5, 20), QDate(2027, 5, 31)}, {QDate(2027, 6, 2), QDate(2027, 7, 23)}},
                  QStringLiteral("Reykjavik")),
              QStringLiteral("No civil dusk at Reykjavik from 20 May to 31 May. "
                             "No civil dusk at Reykjavik from 2 Jun to 23 Jul."))
        << "one year: no years";
    // No gaps means no text at all, which lets a caller use emptiness as the sign that there is
    // nothing to tell.
    EXPECT_TRUE(Scheduling::daysWithoutSunEventText(AstroType::Sunrise, {}, QStringLiteral("x")).isEmpty());

    AstronomicalEventCalculator nowhere; // no location: no event on any day
    const auto all = Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(2027, 1, 1), QDate(2030, 1, 1));
    ASSERT_EQ(all.size(), 1u);
    // Three years are asked for and the answer is cut short. From 1 January 2027 to 1 January 2028
    // is 365 days later, or 366 days with both ends counted.
    EXPECT_EQ(all[0], (DateSpan{QDate(2027, 1, 1), QDate(2028, 1, 1)})) << "366 days at most";
    // No event, a reversed range and a null first date each give an empty list. For None that
    // holds although this calculator finds no event on any day, so "nothing to look for" is kept
    // apart from "never happens".
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::None, QDate(2027, 1, 1), QDate(2027, 2, 1)).empty());
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(2027, 2, 1), QDate(2027, 1, 1)).empty());
    EXPECT_TRUE(Scheduling::daysWithoutSunEvent(nowhere, AstroType::Sunset, QDate(), QDate(2027, 1, 1)).empty());
}

// The places and schedules a site can get wrong, one by one: each says in
// words what the schedule does there, and the schedule still expands over a
// whole year with every occurrence at a time that exists.
struct Shortfall
{
    // Printed with each failure, since the rows share one loop.
    const char* name;
    LocationData location;
    // A function rather than a finished series, so each row builds its own when its turn comes and
    // can add exceptions along the way.
    std::function<Scheduling::EventSeries()> series;
    AstroType sunEvent; // whose missing days are looked for; None for none
    QString locationWords;
    // A predicate and not a fixed text, because the dates in a polar gap are calculated and the
    // rows check just the parts that are certain.
    std::function<bool(const QString&)> gapWords;
    QString exceptionWords;
    int occurrences; // in 2027; -1: the days that have the sun event
    // The wall hours the occurrences start between, both included.
    int earliestHour;
    int latestHour;
};

// Like placeAt, with the zone name added. An empty name is a valid value here.
LocationData place(GeoCoord latitude, GeoCoord longitude, int offsetMinutes, const QString& zone)
{
    LocationData l;
    l.latitude = latitude;
    l.longitude = longitude;
    l.gmtOffset = std::int16_t(offsetMinutes);
    l.timeZoneName = zone;
    return l;
}

// Builds a daily series of ten-minute events covering 2027, which is 365 occurrences before
// exceptions. The callback sets the kind of start, clock or astronomical; date, duration, rule and
// end are the same for each caller.
Scheduling::EventSeries dailyIn2027(std::function<void(Scheduling::Extent&)> start)
{
    Scheduling::Extent first;
    first.setStartDate(QDate(2027, 1, 1));
    // Runs after the date is set, so the callback has to supply just the time of day.
    start(first);
    first.setDuration(600);
    Scheduling::EventSeries series;
    series.setFirstExtent(first);
    series.setRule(Scheduling::RecurrenceRule::daily());
    Scheduling::RecurrenceEnd end;
    end.setType(Scheduling::RecurrenceEndType::Date);
    // The last day is included: an exception up to 30 December still leaves one occurrence, on the
    // 31st.
    end.setEndDate(QDate(2027, 12, 31));
    series.setRecurrenceEnd(end);
    return series;
}

// A series starting exactly at the given sun event, with an offset of 0. On days without that
// event there is no occurrence.
Scheduling::EventSeries at(AstroType type)
{
    return dailyIn2027([type](Scheduling::Extent& e) { e.setStartAstroTime(Scheduling::AstroTime{type, 0}); });
}

// The clock-time counterpart, starting at 08:00. It needs no sun event, so the location does not
// reduce the number of its occurrences.
Scheduling::EventSeries atEight()
{
    return dailyIn2027([](Scheduling::Extent& e) { e.setStartTime(QTime(8, 0)); });
}

TEST(ScheduleShortfalls, EachBadPlaceOrExceptionSaysSoAndTheScheduleStillRuns)
{
    // The stored zone name is that of the zone's daylight-saving rule: none
    // for a zone without one, as every place here has it.
    const QString utcZone;
    const QString noPlace = QStringLiteral("The project's location is not set: its sun events are not the site's, "
                                           "and its times follow this computer's clock, not the site's. Set it "
                                           "with \"Set Location...\".");
    // Used by rows where no gap may be reported.
    const auto none = [](const QString& text) { return text.isEmpty(); };
    // A pole's year: half of it under the midnight sun, half in the polar
    // night, each said as such.
    const auto yearWithout = [](const char* event) {
        // Captures the pointer, not the characters. That works because the callers pass string
        // literals, which live as long as the program.
        return [event](const QString& text) {
            // The event name also decides how the year must end: the sunset row is the north pole,
            // dark in December, and the sunrise row is the south pole, where the sun is then up.
            // The middle checks make sure that both reasons occur, so a single sentence for the
            // whole year would fail.
            return text.startsWith(QStringLiteral("No %1 at the place from 1 Jan to ").arg(QLatin1String(event)))
                   && text.endsWith(
                       QStringLiteral(" to 31 Dec: the sun %1.")
                           .arg(QLatin1String(QByteArray(event) == "sunset" ? "does not rise" : "stays up all day")))
                   && text.contains(
                       QStringLiteral(": the sun stays up all day. No %1 at the place from ").arg(QLatin1String(event)))
                   && text.contains(QStringLiteral(": the sun does not rise."));
        };
    };
    // A looser check for places inside the polar circles, where the dates of the gap vary with the
    // latitude: it looks at the opening words and the final full stop.
    const auto polarGap = [](const char* event) {
        return [event](const QString& text) {
            return text.startsWith(QStringLiteral("No %1 at the place from ").arg(QLatin1String(event))) &&
                   text.endsWith(QLatin1Char('.'));
        };
    };
    // The columns follow the fields of Shortfall. At the poles the count is 0 and the hours 0 to
    // 23 are never tested. A count of -1 leaves the number to be worked out from the gaps found.
    const Shortfall cases[] = {
        // At a pole the sun circles the sky: it neither rises nor sets on any
        // one day, and the whole year is named.
        {"the north pole", place({0, 90, 0, 0}, {0, 0, 0, 0}, 0, utcZone), [] { return at(AstroType::Sunset); },
         AstroType::Sunset, QString(), yearWithout("sunset"), QString(), 0, 0, 23},
        {"the south pole", place({1, 90, 0, 0}, {0, 0, 0, 0}, 0, utcZone), [] { return at(AstroType::Sunrise); },
         AstroType::Sunrise, QString(), yearWithout("sunrise"), QString(), 0, 0, 23},
        {"inside the polar circle: no sunset all summer",
         place({0, 78, 13, 0}, {0, 15, 38, 0}, 60, utcZone),
         [] { return at(AstroType::Sunset); }, AstroType::Sunset, QString(), polarGap("sunset"), QString(), -1, 0, 23},
        {"inside the southern polar circle: no sunrise all winter",
         place({1, 77, 51, 0}, {0, 166, 40, 0}, 12 * 60, utcZone),
         [] { return at(AstroType::Sunrise); }, AstroType::Sunrise, QString(), polarGap("sunrise"), QString(), -1, 0,
         23},
        {"on the date line east (UTC+12): a sunrise every morning",
         place({1, 17, 45, 0}, {0, 180, 0, 0}, 12 * 60, utcZone),
         [] { return at(AstroType::Sunrise); }, AstroType::Sunrise, QString(), none, QString(), 365, 5, 7},
        {"on the date line west (UTC-12): a sunset every evening",
         place({1, 14, 0, 0}, {1, 180, 0, 0}, -12 * 60, utcZone),
         [] { return at(AstroType::Sunset); }, AstroType::Sunset, QString(), none, QString(), 365, 17, 19},
        // A zone without daylight saving stores no rule name: it is a zone all
        // the same, and nothing is said.
        {"a zone without daylight saving", place({0, 64, 8, 0}, {1, 21, 56, 0}, 0, QString()), atEight,
         AstroType::None, QString(), none, QString(), 365, 8, 8},
        {"a zone without daylight saving, half an hour off", place({1, 12, 28, 0}, {0, 130, 50, 0}, 9 * 60 + 30,
                                                                    QString()),
         atEight, AstroType::None, QString(), none, QString(), 365, 8, 8},
        // No place and so no zone: the unset coordinates' bytes still give a
        // sunset a day, on the computer's clock (any hour: the test runs in
        // any zone).
        {"no location: sun events", LocationData(), [] { return at(AstroType::Sunset); }, AstroType::Sunset, noPlace,
         none, QString(), 365, 0, 23},
        {"no location: a clock time", LocationData(), atEight, AstroType::None, noPlace, none, QString(), 365, 0, 23},
        {"an exception over the whole series",
         place({0, 64, 8, 0}, {1, 21, 56, 0}, 0, utcZone),
         [] {
             Scheduling::EventSeries s = atEight();
             // Reaches beyond the series on both sides, from the month before its first day to the
             // month after its last, so an exception need not match the series' own dates.
             s.addExclusion({QDate(2026, 12, 1), QDate(2028, 1, 31)});
             return s;
         },
         AstroType::None, QString(), none,
         QStringLiteral("Every occurrence of the event falls on an exception: it never takes place."), 0, 8, 8},
        {"exceptions that together cover the series",
         place({0, 64, 8, 0}, {1, 21, 56, 0}, 0, utcZone),
         [] {
             Scheduling::EventSeries s = atEight();
             // Neither range covers the year alone. The first ends on 30 June and the second
             // begins on 1 July, so together they leave no day free.
             s.addExclusion({QDate(2027, 1, 1), QDate(2027, 6, 30)});
             s.addExclusion({QDate(2027, 7, 1), QDate(2027, 12, 31)});
             return s;
         },
         AstroType::None, QString(), none,
         QStringLiteral("Every occurrence of the event falls on an exception: it never takes place."), 0, 8, 8},
        {"an exception over all but the last day", place({0, 64, 8, 0}, {1, 21, 56, 0}, 0, utcZone),
         [] {
             Scheduling::EventSeries s = atEight();
             // Stops one day short of the series' end. The single occurrence left, on 31 December,
             // must be enough to keep the "never takes place" text away.
             s.addExclusion({QDate(2027, 1, 1), QDate(2027, 12, 30)});
             return s;
         },
         AstroType::None, QString(), none, QString(), 1, 8, 8},
        {"a single event on its excepted day", place({0, 64, 8, 0}, {1, 21, 56, 0}, 0, utcZone),
         [] {
             Scheduling::EventSeries s = atEight();
             // A default rule means a single event. The recurrence end set earlier remains in the
             // series, but the one date excluded next is all there is to remove.
             s.setRule(Scheduling::RecurrenceRule());
             s.addExcludedDate(QDate(2027, 1, 1));
             return s;
         },
         AstroType::None, QString(), none,
         QStringLiteral("Every occurrence of the event falls on an exception: it never takes place."), 0, 8, 8},
    };
    for (const Shortfall& c : cases) {
        SCOPED_TRACE(c.name);
        AstronomicalEventCalculator calculator;
        // Both the gap search and the expansion use this calculator, so they work from the same
        // place. That is what allows their results to be compared below.
        calculator.setLocation(c.location);
        const Scheduling::EventSeries series = c.series();
        EXPECT_EQ(Scheduling::locationShortfallText(c.location), c.locationWords);
        EXPECT_EQ(Scheduling::everyOccurrenceExceptedText(series, calculator), c.exceptionWords);
        // Rows with None as their event get an empty list here, hence an empty text and no missing
        // days.
        const auto gaps = Scheduling::daysWithoutSunEvent(calculator, c.sunEvent, QDate(2027, 1, 1), QDate(2027, 12, 31));
        const QString gapText = Scheduling::daysWithoutSunEventText(c.sunEvent, gaps, QStringLiteral("the place"));
        EXPECT_TRUE(c.gapWords(gapText)) << gapText.toStdString();
        int missing = 0;
        // Adds up the lengths of the spans, both ends included: a gap from 1 to 3 May is two days
        // apart and counts as 3.
        for (const DateSpan& span : gaps)
            missing += int(span.first.daysTo(span.last)) + 1;
        // Asks up to 1 January 2028, a day past the end of the series, so the last day of 2027 is
        // sure to lie inside the range.
        const QList<QDate> dates = Scheduling::occurrenceDatesBetween(series, calculator, QDate(2027, 1, 1),
                                                                      QDate(2028, 1, 1));
        // For a count of -1 the two halves of the code check each other: each day of 2027 must
        // either have an occurrence or lie in a reported gap. With 100 missing days, 265
        // occurrences are expected.
        const int expected = c.occurrences >= 0 ? c.occurrences : 365 - missing;
        EXPECT_EQ(dates.size(), expected);
        if (c.occurrences < 0) {
            // Guards the calculated rows. Without these limits, a search that found no gap or one
            // that reported the whole year could still agree with the expansion.
            EXPECT_GT(missing, 30) << "a polar summer or winter";
            EXPECT_LT(missing, 365);
        }
        for (const QDate& date : dates) {
            // An occurrence date alone does not prove that a start exists, so each one is resolved
            // to an actual moment. The assertion comes first because an invalid time has no
            // meaningful hour; when it fails it ends the whole test, later rows included.
            const QDateTime start = Scheduling::resolveStart(series.getInstanceExtent(date), calculator);
            ASSERT_TRUE(start.isValid()) << date.toString(Qt::ISODate).toStdString();
            // The hours are compared as whole numbers and both limits count: with 5 and 7, starts
            // from 05:00 to 07:59 pass. For the 08:00 series both limits are 8.
            EXPECT_GE(start.time().hour(), c.earliestHour) << date.toString(Qt::ISODate).toStdString();
            EXPECT_LE(start.time().hour(), c.latestHour) << date.toString(Qt::ISODate).toStdString();
        }
    }
}

} // namespace SunEventGapsTestFile
