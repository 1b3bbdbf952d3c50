#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/daylight_saving_rule_text.h"
#include "scheduling/geo/time_zone_model.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

using Scheduling::Geo::CityModel;
using Scheduling::Geo::TimeZoneKey;
using Scheduling::Geo::TimeZoneModel;

namespace GeoModelsTestFile {

const QString geo = QStringLiteral(":/geo");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int rowOf(const CityModel& model, const QString& name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.cities()[static_cast<std::size_t>(row)].name == name)
            return row;
    }
    return -1;
}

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
    EXPECT_EQ(latitude, (GeoCoord{1, 34, 55, 43}));
    const GeoCoord longitude = model.data(index, CityModel::LongitudeRole).value<GeoCoord>();
    EXPECT_EQ(longitude, (GeoCoord{0, 138, 35, 55}));
    EXPECT_EQ(model.data(index, CityModel::OffsetMinutesRole).toInt(), 570);
    EXPECT_EQ(model.data(index, CityModel::RuleNameRole).toString(), "Australia");
    const QVariant rules = model.data(index, CityModel::DstRulesRole);
    ASSERT_TRUE(rules.isValid());
    const DstRules australia{rule(10, 0, 1, DaylightSavingRule::LocalStandardTime, 120),
                             rule(4, 0, 1, DaylightSavingRule::LocalStandardTime, 120)};
    EXPECT_EQ(rules.value<DstRules>(), australia);
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Australia")), australia);

    EXPECT_FALSE(model.data(index, Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(index, 262).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_FALSE(model.data(model.index(model.rowCount())).isValid());
    EXPECT_EQ(model.rowCount(index), 0);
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
    std::set<std::pair<QString, QString>> seen;
    for (const Scheduling::Geo::City& city : model.cities()) {
        EXPECT_TRUE(seen.insert({city.name, city.country}).second)
            << city.name.toStdString() << ", " << city.country.toStdString();
        EXPECT_GE(city.offsetMinutes, -12 * 60) << city.name.toStdString();
        EXPECT_LE(city.offsetMinutes, 14 * 60) << city.name.toStdString();
    }
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.name) + QStringLiteral(", ") + QString::fromUtf8(c.country);
        const QModelIndexList found = model.match(model.index(0), Qt::DisplayRole, text, -1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QModelIndex index = found.first();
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
    EXPECT_EQ(model.data(abidjan, CityModel::RuleNameRole).toString(), "");
    EXPECT_FALSE(model.data(abidjan, CityModel::DstRulesRole).isValid());
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Mexico")), DstRules{});

    QTemporaryDir dir;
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
        const CityModel model(dir.path());
        writeFile(dir.filePath("citylist.txt"), "Nowhere\tLand\t1\t2\t3\tUS\n");
        writeFile(dir.filePath("dstrules.txt"), "US\tMar\tSun>=8\t2:00\tNov\tSun>=1\t2:00\n");
        ask(model);
        EXPECT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(model.data(model.index(0), CityModel::DstRulesRole).isValid());
    }
}

TEST(CityModel, IndexOfLocationMatchesOnlyTheExactBytes)
{
    const CityModel model(geo);
    const int row = rowOf(model, QStringLiteral("Adelaide"));
    EXPECT_EQ(model.indexOfLocation(GeoCoord{1, 34, 55, 43}, GeoCoord{0, 138, 35, 55}), model.index(row));
    EXPECT_FALSE(model.indexOfLocation(GeoCoord{1, 34, 55, 44}, GeoCoord{0, 138, 35, 55}).isValid());
    EXPECT_FALSE(model.indexOfLocation(GeoCoord{0, 34, 55, 43}, GeoCoord{0, 138, 35, 55}).isValid());
}

TEST(CityModel, TheRulesOfTheFile)
{
    const CityModel model(geo);
    const DstRules jordan = model.dstRulesFor(QStringLiteral("Jordan"));
    EXPECT_EQ(jordan.start, rule(3, 4, 0, DaylightSavingRule::WallClock, 1440));
    EXPECT_EQ(jordan.end, rule(10, 5, 0, DaylightSavingRule::WallClock, 60));
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("EU")).start, rule(3, 0, 0, DaylightSavingRule::Utc, 60));
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("Israel")).start, rule(3, 5, 23, DaylightSavingRule::WallClock, 120));
    EXPECT_EQ(model.dstRulesFor(QStringLiteral("New Zealand")).start,
              rule(9, 0, 0, DaylightSavingRule::LocalStandardTime, 120));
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
    const CityModel model(dir.path() + "/");
    const DstRules odd = model.dstRulesFor(QStringLiteral("Odd"));
    EXPECT_EQ(odd.start.month, 0);
    EXPECT_FALSE(TimeZoneRule(60, odd.start, odd.end).hasDaylightSaving());
}

