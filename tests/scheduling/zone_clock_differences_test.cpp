// Where the zone database's clock of a site and the project's own offset and
// rule differ, and the words for it. The suites are named "...Zone", so they
// also run with TZ set to Europe/Berlin and Australia/Sydney: nothing here
// may follow the computer's zone, and every "today" is given.

#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/astro/zone_clock_differences.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/daylight_saving_rule_text.h"

#include "scoped_default_locale.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace ZoneClockDifferencesTestFile {

using Scheduling::ClockDifference;

struct RuleText
{
    int offsetMinutes;
    const char* start[3];
    const char* end[3];
};

TimeZoneRule ruleOf(const RuleText& text)
{
    const auto part = [](const char* const (&p)[3]) {
        return p[0] ? Scheduling::Geo::parseDaylightSavingRule(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]),
                                                               QString::fromLatin1(p[2]))
                    : DaylightSavingRule{};
    };
    return TimeZoneRule(text.offsetMinutes, part(text.start), part(text.end));
}

const RuleText cuba{-300, {"Mar", "Sun>=8", "0:00s"}, {"Nov", "Sun>=1", "0:00s"}};
const RuleText eu{0, {"Mar", "lastSun", "1:00u"}, {"Oct", "lastSun", "1:00u"}};
const RuleText euAtMinusFive{-300, {"Mar", "lastSun", "1:00u"}, {"Oct", "lastSun", "1:00u"}};
const RuleText australia{600, {"Oct", "Sun>=1", "2:00s"}, {"Apr", "Sun>=1", "2:00s"}};
const RuleText plain0{0, {}, {}};
const RuleText plain630{630, {}, {}};

QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

// Fixed-offset zones of the zone database ("Etc/GMT+4" is four hours
// behind UTC): clocks no release changes, against rules of the city list.
TEST(ZoneClockDifferences, FixedZonesAgainstRulesGiveTheStretchesAndAmounts)
{
    struct Case
    {
        const char* name;
        const char* zone;
        RuleText rule;
        QDateTime from;
        QDateTime to;
        std::vector<ClockDifference> expected;
    };
    const std::vector<Case> cases = {
        // Summer time through the winter: an hour ahead of Cuba's rule
        // outside its summer.
        {"Cuba's rule against -4 all year", "Etc/GMT+4", cuba, utc(2027, 1, 1), utc(2028, 1, 1),
         {{utc(2027, 1, 1), utc(2027, 3, 14, 5), 60, true, false},
          {utc(2027, 11, 7, 5), utc(2028, 1, 1), 60, false, true}}},
        {"the EU's rule against UTC all year", "Etc/UTC", eu, utc(2027, 1, 1), utc(2028, 1, 1),
         {{utc(2027, 3, 28, 1), utc(2027, 10, 31, 1), -60, false, false}}},
        // The southern summer spans the new year.
        {"Australia's rule against +10 all year", "Etc/GMT-10", australia, utc(2027, 1, 1), utc(2028, 1, 1),
         {{utc(2027, 1, 1), utc(2027, 4, 3, 16), -60, true, false},
          {utc(2027, 10, 2, 16), utc(2028, 1, 1), -60, false, true}}},
        {"half an hour all through", "Etc/GMT-11", plain630, utc(2027, 1, 1), utc(2027, 2, 1),
         {{utc(2027, 1, 1), utc(2027, 2, 1), 30, true, true}}},
        {"the same clock", "Etc/UTC", plain0, utc(2027, 1, 1), utc(2030, 1, 1), {}},
        {"an empty range", "Etc/GMT+4", cuba, utc(2027, 1, 1), utc(2027, 1, 1), {}},
        {"a range the wrong way round", "Etc/GMT+4", cuba, utc(2028, 1, 1), utc(2027, 1, 1), {}},
        {"a zone the system does not know", "Nowhere/Atlantis", cuba, utc(2027, 1, 1), utc(2028, 1, 1), {}},
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        EXPECT_EQ(Scheduling::zoneClockDifferences(zone, ruleOf(c.rule), c.from, c.to), c.expected) << c.name;
    }
    // A range far longer than a project's years stops after ten.
    const std::vector<ClockDifference> long_ =
        Scheduling::zoneClockDifferences(QTimeZone("Etc/UTC"), ruleOf(eu), utc(2027, 1, 1), utc(2227, 1, 1));
    ASSERT_FALSE(long_.empty());
    EXPECT_EQ(long_.size(), 10u);
    EXPECT_LT(long_.back().end, utc(2037, 1, 1));
}

// The difference at an instant, as the zone database and the rule give it.
int differenceAt(const QTimeZone& zone, const TimeZoneRule& rule, const QDateTime& t)
{
    return (zone.offsetFromUtc(t) - int(t.secsTo(rule.toLocal(t)))) / 60;
}

