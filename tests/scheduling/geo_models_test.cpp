/*
 * Checks the lists of cities and time zones offered for choosing a location, and the daylight
 * saving rules that go with them. The models are given a folder and read their text lists from it:
 * the tests use either the built-in lists or short ones written to a temporary folder, often with
 * deliberately bad lines. Further tests compare the built-in cities with the zone database of the
 * machine, row by row and for chosen places. Offsets are minutes from UTC without summer time,
 * which the named rule adds.
 */
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/daylight_saving_rule_text.h"
#include "scheduling/geo/time_zone_model.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using Scheduling::Geo::CityModel;
using Scheduling::Geo::TimeZoneKey;
using Scheduling::Geo::TimeZoneModel;

namespace GeoModelsTestFile {

// The ":/" prefix makes this a folder in Qt's resources, so these tests read the lists built into
// the program and not files on disk.
const QString geo = QStringLiteral(":/geo");

// Opening for writing empties an existing file, which lets a test replace a list under the same
// path. The bytes are flushed when the QFile goes out of scope, so a model that reads after the
// return sees them all. A failed assertion leaves only this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns the first row of that name, whatever its country, or -1. A caller that passes -1 on to
// index() gets an invalid index, so tests that need the city check the row first.
int rowOf(const CityModel& model, const QString& name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.cities()[static_cast<std::size_t>(row)].name == name)
            return row;
    }
    return -1;
}

// Builds an expected rule from plain numbers. Weekday 0 is Sunday, day 0 means the last such
// weekday of the month, another day means the first such weekday on or after it, and minutes count
// from midnight. The casts narrow without a check, so values must fit: the largest minutes used
// are 1440.
DaylightSavingRule rule(int month, int weekday, int day, int reference, int minutes)
{
    DaylightSavingRule r;
    r.month = static_cast<std::uint8_t>(month);
    r.weekday = static_cast<std::uint8_t>(weekday);
    r.day = static_cast<std::uint8_t>(day);
    r.timeReference = static_cast<std::uint8_t>(reference);
    r.minutes = static_cast<std::uint16_t>(minutes);
    return r;
}

TEST(CityModel, AdelaideAnswersEveryRole)
{
    const CityModel model(geo);
    ASSERT_GT(model.rowCount(), 400);
    const int row = rowOf(model, QStringLiteral("Adelaide"));
    ASSERT_GE(row, 0);
    const QModelIndex index = model.index(row);

    EXPECT_EQ(model.data(index).toString(), "Adelaide, Australia");
    const GeoCoord latitude = model.data(index, CityModel::LatitudeRole).value<GeoCoord>();
    // The first byte is 1 for south or west, followed by degrees, minutes and seconds.
    EXPECT_EQ(latitude, (GeoCoord{1, 34, 55, 43}));
    const GeoCoord longitude = model.data(index, CityModel::LongitudeRole).value<GeoCoord>();
    EXPECT_EQ(longitude, (GeoCoord{0, 138, 35, 55}));
    // Nine and a half hours, Adelaide's standard offset; the summer hour is not in it.
    EXPECT_EQ(model.data(index, CityModel::OffsetMinutesRole).toInt(), 570);
    EXPECT_EQ(model.data(index, CityModel::RuleNameRole).toString(), "Australia");
    const QVariant rules = model.data(index, CityModel::DstRulesRole);
    ASSERT_TRUE(rules.isValid());
    // The start is the first Sunday of October and the end the first Sunday of April, both at
    // 02:00 standard time. South of the equator the start lies later in the year than the end, so
    // the two cannot be put in calendar order.
    const DstRules australia{rule(10, 0, 1, DaylightSavingRule::LocalStandardTime, 120),
                             rule(4, 0, 1, DaylightSavingRule::LocalStandardTime, 120)};
    EXPECT_EQ(rules.value<DstRules>(), australia);
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Australia")), australia);

    EXPECT_FALSE(model.data(index, Qt::DecorationRole).isValid());
    EXPECT_EQ(model.data(index, CityModel::FoldedSearchTextRole).toString(), "adelaide, australia");
    EXPECT_FALSE(model.data(index, 264).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    // A row one past the end has no valid index, so this reads as an invalid index does, without
    // data.
    EXPECT_FALSE(model.data(model.index(model.rowCount())).isValid());
    // The list is flat: a city has no rows beneath it.
    EXPECT_EQ(model.rowCount(index), 0);
    // The call goes through the base class, where columnCount() is public whatever a derived model
    // makes of it.
    EXPECT_EQ(static_cast<const QAbstractItemModel&>(model).columnCount(), 1);

    // The accented first row is read as UTF-8.
    EXPECT_EQ(model.data(model.index(0)).toString(), QStringLiteral("A Coru\u00f1a, Spain"));
}

// Cities of the fuller list as the set-location helper offers them: each
// name once in its country, with its coordinates, standard offset and rule.
TEST(CityModel, TheFullListHoldsTheseCitiesOnceEach)
{
    struct Case
    {
        const char* name;
        const char* country;
        double latitude;
        double longitude;
        int offsetMinutes;
        const char* rule;
    };
    const Case cases[] = {
        {"Edinburgh", "Britain (UK)", 55.95, -3.2, 0, "EU"},
        {"Dublin", "Ireland", 53.33333, -6.25, 0, "EU"},
        {"Sydney", "Australia", -33.86667, 151.21667, 600, "Australia"},
        {"Munich", "Germany", 48.15, 11.58333, 60, "EU"},
        {"Ponta Delgada", "Portugal", 37.73333, -25.66667, -60, "EU"},
        {"Portland (Oregon)", "United States", 45.52345, -122.67621, -480, "US"},
    };
    const CityModel model(geo);
    // insert() reports false for a pair already present, so a repeated name fails within one
    // country but may stand in two. That is why the two Portlands of the United States carry their
    // state in the name.
    std::set<std::pair<QString, QString>> seen;
    for (const Scheduling::Geo::City& city : model.cities()) {
        EXPECT_TRUE(seen.insert({city.name, city.country}).second)
            << city.name.toStdString() << ", " << city.country.toStdString();
        // Standard offsets lie between 12 hours behind UTC and 14 hours ahead, so a value beyond
        // them points to a misread field.
        EXPECT_GE(city.offsetMinutes, -12 * 60) << city.name.toStdString();
        EXPECT_LE(city.offsetMinutes, 14 * 60) << city.name.toStdString();
    }
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.name) + QStringLiteral(", ") + QString::fromUtf8(c.country);
        // A hit limit of -1 asks for all matches from row 0 on, so a size of one shows both that
        // the city is there and that it is there once.
        const QModelIndexList found = model.match(model.index(0), Qt::DisplayRole, text, -1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QModelIndex index = found.first();
        // Coordinates are converted by the model's own toGeoCoord(), so this compares the list
        // with the table and leaves the rounding to its own test.
        EXPECT_EQ(model.data(index, CityModel::LatitudeRole).value<GeoCoord>(), CityModel::toGeoCoord(c.latitude))
            << c.name;
        EXPECT_EQ(model.data(index, CityModel::LongitudeRole).value<GeoCoord>(), CityModel::toGeoCoord(c.longitude))
            << c.name;
        EXPECT_EQ(model.data(index, CityModel::OffsetMinutesRole).toInt(), c.offsetMinutes) << c.name;
        EXPECT_EQ(model.data(index, CityModel::RuleNameRole).toString(), QString::fromUtf8(c.rule)) << c.name;
        EXPECT_EQ(model.data(index, CityModel::DstRulesRole).value<DstRules>(), model.dstRulesFor(c.rule)) << c.name;
    }
}