TEST(CityModel, BadFilesNeverCrash)
{
    QTemporaryDir dir;
    EXPECT_EQ(CityModel(dir.filePath("missing")).rowCount(), 0);

    QByteArray cities;
    cities += "\n";
    cities += "Only\tthree\tfields\n";
    cities += "Pole\tX\t91\t0\t0\t\n";                      // beyond the pole
    cities += "Far\tX\t10\t0\t100000000000000000000\t\n"; // no such offset
    cities += "Letters\tX\tten\t0\t0\t\n";
    cities += QByteArray(1 << 20, 'x') + "\tX\t1\t1\t1\tEU\n"; // overlong
    cities += QByteArray("\xff\xfe\t\x00\t1\t1\t1\t\n", 12);
    cities += "Kept\tX\t-0.5\t179.99\t-3.5\tEU\n";
    writeFile(dir.filePath("citylist.txt"), cities);
    writeFile(dir.filePath("dstrules.txt"), QByteArray(3 << 20, '\t'));
    const CityModel model(dir.path());
    // The undecodable line still has its six fields.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cities()[1].name, "Kept");
    EXPECT_EQ(model.cities()[1].offsetMinutes, -210);
    EXPECT_EQ(model.cities()[1].latitude, (GeoCoord{1, 0, 30, 0}));
    EXPECT_FALSE(model.data(model.index(1), CityModel::DstRulesRole).isValid());
}

TEST(CityModel, TruncatedListsLoadWhatTheyHold)
{
    QFile source(":/geo/citylist.txt");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const int total = CityModel(geo).rowCount();
    QTemporaryDir dir;
    int previous = 0;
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
    ASSERT_EQ(model.rowCount(), 67);
    EXPECT_EQ(model.data(model.index(0)).toString(), "(UTC-12:00) International Date Line West");
    EXPECT_EQ(model.data(model.index(0), TimeZoneModel::OffsetMinutesRole).toInt(), -720);
    EXPECT_EQ(model.data(model.index(5), TimeZoneModel::RuleNameRole).toString(), "US");
    EXPECT_EQ(model.data(model.index(6), TimeZoneModel::RuleNameRole).toString(), "Mexico");
    EXPECT_EQ(model.data(model.index(7), TimeZoneModel::RuleNameRole).toString(), "");
    for (int row = 5; row <= 7; ++row)
        EXPECT_EQ(model.data(model.index(row), TimeZoneModel::OffsetMinutesRole).toInt(), -420);
    EXPECT_EQ(model.data(model.index(7)).toString(), "(UTC-07:00) Arizona");

    const QModelIndex caracas = model.indexOfKey(TimeZoneKey{-270, QString()});
    EXPECT_EQ(model.data(caracas).toString(), "(UTC-04:30) Caracas");
    const QModelIndex kathmandu = model.indexOfKey(TimeZoneKey{345, QString()});
    EXPECT_EQ(model.data(kathmandu).toString(), "(UTC+05:45) Kathmandu");
    const QModelIndex london = model.indexOfKey(TimeZoneKey{0, QStringLiteral("EU")});
    EXPECT_EQ(model.data(london).toString(), "(UTC) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London");
    EXPECT_EQ(model.indexOfKey(TimeZoneKey{-420, QStringLiteral("Mexico")}).row(), 6);
    EXPECT_FALSE(model.indexOfKey(TimeZoneKey{-420, QStringLiteral("mexico")}).isValid());

    EXPECT_FALSE(model.data(model.index(0), 259).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
}

TEST(TimeZoneModel, BadLinesAndRepeatedKeysAreSkipped)
{
    QTemporaryDir dir;
    EXPECT_EQ(TimeZoneModel(dir.path()).rowCount(), 0);
    QByteArray lines = "1\tEU\tFirst\n1\tEU\tRepeated\nx\t\tLetters\n2\t\t\n\n1e300\t\tHuge\n";
    lines += "3\t\t" + QByteArray(1 << 20, 'x') + "\n-0.5\t\tLast";
    writeFile(dir.filePath("timeoffsets.txt"), lines);
    const TimeZoneModel model(dir.path());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0)).toString(), "(UTC+01:00) First");
    EXPECT_EQ(model.data(model.index(1)).toString(), "(UTC-00:30) Last");
}