int minutesOfStretchAt(const std::vector<ClockDifference>& found, const QDateTime& t)
{
    for (const ClockDifference& d : found)
        if (d.start <= t && t < d.end)
            return d.minutes;
    return 0;
}

// Real zones of whatever release the system has: the stretches are checked
// against the zone database itself, every hour and on both sides of each
// change they report, so the test holds for any release.
TEST(ZoneClockDifferences, RealZonesAgreeWithTheZoneDatabaseHourByHour)
{
    struct Case
    {
        const char* zone;
        RuleText rule;
        bool mustDiffer;
    };
    const std::vector<Case> cases = {
        {"America/Havana", cuba, false},
        // No release keeps Havana on the EU's dates at five hours behind.
        {"America/Havana", euAtMinusFive, true},
        {"Europe/London", eu, false},
        {"Australia/Lord_Howe", {630, {"Oct", "Sun>=1", "2:00"}, {"Apr", "Sun>=1", "2:00"}}, false},
        {"Australia/Sydney", australia, false},
    };
    const QDateTime from = utc(2027, 1, 1);
    const QDateTime to = utc(2029, 1, 1);
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        const TimeZoneRule rule = ruleOf(c.rule);
        const std::vector<ClockDifference> found = Scheduling::zoneClockDifferences(zone, rule, from, to);
        if (c.mustDiffer)
            EXPECT_FALSE(found.empty()) << c.zone;
        // Samples off the quarter hours: the instant of a change itself is
        // counted to either side by the two clocks' conventions.
        int wrong = 0;
        for (QDateTime t = from.addSecs(17 * 60); t < to; t = t.addSecs(3600))
            wrong += differenceAt(zone, rule, t) != minutesOfStretchAt(found, t) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << c.zone;
        for (const ClockDifference& d : found) {
            EXPECT_NE(d.minutes, 0) << c.zone;
            EXPECT_EQ(differenceAt(zone, rule, d.start.addSecs(60)), d.minutes) << c.zone;
            EXPECT_EQ(differenceAt(zone, rule, d.end.addSecs(-60)), d.minutes) << c.zone;
            if (!d.beganBefore)
                EXPECT_NE(differenceAt(zone, rule, d.start.addSecs(-60)), d.minutes) << c.zone;
            if (!d.lastsBeyond)
                EXPECT_NE(differenceAt(zone, rule, d.end.addSecs(60)), d.minutes) << c.zone;
        }
    }
}

TEST(ZoneClockDifferences, SentencesNameTheSitesDaysInTheLocaleAndTheAmount)
{
    const ScopedDefaultLocale british(ScopedDefaultLocale::mondayFirst());
    const QTimeZone minusFour("Etc/GMT+4");
    EXPECT_EQ(Scheduling::zoneClockDifferencesText(
                  {{utc(2027, 1, 1), utc(2027, 3, 14, 5), 60, true, false},
                   {utc(2027, 11, 7, 5), utc(2028, 1, 1), 60, false, true}},
                  minusFour, QStringLiteral("Havana")),
              QStringLiteral("Until 14/03/2027 the zone database keeps Havana one hour ahead of the rule used here. "
                             "From 07/11/2027 the zone database keeps Havana one hour ahead of the rule used here."));
    // The days are the site's: 03:00 UTC on 14 March is still the 13th there.
    EXPECT_EQ(Scheduling::zoneClockDifferencesText({{utc(2027, 3, 1, 12), utc(2027, 3, 14, 3), -30, false, false}},
                                                   minusFour, QStringLiteral("Lord Howe")),
              QStringLiteral("From 01/03/2027 until 13/03/2027 the zone database keeps Lord Howe half an hour "
                             "behind the rule used here."));
    EXPECT_EQ(Scheduling::zoneClockDifferencesText({{utc(2027, 1, 1), utc(2030, 1, 1), 120, true, true}},
                                                   QTimeZone("Etc/UTC"), QStringLiteral("Troll")),
              QStringLiteral("At least until 31/12/2029 the zone database keeps Troll 2 hours ahead of the rule "
                             "used here."));
    EXPECT_EQ(Scheduling::zoneClockDifferencesText({{utc(2027, 5, 1), utc(2030, 1, 1), -45, false, true}},
                                                   QTimeZone("Etc/UTC"), QStringLiteral("Chatham")),
              QStringLiteral("From 01/05/2027 the zone database keeps Chatham 45 minutes behind the rule used here."));
    EXPECT_TRUE(Scheduling::zoneClockDifferencesText({}, minusFour, QStringLiteral("Havana")).isEmpty());

    // Another locale, its own short dates.
    const ScopedDefaultLocale american(ScopedDefaultLocale::sundayFirst());
    const QString text = Scheduling::zoneClockDifferencesText(
        {{utc(2027, 1, 1), utc(2027, 3, 14, 5), 60, true, false}}, minusFour, QStringLiteral("Havana"));
    EXPECT_EQ(text, QStringLiteral("Until %1 the zone database keeps Havana one hour ahead of the rule used here.")
                        .arg(QLocale().toString(QDate(2027, 3, 14), QLocale::ShortFormat)));
    EXPECT_FALSE(text.contains(QStringLiteral("14/03"))) << text.toStdString();
}