TEST(CityModel, CitiesWithoutAKnownRuleHaveNoRules)
{
    const CityModel model(geo);
    const QModelIndex abidjan = model.index(rowOf(model, QStringLiteral("Abidjan")));
    // An empty rule name means no summer time, and DstRulesRole is then invalid instead of holding
    // empty rules. Asking dstRulesFor() for an unknown name gives default rules.
    EXPECT_EQ(model.data(abidjan, CityModel::RuleNameRole).toString(), "");
    EXPECT_FALSE(model.data(abidjan, CityModel::DstRulesRole).isValid());
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Mexico")), DstRules{});

    QTemporaryDir dir;
    // The fields are name, country, latitude, longitude, offset in hours and rule. The rule named
    // here is not in the rules file, so the city loads with its offset, 3 hours or 180 minutes,
    // but without rules.
    writeFile(dir.filePath("citylist.txt"), "Nowhere\tLand\t1\t2\t3\tMexico\n");
    writeFile(dir.filePath("dstrules.txt"), "US\tMar\tSun>=8\t2:00\tNov\tSun>=1\t2:00\n");
    const CityModel own(dir.path());
    ASSERT_EQ(own.rowCount(), 1);
    EXPECT_FALSE(own.data(own.index(0), CityModel::DstRulesRole).isValid());
    EXPECT_EQ(own.data(own.index(0), CityModel::OffsetMinutesRole).toInt(), 180);
}

// The lists are read when the model is first asked, whichever question comes
// first, not when it is made: lists written after the model was made are the
// ones it answers from.
TEST(CityModel, ReadsItsListsWhenFirstAsked)
{
    // Each entry puts one question to a fresh model, so each of these methods in turn has to
    // trigger the reading by itself.
    const std::vector<std::pair<const char*, std::function<void(const CityModel&)>>> firstQuestions = {
        {"rowCount", [](const CityModel& model) { EXPECT_EQ(model.rowCount(), 1); }},
        {"cities", [](const CityModel& model) { ASSERT_EQ(model.cities().size(), 1u); }},
        {"data",
         [](const CityModel& model) {
             EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Nowhere, Land"));
         }},
        {"indexOfLocation",
         [](const CityModel& model) {
             EXPECT_EQ(model.indexOfLocation(CityModel::toGeoCoord(1), CityModel::toGeoCoord(2)).row(), 0);
         }},
        {"dstRulesFor", [](const CityModel& model) { EXPECT_NE(model.dstRulesFor(QStringLiteral("US")), DstRules{}); }},
    };
    for (const auto& [question, ask] : firstQuestions) {
        SCOPED_TRACE(question);
        QTemporaryDir dir;
        // The model must be made before the two files are written: one that read its lists on
        // construction would find an empty folder here and hold no rows.
        const CityModel model(dir.path());
        writeFile(dir.filePath("citylist.txt"), "Nowhere\tLand\t1\t2\t3\tUS\n");
        writeFile(dir.filePath("dstrules.txt"), "US\tMar\tSun>=8\t2:00\tNov\tSun>=1\t2:00\n");
        ask(model);
        // Whichever question came first, both lists are in place afterwards: the city has a row,
        // and its rule is resolved from the other file.
        EXPECT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(model.data(model.index(0), CityModel::DstRulesRole).isValid());
    }
}

TEST(CityModel, IndexOfLocationMatchesOnlyTheExactBytes)
{
    const CityModel model(geo);
    const int row = rowOf(model, QStringLiteral("Adelaide"));
    EXPECT_EQ(model.indexOfLocation(GeoCoord{1, 34, 55, 43}, GeoCoord{0, 138, 35, 55}), model.index(row));
    // One second more, 44 for 43, is already another place, and so is the same angle with the
    // other hemisphere byte in the next check.
    EXPECT_FALSE(model.indexOfLocation(GeoCoord{1, 34, 55, 44}, GeoCoord{0, 138, 35, 55}).isValid());
    EXPECT_FALSE(model.indexOfLocation(GeoCoord{0, 34, 55, 43}, GeoCoord{0, 138, 35, 55}).isValid());
}