// The cities' rules against the system's time-zone database: the project's
// own zone must give the same wall time as the real zone through 2025 and 2026.
// The samples miss the instants of change themselves, whose side the
// calculator's own rule decides.
TEST(CityModelZone, RulesAgreeWithTzdata)
{
    const CityModel model(geo);
    const std::pair<const char*, const char*> cities[] = {
        {"Adelaide", "Australia/Adelaide"}, {"Sydney", "Australia/Sydney"}, {"Paris", "Europe/Paris"},
        {"New York", "America/New_York"},   {"Chicago", "America/Chicago"}, {"Auckland", "Pacific/Auckland"},
        {"Santiago", "America/Santiago"},   {"Havana", "America/Havana"},   {"Jerusalem", "Asia/Jerusalem"},
        {"Beirut", "Asia/Beirut"},
    };
    for (const auto& [name, zoneId] : cities) {
        const QTimeZone zone(zoneId);
        if (!zone.isValid())
            GTEST_SKIP() << "no tzdata for " << zoneId;
        const int row = rowOf(model, QString::fromUtf8(name));
        ASSERT_GE(row, 0) << name;
        const QModelIndex index = model.index(row);
        const DstRules rules = model.data(index, CityModel::DstRulesRole).value<DstRules>();
        const TimeZoneRule own(model.data(index, CityModel::OffsetMinutesRole).toInt(), rules.start, rules.end);
        int mismatches = 0;
        for (QDateTime t(QDate(2025, 1, 1), QTime(0, 30), Qt::UTC); t.date().year() < 2027; t = t.addSecs(3 * 3600)) {
            const QDateTime real = t.toTimeZone(zone);
            const QDateTime wall(real.date(), real.time(), Qt::UTC);
            if (own.toLocal(t) != wall) {
                ++mismatches;
                ADD_FAILURE() << name << " " << t.toString(Qt::ISODate).toStdString() << " own "
                              << own.toLocal(t).toString(Qt::ISODate).toStdString() << " real "
                              << wall.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
    }
}

struct KnownZone
{
    const char* country;
    const char* city; // null: every city of the country
    const char* zoneId;
};

// The list's offset and rule against the system's zone in the winter and in
// the summer of 2027, for every city of the countries below (and the named
// cities of countries with several zones): Dublin once read an hour ahead of
// Ireland's clocks all year.
TEST(CityModelZone, OffsetsAndRulesMatchTheSystemZoneInWinterAndSummer)
{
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
        {"Portugal", "Azores", "Atlantic/Azores"},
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
        {"United States", "Springfield (Illinois)", "America/Chicago"},
        {"Canada", "Calgary", "America/Edmonton"},
        {"Canada", "Saskatoon", "America/Regina"},
        {"Australia", "Sydney", "Australia/Sydney"},
        {"Australia", "Brisbane", "Australia/Brisbane"},
        {"Australia", "Adelaide", "Australia/Adelaide"},
        {"Australia", "Perth", "Australia/Perth"},
    };
    const QDateTime instants[] = {QDateTime(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC),
                                  QDateTime(QDate(2027, 7, 15), QTime(12, 0), Qt::UTC)};
    const CityModel model(geo);
    for (const KnownZone& entry : known) {
        const QTimeZone zone(entry.zoneId);
        if (!zone.isValid())
            GTEST_SKIP() << "no tzdata for " << entry.zoneId;
        int compared = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            const Scheduling::Geo::City& city = model.cities()[static_cast<std::size_t>(row)];
            if (city.country != QString::fromUtf8(entry.country)
                || (entry.city != nullptr && city.name != QString::fromUtf8(entry.city)))
                continue;
            ++compared;
            const DstRules rules = model.data(index, CityModel::DstRulesRole).value<DstRules>();
            const TimeZoneRule own(model.data(index, CityModel::OffsetMinutesRole).toInt(), rules.start, rules.end);
            for (const QDateTime& t : instants) {
                const QDateTime real = t.addSecs(zone.offsetFromUtc(t));
                EXPECT_EQ(own.toLocal(t).toString(Qt::ISODate).toStdString(), real.toString(Qt::ISODate).toStdString())
                    << city.name.toStdString() << " (" << entry.zoneId << ") at "
                    << t.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_GT(compared, 0) << entry.country << " " << (entry.city ? entry.city : "");
    }
}

} // namespace GeoModelsTestFile