class CityClockNoteZone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile list(folder.filePath(QStringLiteral("citylist.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Havana\tCuba\t23.13333\t-82.36667\t-5\tCuba\tEtc/GMT+4\tnearest\n"
                   "Kingston\tJamaica\t17.99702\t-76.79358\t-5\t\t\t\n"
                   "London\tBritain (UK)\t51.50853\t-0.12574\t0\tEU\tEurope/London\t\n");
        list.close();
        QFile rules(folder.filePath(QStringLiteral("dstrules.txt")));
        ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
        rules.write("Cuba\tMar\tSun>=8\t0:00s\tNov\tSun>=1\t0:00s\n"
                    "EU\tMar\tlastSun\t1:00u\tOct\tlastSun\t1:00u\n");
    }

    QTemporaryDir folder;
    const ScopedDefaultLocale british{ScopedDefaultLocale::mondayFirst()};
};

// The city at the coordinates, only while the time zone is the list's own
// for it and the list names its zone.
TEST_F(CityClockNoteZone, TheListsCityOnlyWithItsOwnZone)
{
    const Scheduling::Geo::CityModel cities(folder.path());
    ASSERT_EQ(cities.rowCount(), 3);
    const Scheduling::Geo::City& havana = cities.cities()[0];
    const Scheduling::Geo::City& kingston = cities.cities()[1];
    using Scheduling::Geo::cityOnListedClock;
    using Scheduling::Geo::TimeZoneKey;
    EXPECT_EQ(cityOnListedClock(cities, havana.latitude, havana.longitude, TimeZoneKey{-300, QStringLiteral("Cuba")}),
              &havana);
    EXPECT_EQ(cityOnListedClock(cities, havana.latitude, havana.longitude, TimeZoneKey{-240, QString()}), nullptr);
    EXPECT_EQ(cityOnListedClock(cities, kingston.latitude, havana.longitude, TimeZoneKey{-300, QStringLiteral("Cuba")}),
              nullptr);
    // A row without a zone (an older list) has nothing to compare.
    EXPECT_EQ(cityOnListedClock(cities, kingston.latitude, kingston.longitude, TimeZoneKey{-300, QString()}), nullptr);
}

// The days asked about pick the stretches; each is told with its own dates,
// found up to a year beyond those days.
TEST_F(CityClockNoteZone, TheDaysShownPickTheStretchesTold)
{
    const Scheduling::Geo::CityModel cities(folder.path());
    const Scheduling::Geo::City& havana = cities.cities()[0];
    const TimeZoneRule rule = ruleOf(cuba);
    struct Case
    {
        QDate first;
        QDate last;
        QString expected;
    };
    const QString winter26 = QStringLiteral(
        "From 01/11/2026 until 14/03/2027 the zone database keeps Havana one hour ahead of the rule used here.");
    const QString winter27 = QStringLiteral(
        "From 07/11/2027 until 12/03/2028 the zone database keeps Havana one hour ahead of the rule used here.");
    const std::vector<Case> cases = {
        {QDate(2027, 3, 1), QDate(2027, 3, 7), winter26},
        {QDate(2027, 3, 14), QDate(2027, 3, 14), winter26}, // the day of the change
        {QDate(2027, 3, 15), QDate(2027, 11, 6), QString()},
        {QDate(2027, 3, 1), QDate(2027, 12, 31), winter26 + QLatin1Char(' ') + winter27},
        {QDate(2027, 11, 7), QDate(2027, 11, 13), winter27},
        {QDate(2027, 3, 7), QDate(2027, 3, 1), QString()},
        {QDate(), QDate(2027, 3, 1), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scheduling::Geo::cityClockDifferenceText(havana, rule, c.first, c.last), c.expected)
            << c.first.toString(Qt::ISODate).toStdString();
    // A stretch that reaches back beyond the year searched reads "Until".
    const QString throughout = Scheduling::Geo::cityClockDifferenceText(
        havana, TimeZoneRule(-300, {}, {}), QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_EQ(throughout, QStringLiteral("At least until 31/01/2028 the zone database keeps Havana one hour ahead of "
                                         "the rule used here."));
}

} // namespace ZoneClockDifferencesTestFile