TEST(CityModel, TheRulesOfTheFile)
{
    const CityModel model(geo);
    const DstRules jordan = model.dstRulesFor(QStringLiteral("Jordan"));
    // Minutes may reach 1440: the change comes at 24:00, the end of the last Thursday in March,
    // and is not carried over to the Friday.
    EXPECT_EQ(jordan.start, rule(3, 4, 0, DaylightSavingRule::WallClock, 1440));
    EXPECT_EQ(jordan.end, rule(10, 5, 0, DaylightSavingRule::WallClock, 60));
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("EU")).start, rule(3, 0, 0, DaylightSavingRule::Utc, 60));
    // The first Friday on or after 23 March, at 02:00 by the wall clock.
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Israel")).start, rule(3, 5, 23, DaylightSavingRule::WallClock, 120));
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("New Zealand")).start,
              rule(9, 0, 0, DaylightSavingRule::LocalStandardTime, 120));
    // Cities refer to rules by these names, so a name that vanished from the file or failed to
    // parse would leave its cities without summer time.
    for (const char* name : {"Australia", "Azerbaijan", "Chile", "Cuba", "EU", "Fiji", "Haiti", "Israel", "Jordan",
                             "Lebanon", "Namibia", "New Zealand", "Paraguay", "Syria", "Uruguay", "US"})
        EXPECT_NE(model.dstRulesFor(QString::fromLatin1(name)), DstRules{}) << name;
}

TEST(DaylightSavingRuleText, Cases)
{
    using Scheduling::Geo::parseDaylightSavingRule;
    struct Case
    {
        const char* month;
        const char* day;
        const char* time;
        DaylightSavingRule expected;
    };
    // A part that cannot be read becomes zero and the other parts stay. "Tue>=99" keeps Tuesday
    // and loses the day, "2" has no colon and gives no minutes, and "mar" is no month because case
    // counts. The suffix "u" stands for UTC, "s" for standard time and none for the wall clock:
    // "23:59s" is 23 * 60 + 59 = 1439 minutes of standard time.
    const Case cases[] = {
        {"Foo", "lastSun", "1:00u", rule(0, 0, 0, DaylightSavingRule::Utc, 60)},
        {"mar", "lastSun", "1:00", rule(0, 0, 0, DaylightSavingRule::WallClock, 60)},
        {"Dec", "Sat>=15", "23:59s", rule(12, 6, 15, DaylightSavingRule::LocalStandardTime, 1439)},
        {"Jan", "Sun>=x", "2", rule(1, 0, 0, DaylightSavingRule::WallClock, 0)},
        {"Feb", "first", "a:b", rule(2, 0, 0, DaylightSavingRule::WallClock, 0)},
        {"Mar", "lastXyz", "u", rule(3, 0, 0, DaylightSavingRule::Utc, 0)},
        {"Apr", "Tue>=99", "99999:00", rule(4, 2, 0, DaylightSavingRule::WallClock, 0)},
        {"May", "", "", rule(5, 0, 0, DaylightSavingRule::WallClock, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDaylightSavingRule(c.month, c.day, c.time), c.expected) << c.month << " " << c.day << " " << c.time;
}

TEST(CityModel, AnUnknownMonthTurnsDaylightSavingOff)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("dstrules.txt"), "Odd\tFoo\tlastSun\t1:00\tOct\tlastSun\t1:00\n");
    // A folder given with a trailing slash works too.
    const CityModel model(dir.path() + "/");
    const DstRules odd = model.dstRulesFor(QStringLiteral("Odd"));
    EXPECT_EQ(odd.start.month, 0);
    // Month 0 marks an unreadable start, and the rule then counts as having no summer time
    // although its end in October is well formed.
    EXPECT_FALSE(TimeZoneRule(60, odd.start, odd.end).hasDaylightSaving());
}

TEST(CityModel, BadFilesNeverCrash)
{
    QTemporaryDir dir;
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_EQ(CityModel(dir.filePath("missing")).rowCount(), 0);

    // The lines up to "Extra" each try one thing, and a bad line must be dropped without taking
    // its neighbours along. Three survive: the undecodable one, "Kept" and "Zoned".
    QByteArray cities;
    cities += "\n";
    cities += "Only\tthree\tfields\n";
    cities += "Pole\tX\t91\t0\t0\t\n";                      // beyond the pole
    cities += "Far\tX\t10\t0\t100000000000000000000\t\n"; // no such offset
    cities += "Letters\tX\tten\t0\t0\t\n";
    cities += QByteArray(1 << 20, 'x') + "\tX\t1\t1\t1\tEU\n"; // overlong
    // The length is given because the text holds a zero byte, at which a plain string would end;
    // with it all 12 bytes arrive.
    cities += QByteArray("\xff\xfe\t\x00\t1\t1\t1\t\n", 12);
    cities += "Dot\tX\t48x85341\t2\t1\t\n";              // no number, though the pattern's point once took it
    cities += "Word\tX\t1\t2\tthree\t\n";                // an offset that is no number once read as UTC
    cities += "Comma\tX\t1,5\t2\t1\t\n";
    cities += "Kept\tX\t-0.5\t179.99\t-3.5\tEU\n";
    cities += "Zoned\tX\t1\t2\t3\tEU\tAsia/Dubai\tnearest\n";
    cities += "Extra\tX\t1\t2\t3\tEU\tAsia/Dubai\tnearest\tother\tmore\n"; // a tenth field
    writeFile(dir.filePath("citylist.txt"), cities);
    // Three megabytes of tabs hold no rule, so the EU named by "Kept" stays unresolved and its
    // DstRulesRole is invalid below.
    writeFile(dir.filePath("dstrules.txt"), QByteArray(3 << 20, '\t'));
    const CityModel model(dir.path());
    // The undecodable line still has its six fields.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.cities()[1].name, "Kept");
    // Fractions of an hour count: -3.5 hours are -210 minutes.
    EXPECT_EQ(model.cities()[1].offsetMinutes, -210);
    // Half a degree south is 30 minutes with zero degrees, so the hemisphere byte alone carries
    // the sign.
    EXPECT_EQ(model.cities()[1].latitude, (GeoCoord{1, 0, 30, 0}));
    EXPECT_TRUE(model.cities()[1].zone.isEmpty());
    EXPECT_FALSE(model.cities()[1].clocksFollowNearestRule);
    EXPECT_FALSE(model.data(model.index(1), CityModel::DstRulesRole).isValid());
    EXPECT_EQ(model.cities()[2].zone, "Asia/Dubai");
    EXPECT_TRUE(model.cities()[2].clocksFollowNearestRule);
}

// The ninth field holds a place's other names, separated by ";": the search
// text has the display text and each of them on a line of its own; a row of
// eight fields, or an empty ninth, has none.
TEST(CityModel, APlacesOtherNamesAreItsSearchTextBesideTheDisplayText)
{
    QTemporaryDir dir;
    QByteArray cities;
    cities += "Yangon\tMyanmar (Burma)\t16.78333\t96.16667\t6.5\t\tAsia/Yangon\t\tRangoon\n";
    // Spaces around the names are trimmed and empty entries dropped, so this field gives two names
    // despite its three semicolons.
    cities += "San Jos\xc3\xa9\tCosta Rica\t9.93333\t-84.08333\t-6\t\tAmerica/Costa_Rica\t\tCosta Rica; San Jose ;;\n";
    cities += "Lord Howe\tAustralia\t-31.55\t159.08333\t10.5\tAustralia\tAustralia/Lord_Howe\tnearest\tLord Howe Island\n";
    cities += "London\tBritain (UK)\t51.50833\t-0.12528\t0\tEU\tEurope/London\t\n";
    cities += "Paris\tFrance\t48.86667\t2.33333\t1\tEU\tEurope/Paris\t\t\n";
    writeFile(dir.filePath("citylist.txt"), cities);
    const CityModel model(dir.path());
    ASSERT_EQ(model.rowCount(), 5);
    const struct
    {
        int row;
        QStringList otherNames;
        QString searchText;
        bool nearest;
    } cases[] = {
        {0, {"Rangoon"}, "Yangon, Myanmar (Burma)\nRangoon", false},
        {1, {"Costa Rica", "San Jose"}, QStringLiteral("San Jos\u00e9, Costa Rica\nCosta Rica\nSan Jose"), false},
        {2, {"Lord Howe Island"}, "Lord Howe, Australia\nLord Howe Island", true},
        {3, {}, "London, Britain (UK)", false},
        {4, {}, "Paris, France", false},
    };
    for (const auto& c : cases) {
        const Scheduling::Geo::City& city = model.cities()[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(city.otherNames, c.otherNames) << c.row;
        EXPECT_EQ(model.data(model.index(c.row), CityModel::SearchTextRole).toString(), c.searchText) << c.row;
        // The display text is the first line of the search text, also where no other names follow.
        EXPECT_EQ(model.data(model.index(c.row), Qt::DisplayRole).toString(),
                  c.searchText.section(QLatin1Char('\n'), 0, 0))
            << c.row;
        EXPECT_EQ(city.clocksFollowNearestRule, c.nearest) << c.row;
    }
    EXPECT_FALSE(model.data(model.index(5), CityModel::SearchTextRole).isValid());
}

TEST(CityModel, TruncatedListsLoadWhatTheyHold)
{
    QFile source(":/geo/citylist.txt");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // The full count is an upper limit: a cut list must not yield rows that the whole one lacks.
    const int total = CityModel(geo).rowCount();
    QTemporaryDir dir;
    int previous = 0;
    // Steps of 211 bytes make the cut fall at many points within a line, also inside a field or a
    // character. The last line may then be dropped or kept, but a longer piece may not hold fewer
    // rows than a shorter one. The folder has no rules file, which does not keep the cities from
    // loading.
    for (qsizetype n = 0; n <= bytes.size(); n += 211) {
        writeFile(dir.filePath("citylist.txt"), bytes.left(n));
        const int rows = CityModel(dir.path()).rowCount();
        EXPECT_GE(rows, previous);
        EXPECT_LE(rows, total);
        previous = rows;
    }
}

TEST(TimeZoneModel, KeepsTheFileOrderAndAnswersEveryRole)
{
    const TimeZoneModel model(geo);
    // The count and the row numbers below are places in the built-in list, so adding, removing or
    // moving a line there means adjusting them.
    ASSERT_EQ(model.rowCount(), 66);
    EXPECT_EQ(model.data(model.index(0)).toString(), "(UTC-12:00) International Date Line West");
    EXPECT_EQ(model.data(model.index(0), TimeZoneModel::OffsetMinutesRole).toInt(), -720);
    // Rows 5 to 7 share the offset of -420 minutes and differ in the rule alone, which is why a
    // key needs both parts.
    EXPECT_EQ(model.data(model.index(5), TimeZoneModel::RuleNameRole).toString(), "US");
    EXPECT_EQ(model.data(model.index(6), TimeZoneModel::RuleNameRole).toString(), "Mexico");
    EXPECT_EQ(model.data(model.index(7), TimeZoneModel::RuleNameRole).toString(), "");
    for (int row = 5; row <= 7; ++row)
        EXPECT_EQ(model.data(model.index(row), TimeZoneModel::OffsetMinutesRole).toInt(), -420);
    EXPECT_EQ(model.data(model.index(7)).toString(), "(UTC-07:00) Arizona");

    // An empty rule in the key finds the zone without summer time and does not stand for any rule.
    const QModelIndex caracas = model.indexOfKey(TimeZoneKey{-270, QString()});
    EXPECT_EQ(model.data(caracas).toString(), "(UTC-04:30) Caracas");
    const QModelIndex kathmandu = model.indexOfKey(TimeZoneKey{345, QString()});
    EXPECT_EQ(model.data(kathmandu).toString(), "(UTC+05:45) Kathmandu");
    const QModelIndex london = model.indexOfKey(TimeZoneKey{0, QStringLiteral("EU")});
    EXPECT_EQ(model.data(london).toString(), "(UTC) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London");
    // Iceland's zone (UTC all year) is named by a place on it: Morocco left
    // UTC for UTC+1 in 2018.
    const QModelIndex reykjavik = model.indexOfKey(TimeZoneKey{0, QString()});
    EXPECT_EQ(model.data(reykjavik).toString(), "(UTC) Monrovia, Reykjavik");
    EXPECT_EQ(model.indexOfKey(TimeZoneKey{-420, QStringLiteral("Mexico")}).row(), 6);
    // Rule names in a key are compared with case.
    EXPECT_FALSE(model.indexOfKey(TimeZoneKey{-420, QStringLiteral("mexico")}).isValid());

    EXPECT_FALSE(model.data(model.index(0), 259).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
}

TEST(TimeZoneModel, BadLinesAndRepeatedKeysAreSkipped)
{
    QTemporaryDir dir;
    EXPECT_EQ(TimeZoneModel(dir.path()).rowCount(), 0);
    // The fields are offset in hours, rule and description. The second line repeats the key of the
    // first and is dropped, so the earlier description stays. The others fail for an offset that
    // is no usable number or for want of a description.
    QByteArray lines = "1\tEU\tFirst\n1\tEU\tRepeated\nx\t\tLetters\n2\t\t\n\n1e300\t\tHuge\n1x5\t\tNo point\n";
    // The last line counts though no line break ends it, and its offset of -0.5 keeps the minus
    // sign in "-00:30" where the hours are zero.
    lines += "3\t\t" + QByteArray(1 << 20, 'x') + "\n-0.5\t\tLast";
    writeFile(dir.filePath("timeoffsets.txt"), lines);
    const TimeZoneModel model(dir.path());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0)).toString(), "(UTC+01:00) First");
    EXPECT_EQ(model.data(model.index(1)).toString(), "(UTC-00:30) Last");
}

// The zone data the list's clocks were made from, and the years, as its
// first line names them: "# clocks of tzdata 2026f for 2027 and 2028".
struct ListClocks
{
    // Stays empty, with both years at 0, when the list has no readable first line; callers test
    // for that before using the years.
    QString release;
    int firstYear = 0;
    int lastYear = 0;
};

// Reads the first line alone and trims its line break. The example above gives release "2026f" and
// the years 2027 and 2028; a line in another form gives the defaults.
ListClocks listClocks()
{
    QFile file(":/geo/citylist.txt");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression header(QStringLiteral("^# clocks of tzdata (\\S+) for (\\d{4}) and (\\d{4})$"));
    const QRegularExpressionMatch m = header.match(QString::fromUtf8(file.readLine()).trimmed());
    if (!m.hasMatch())
        return {};
    return {m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

// The release of the zone database Qt reads ("unknown" without one); Qt's
// zones come from the system's folder whatever TZDIR says.
QString systemRelease()
{
    QFile file(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // The first line reads like "# version 2026f", three words with the release last. The size is
    // tested before words[1] and words[2] are touched, and trimming takes the line break off the
    // release, which would otherwise never equal the list's.
    const QStringList words = QString::fromUtf8(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() == 3 && words[1] == QStringLiteral("version") ? words[2].trimmed() : QStringLiteral("unknown");
}

// The list's clocks are compared only with the zone data they were made
// from: the build makes them from the installed zone database, so on another
// release (a zone update after the build) the comparison would test the
// machine, not the program.
#define SKIP_UNLESS_THE_LIST_WAS_MADE_FROM_THIS_ZONE_DATA(clocks)                                                        \
    do {                                                                                                                \
        if ((clocks).release.isEmpty())                                                                                 \
            GTEST_SKIP() << "the city list names no zone data";                                                        \
        if ((clocks).release != systemRelease())                                                                        \
            GTEST_SKIP() << "the city list's clocks are of tzdata " << (clocks).release.toStdString()                  \
                         << ", this machine has " << systemRelease().toStdString() << ": build again";                 \
    } while (false)

// Instants twice a day through the list's years, never on a change itself
// (zones change on the hour, half or quarter hour).
std::vector<QDateTime> samplesOf(const ListClocks& clocks)
{
    std::vector<QDateTime> samples;
    // Starting at 00:17 and stepping 12 hours gives 00:17 and 12:17 each day. In UTC no step is
    // stretched by a clock change, so the times do not drift. For 2027 and 2028 that makes 731
    // days and 1462 samples.
    for (QDateTime t(QDate(clocks.firstYear, 1, 1), QTime(0, 17), Qt::UTC); t.date().year() <= clocks.lastYear;
         t = t.addSecs(12 * 3600))
        samples.push_back(t);
    return samples;
}

// Every city's offset and rule against its own zone in the system's zone
// database, through both years of the list: wall time exactly the zone's,
// or, for a city on the nearest rule, the zone's on most days of the coming
// year. The list came from these zone data in this build.
TEST(CityModelZone, EveryCityKeepsTheClocksOfItsZoneThroughTheListsYears)
{
    const ListClocks clocks = listClocks();
    // The skip is a macro because GTEST_SKIP returns from the function it stands in: from a helper
    // function it would return to the test, which would then run on.
    SKIP_UNLESS_THE_LIST_WAS_MADE_FROM_THIS_ZONE_DATA(clocks);
    const std::vector<QDateTime> samples = samplesOf(clocks);
    const CityModel model(geo);
    // Cities alike in zone, offset, rule and nearest flag give the same result, so only the first
    // of them is compared. A failure therefore names one city but concerns all that share these
    // values.
    std::set<std::tuple<QString, int, QString, bool>> compared;
    int rowsWithoutZone = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Scheduling::Geo::City& city = model.cities()[static_cast<std::size_t>(row)];
        if (city.zone.isEmpty()) {
            ++rowsWithoutZone;
            continue;
        }
        if (!compared.insert({city.zone, city.offsetMinutes, city.ruleName, city.clocksFollowNearestRule}).second)
            continue;
        const QTimeZone zone(city.zone.toUtf8());
        if (!zone.isValid())
            continue; // kept with its listed clocks
        // For a city without rules the role is invalid, and value() then gives default rules.
        const DstRules rules = model.data(model.index(row), CityModel::DstRulesRole).value<DstRules>();
        const TimeZoneRule own(city.offsetMinutes, rules.start, rules.end);
        int differ = 0;
        int comingYear = 0;
        int differInComingYear = 0;
        QString first;
        for (const QDateTime& t : samples) {
            // Both sides are clock readings carried on the UTC scale: at an offset of one hour,
            // 12:17 UTC has to read 13:17 on each.
            const bool same = own.toLocal(t) == t.addSecs(zone.offsetFromUtc(t));
            // The last of the list's years is the coming one, by which cities on the nearest rule
            // are judged.
            const bool coming = t.date().year() == clocks.lastYear;
            comingYear += coming ? 1 : 0;
            if (!same) {
                ++differ;
                differInComingYear += coming ? 1 : 0;
                // Only the earliest difference is kept for the message; it usually shows which
                // clock change is at odds.
                if (first.isEmpty())
                    first = t.toString(Qt::ISODate);
            }
        }
        // Doubling avoids a division that would round. With 732 samples in 2028, 365 may differ,
        // as 730 is below 732, while 366, exactly half, fails.
        if (city.clocksFollowNearestRule)
            EXPECT_LT(2 * differInComingYear, comingYear) << city.name.toStdString() << " (" << city.zone.toStdString()
                                                          << ") differs on most of the coming year";
        else
            EXPECT_EQ(differ, 0) << city.name.toStdString() << " (" << city.zone.toStdString() << ", "
                                 << city.offsetMinutes << " min, rule '" << city.ruleName.toStdString()
                                 << "') differs first at " << first.toStdString();
    }
    // A city without a zone would be passed over above, so the built-in list may have none.
    EXPECT_EQ(rowsWithoutZone, 0);
    // Guards against a loop that passes because it skipped nearly everything.
    EXPECT_GT(compared.size(), 300u);
}

// Pairs a place with the zone it lies in, set down by hand and so independent of the zone the list
// names.
struct KnownZone
{
    const char* country;
    const char* city; // null: every city of the country
    const char* zoneId;
};

// Cities keep the clocks of the zone they are in: every city of the
// countries below (and the named cities of countries with several zones)
// keeps, through the zone it names, the clocks of the zone it lies in, in the
// winter and the summer of the list's years. Dublin once read an hour ahead
// of Ireland's clocks all year; Kenora (in Ontario, on Winnipeg's clocks) once
// took Toronto's.
TEST(CityModelZone, CitiesNameAZoneWithTheClocksOfWhereTheyAre)
{
    // Names must be spelled as in the city list: an entry that matches no city fails at the end of
    // its turn. Countries with several zones need a row for each city tested.
    const KnownZone known[] = {
        {"Ireland", nullptr, "Europe/Dublin"},
        {"Britain (UK)", nullptr, "Europe/London"},
        {"France", nullptr, "Europe/Paris"},
        {"Germany", nullptr, "Europe/Berlin"},
        {"Italy", nullptr, "Europe/Rome"},
        {"Netherlands", nullptr, "Europe/Amsterdam"},
        {"Poland", nullptr, "Europe/Warsaw"},
        {"Finland", nullptr, "Europe/Helsinki"},
        {"Greece", nullptr, "Europe/Athens"},
        {"Romania", nullptr, "Europe/Bucharest"},
        {"Portugal", "Lisbon", "Europe/Lisbon"},
        {"Portugal", "Madeira", "Atlantic/Madeira"},
        {"Spain", "Madrid", "Europe/Madrid"},
        {"Spain", "Canary", "Atlantic/Canary"},
        {"Spain", "Las Palmas", "Atlantic/Canary"},
        {"Portugal", "Ponta Delgada", "Atlantic/Azores"},
        {"United States", "New York", "America/New_York"},
        {"United States", "Chicago", "America/Chicago"},
        {"United States", "Denver", "America/Denver"},
        {"United States", "Phoenix", "America/Phoenix"},
        {"United States", "Los Angeles", "America/Los_Angeles"},
        {"United States", "Portland (Oregon)", "America/Los_Angeles"},
        {"United States", "Portland (Maine)", "America/New_York"},
        {"United States", "Springfield (Missouri)", "America/Chicago"},
        {"United States", "Abilene", "America/Chicago"},
        {"Canada", "Calgary", "America/Edmonton"},
        {"Canada", "Saskatoon", "America/Regina"},
        {"Canada", "Vancouver", "America/Vancouver"},
        {"Canada", "Winnipeg", "America/Winnipeg"},
        {"Cuba", "Havana", "America/Havana"},
        {"Australia", "Sydney", "Australia/Sydney"},
        {"Australia", "Brisbane", "Australia/Brisbane"},
        {"Australia", "Adelaide", "Australia/Adelaide"},
        {"Australia", "Perth", "Australia/Perth"},
    };
    const ListClocks clocks = listClocks();
    // Only the years are taken from the list here. Both zones of a comparison come from the same
    // database, so its release does not matter and the test is not skipped for it.
    ASSERT_GT(clocks.firstYear, 0);
    std::vector<QDateTime> instants;
    // Mid-January and mid-July fall in opposite seasons on both sides of the equator, so an offset
    // that is right for only half the year shows up. Two years give four instants.
    for (int year : {clocks.firstYear, clocks.lastYear}) {
        instants.emplace_back(QDate(year, 1, 15), QTime(12, 0), Qt::UTC);
        instants.emplace_back(QDate(year, 7, 15), QTime(12, 0), Qt::UTC);
    }
    const CityModel model(geo);
    for (const KnownZone& entry : known) {
        // A zone this machine does not know cannot be compared, so its entry is passed over before
        // any city is counted.
        const QTimeZone where(entry.zoneId);
        if (!where.isValid())
            continue;
        int compared = 0;
        for (const Scheduling::Geo::City& city : model.cities()) {
            if (city.country != QString::fromUtf8(entry.country)
                || (entry.city != nullptr && city.name != QString::fromUtf8(entry.city)))
                continue;
            ++compared;
            // Offsets are compared and not the names, since two zone names may stand for the same
            // clocks. The assertion comes first, because an invalid zone has no offsets to
            // compare.
            const QTimeZone named(city.zone.toUtf8());
            ASSERT_TRUE(named.isValid()) << city.name.toStdString() << " names " << city.zone.toStdString();
            for (const QDateTime& t : instants)
                EXPECT_EQ(named.offsetFromUtc(t), where.offsetFromUtc(t))
                    << city.name.toStdString() << " names " << city.zone.toStdString() << ", lies in "
                    << entry.zoneId << ", at " << t.toString(Qt::ISODate).toStdString();
        }
        // Without this check a misspelt country or city would pass unnoticed, having compared
        // nothing.
        EXPECT_GT(compared, 0) << entry.country << " " << (entry.city ? entry.city : "");
    }
    // The city of Ontario on Winnipeg's clocks is not listed on Toronto's.
    for (const Scheduling::Geo::City& city : model.cities())
        EXPECT_FALSE(city.name.startsWith(QStringLiteral("Kenora")) && city.zone == QStringLiteral("America/Toronto"));
}

// One place, one row: not the same city under two country names (Abidjan
// once stood under "Ivory Coast" and "Côte d'Ivoire").
TEST(CityModel, NoCityStandsTwice)
{
    const CityModel model(geo);
    // The map holds pointers into the model's own list, so the model has to outlive it.
    std::map<QString, std::vector<const Scheduling::Geo::City*>> byName;
    for (const Scheduling::Geo::City& city : model.cities())
        byName[city.name].push_back(&city);
    for (const auto& [name, cities] : byName) {
        for (std::size_t i = 0; i < cities.size(); ++i) {
            // Starting at i + 1 takes each pair once and never holds a city against itself.
            for (std::size_t j = i + 1; j < cities.size(); ++j) {
                const bool samePlace = cities[i]->latitude == cities[j]->latitude
                                       && cities[i]->longitude == cities[j]->longitude;
                // Cities may share a name if they differ in both country and coordinates. The same
                // coordinates under two countries are one place listed twice.
                EXPECT_FALSE(samePlace || cities[i]->country == cities[j]->country)
                    << name.toStdString() << ": " << cities[i]->country.toStdString() << " and "
                    << cities[j]->country.toStdString();
            }
        }
    }
    // Looking up an absent name adds an empty entry, so a list without the city gives 0 and fails
    // here as a duplicate would.
    EXPECT_EQ(byName[QStringLiteral("Abidjan")].size(), 1u);
}

// A city's decimal degrees are kept to the nearest second, as a coordinate
// typed in decimals is: 77.83333 degrees south is 77° 50′ 0″ S, never the
// 77° 49′ 59″ S that cutting each part gave.
TEST(CityModel, CoordinatesAreRoundedToTheSecondAsTypedOnesAre)
{
    // Rounding has to carry: 0.83333 degrees are 49 minutes and 59.988 seconds, which round to 60
    // seconds and so to 50 minutes. 47.9999999 carries on into the degrees and gives 48. Where
    // both columns agree, as for 0.12528 degrees or 7 minutes and 31.008 seconds, the fraction is
    // below half a second.
    const struct
    {
        double degrees;
        GeoCoord rounded;
        GeoCoord cut;
    } cases[] = {
        {-77.83333, {1, 77, 50, 0}, {1, 77, 49, 59}},
        {51.50833, {0, 51, 30, 30}, {0, 51, 30, 29}},
        {-0.12528, {1, 0, 7, 31}, {1, 0, 7, 31}},
        {69.66667, {0, 69, 40, 0}, {0, 69, 40, 0}},
        {18.91667, {0, 18, 55, 0}, {0, 18, 55, 0}},
        {47.9999999, {0, 48, 0, 0}, {0, 47, 59, 59}},
        {0.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {180.0, {0, 180, 0, 0}, {0, 180, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CityModel::toGeoCoord(c.degrees), c.rounded) << c.degrees;
        EXPECT_EQ(CityModel::toCutGeoCoord(c.degrees), c.cut) << c.degrees;
    }

    // A project that chose the city when its coordinates were cut is still
    // on it.
    QTemporaryDir dir;
    writeFile(dir.filePath("citylist.txt"),
              "McMurdo Station\tAntarctica\t-77.83333\t166.66667\t12\t\tAntarctica/McMurdo\t\n");
    const CityModel model(dir.path());
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0), CityModel::LatitudeRole).value<GeoCoord>(), (GeoCoord{1, 77, 50, 0}));
    EXPECT_EQ(model.data(model.index(0), CityModel::LongitudeRole).value<GeoCoord>(), (GeoCoord{0, 166, 40, 0}));
    EXPECT_EQ(model.indexOfLocation({1, 77, 50, 0}, {0, 166, 40, 0}).row(), 0);
    // The cut form of the latitude, one second below the rounded one, still finds the row. The
    // longitude is the same in both forms, 166 degrees and 40 minutes.
    EXPECT_EQ(model.indexOfLocation({1, 77, 49, 59}, {0, 166, 40, 0}).row(), 0);
    // 58 seconds is neither the rounded nor the cut form, so the match is not a tolerance of a few
    // seconds.
    EXPECT_FALSE(model.indexOfLocation({1, 77, 49, 58}, {0, 166, 40, 0}).isValid());
}

// The search compares without case or diacritics, both ways.
TEST(CityModel, TheSearchKeyDropsCaseAndDiacritics)
{
    // Removing accents is not enough: letters such as ø, ł, æ and ß do not decompose into a base
    // letter and a mark, and need replacements of their own, two letters for the last two. The two
    // spellings of Zürich, with one character and with a separate mark, must give the same key.
    const struct
    {
        QString text;
        QString key;
    } cases[] = {
        {QStringLiteral("Troms\u00f8"), "tromso"},
        {"TROMSO", "tromso"},
        {QStringLiteral("S\u00e3o Paulo, Brazil"), "sao paulo, brazil"},
        {QStringLiteral("Z\u00fcrich"), "zurich"},
        {QStringLiteral("Z\u0075\u0308rich"), "zurich"},
        {QStringLiteral("\u00c5lesund"), "alesund"},
        {QStringLiteral("\u0141\u00f3d\u017a"), "lodz"},
        {QStringLiteral("Stra\u00dfburg"), "strassburg"},
        {QStringLiteral("Reykjav\u00edk"), "reykjavik"},
        {QStringLiteral("\u00c6r\u00f8sk\u00f8bing"), "aeroskobing"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CityModel::searchKey(c.text), c.key) << c.text.toStdString();

    const CityModel model(geo);
    const int tromso = rowOf(model, QStringLiteral("Troms\u00f8"));
    ASSERT_GE(tromso, 0);
    // What the user types has to go through searchKey() as well; folded text is then searched with
    // folded text, and "Tromso" finds the city spelled with ø.
    EXPECT_TRUE(model.data(model.index(tromso), CityModel::FoldedSearchTextRole)
                    .toString()
                    .contains(CityModel::searchKey(QStringLiteral("Tromso"))));
}

// Each place is named under one zone, and the European zones' places that
// are listed cities keep that zone's offset and rule: Istanbul stood under
// UTC+2 with European summer time and again under UTC+3.
TEST(TimeZoneModel, NamesEachPlaceOnceUnderTheZoneItKeeps)
{
    const TimeZoneModel zones(geo);
    const CityModel cities(geo);
    std::map<QString, std::vector<const Scheduling::Geo::City*>> byName;
    for (const Scheduling::Geo::City& city : cities.cities())
        byName[city.name].push_back(&city);
    std::map<QString, int> rowOfPlace;
    int checked = 0;
    for (int row = 0; row < zones.rowCount(); ++row) {
        const QString text = zones.data(zones.index(row)).toString();
        EXPECT_FALSE(text.contains(QStringLiteral("Standard Time"))) << text.toStdString();
        // Everything up to the first ") " is the offset, which has a colon of its own, so it is
        // cut off before the next step looks for one. "(UTC) Greenwich Mean Time: Dublin,
        // Edinburgh, Lisbon, London" then leaves four places; a description without a colon is a
        // list of places throughout.
        const QString description = text.section(QStringLiteral(") "), 1);
        const QString places =
            description.contains(QLatin1Char(':')) ? description.section(QLatin1Char(':'), 1) : description;
        static const QRegularExpression between(QStringLiteral("[,;]"));
        for (QString place : places.split(between, Qt::SkipEmptyParts)) {
            place = place.trimmed();
            // emplace() keeps the earlier entry when the place is already known, so the message
            // can name both rows.
            const auto [at, first] = rowOfPlace.emplace(place, row);
            // Two places of one name: La Paz in Mexico and in Bolivia.
            EXPECT_TRUE(first || place == QStringLiteral("La Paz"))
                << place.toStdString() << " in rows " << at->second << " and " << row;
            const int offset = zones.data(zones.index(row), TimeZoneModel::OffsetMinutesRole).toInt();
            const QString rule = zones.data(zones.index(row), TimeZoneModel::RuleNameRole).toString();
            // UTC+3 without a rule is included for the sake of Istanbul, which keeps that offset
            // all year and would otherwise not be compared.
            const bool european = rule == QStringLiteral("EU") || (offset == 180 && rule.isEmpty());
            const auto city = byName.find(place);
            // A name that is no listed city, or stands for several, cannot be matched to one
            // offset and is left out.
            if (!european || city == byName.end() || city->second.size() != 1)
                continue;
            ++checked;
            EXPECT_EQ(city->second.front()->offsetMinutes,
                      zones.data(zones.index(row), TimeZoneModel::OffsetMinutesRole).toInt())
                << place.toStdString();
            EXPECT_EQ(city->second.front()->ruleName,
                      zones.data(zones.index(row), TimeZoneModel::RuleNameRole).toString())
                << place.toStdString();
        }
    }
    // Makes sure that enough places were really compared, since a change in the wording of the
    // list could let the loop skip them all.
    EXPECT_GT(checked, 20);
    const QModelIndex istanbul = zones.indexOfKey(TimeZoneKey{180, QString()});
    EXPECT_TRUE(zones.data(istanbul).toString().contains(QStringLiteral("Istanbul")));
    // The old pairing must be gone as well: no row joins UTC+3 with European summer time.
    EXPECT_FALSE(zones.indexOfKey(TimeZoneKey{180, QStringLiteral("EU")}).isValid());
    EXPECT_TRUE(zones.data(zones.indexOfKey(TimeZoneKey{60, QStringLiteral("EU")})).toString().contains("Paris"));
}

} // namespace GeoModelsTestFile
