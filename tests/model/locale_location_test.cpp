/*
 * Checks how date order, clock style and location are derived and stored. Format strings, time
 * zones and the system locale each lead to one of two date formats and a 12- or 24-hour flag,
 * which are then turned into strftime patterns. The system locale is tested by starting this same
 * program again with another environment and a filter that picks a single test. The location tests
 * convert degrees, minutes and seconds and read the stored form at versions on either side of each
 * layout change.
 */
#include "model/core/locale_location.h"

#include "archive/stream.h"

#include "stream_bytes.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using TestBytes::Bytes;

TEST(LocaleData, FromTheLocaleFormats)
{
    struct Case
    {
        const char* date;
        const char* time;
        const char* dateFormat;
        bool twelveHour;
    };
    // Only the order of day and month matters, and the result is one of two fixed formats.
    // "yyyy-MM-dd" names the month first, so it gives "MM/dd/yyyy", and neither the place of the
    // year nor the separator survives.
    const Case cases[] = {
        {"dd/MM/yyyy", "HH:mm", "dd/MM/yyyy", false},
        {"d/M/yy", "h:mm ap", "dd/MM/yyyy", true},
        {"M/d/yy", "h:mm AP", "MM/dd/yyyy", true},
        {"yyyy-MM-dd", "HH:mm", "MM/dd/yyyy", false},
        // Day first whatever stands between: Germany's dots, a dash, the
        // writing-direction marks of an Arabic format.
        {"dd.MM.yy", "hh:mm Ap", "dd/MM/yyyy", true},
        {"d-M-yyyy", "HH:mm", "dd/MM/yyyy", false},
        {"d\u200f/M\u200f/yyyy", "h:mm AP", "dd/MM/yyyy", true},
    };
    for (const Case& c : cases) {
        const LocaleData data = LocaleData::fromFormats(c.date, c.time);
        EXPECT_EQ(data.dateFormat, c.dateFormat) << c.date;
        EXPECT_EQ(data.twelveHourClock, c.twelveHour) << c.time;
    }
}

// The formats of the country that keeps a zone's clocks, the same on a
// computer of any locale: a London project writes 3 January "03/01/2027".
TEST(LocaleData, AZonesCountryGivesItsFormatsOnAComputerOfAnyLocale)
{
    struct Case
    {
        const char* zone;
        const char* dateFormat;
        bool twelveHour;
        // On 3 January day and month differ, so a swapped order gives another text.
        const char* thirdOfJanuary;
    };
    const Case cases[] = {
        {"Europe/London", "dd/MM/yyyy", false, "03/01/2027"},
        {"America/New_York", "MM/dd/yyyy", true, "01/03/2027"},
        {"Europe/Berlin", "dd/MM/yyyy", false, "03/01/2027"},
        {"Europe/Paris", "dd/MM/yyyy", false, "03/01/2027"},
        // Arabic of Egypt, written with other digits: its order, its clock.
        {"Africa/Cairo", "dd/MM/yyyy", true, "03/01/2027"},
    };
    // A default-constructed QLocale copies the current default, which is put back after the loops.
    const QLocale before;
    for (const char* computer : {"en_GB", "en_US", "de_DE", "fr_FR", "ar_EG"}) {
        // The default is changed for each computer, while the expected results stay the same: the
        // zone alone must decide.
        QLocale::setDefault(QLocale(QString::fromLatin1(computer)));
        for (const Case& c : cases) {
            const std::optional<LocaleData> data = LocaleData::ofZone(QString::fromLatin1(c.zone));
            ASSERT_TRUE(data.has_value()) << c.zone << " on " << computer;
            EXPECT_EQ(data->dateFormat, QString::fromLatin1(c.dateFormat)) << c.zone << " on " << computer;
            EXPECT_EQ(data->twelveHourClock, c.twelveHour) << c.zone << " on " << computer;
            // The C locale writes plain Latin digits whatever the default is, even under ar_EG.
            EXPECT_EQ(QLocale::c().toString(QDate(2027, 1, 3), data->dateFormat), QString::fromLatin1(c.thirdOfJanuary))
                << c.zone;
        }
        // No country's: a zone of none, one not known, none at all.
        for (const char* none : {"UTC", "Etc/GMT+5", "Nowhere/Atlantis", ""})
            EXPECT_FALSE(LocaleData::ofZone(QString::fromLatin1(none)).has_value()) << none;
    }
    QLocale::setDefault(before);
}

TEST(LocaleData, StrftimePatternsForTheTextSlots)
{
    struct Case
    {
        const char* dateFormat;
        bool twelveHour;
        const char* date;
        const char* time;
    };
    // Runs of one or two d or M and of two or four y are translated. Other lengths, such as "yyy"
    // and "dddd", are copied as they are, and a percent sign is doubled so that strftime prints
    // it.
    const Case cases[] = {
        {"dd/MM/yyyy", false, "%d/%m/%Y", "%H:%M"},
        {"MM/dd/yyyy", true, "%m/%d/%Y", "%I:%M %p"},
        {"d.M.yy", false, "%d.%m.%y", "%H:%M"},
        {"yyy 100% dddd", false, "yyy 100%% dddd", "%H:%M"},
    };
    for (const Case& c : cases) {
        LocaleData data;
        data.dateFormat = c.dateFormat;
        data.twelveHourClock = c.twelveHour;
        EXPECT_EQ(data.strftimeDateFormat(), c.date) << c.dateFormat;
        // The time pattern depends on the clock flag alone.
        EXPECT_EQ(data.strftimeTimeFormat(), c.time);
    }
}

// Run in a child process whose system locale the parent sets; skipped otherwise.
TEST(LocaleDataChild, FollowsTheSystemLocale)
{
    // The variable doubles as the switch: in a normal run it is unset and the test skips itself.
    const QByteArray expectedFormat = qgetenv("KIVORRA_TEST_EXPECT_DATE_FORMAT");
    if (expectedFormat.isEmpty())
        GTEST_SKIP() << "run by LocaleData.DefaultFollowsTheSystemLocale";
    LocaleData data;
    // A text that no locale gives proves that the call really overwrites the format.
    data.dateFormat = "unchanged";
    defaultLocaleData(data);
    EXPECT_EQ(data.dateFormat, QString::fromLatin1(expectedFormat));
    EXPECT_EQ(data.twelveHourClock, qgetenv("KIVORRA_TEST_EXPECT_TWELVE_HOUR") == "1");
}

TEST(LocaleData, DefaultFollowsTheSystemLocale)
{
    struct Case
    {
        const char* locale;
        const char* dateFormat;
        const char* twelveHour;
    };
    // British English writes d/M with a 24-hour clock; American English M/d with AM/PM.
    const Case cases[] = {{"en_GB.UTF-8", "dd/MM/yyyy", "0"}, {"en_US.UTF-8", "MM/dd/yyyy", "1"}};
    for (const Case& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over LANG and the single LC_ variables, so settings of the
        // machine can't win.
        environment.insert("LC_ALL", c.locale);
        environment.insert("LANG", c.locale);
        environment.insert("KIVORRA_TEST_EXPECT_DATE_FORMAT", c.dateFormat);
        environment.insert("KIVORRA_TEST_EXPECT_TWELVE_HOUR", c.twelveHour);
        QProcess child;
        child.setProcessEnvironment(environment);
        // Merging the channels puts error output into the text that a failure prints below.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // A new process has the locale in its environment from the start, and the environment of
        // this one stays untouched. The path comes from the QCoreApplication, which must therefore
        // exist.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=LocaleDataChild.FollowsTheSystemLocale"});
        ASSERT_TRUE(child.waitForFinished(30000)) << c.locale;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << c.locale;
        EXPECT_EQ(child.exitCode(), 0) << c.locale << "\n" << output.toStdString();
        // A skipped test, or a filter that matches nothing, also exits with 0. Only this line
        // proves that the one test ran and passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

TEST(GeoCoord, Degrees)
{
    // The first field is the sign: 33 + 52/60 = 33.8667, made negative. The third case shows that
    // any nonzero sign byte counts, not only 1.
    EXPECT_NEAR(geoCoordDegrees(GeoCoord{1, 33, 52, 0}), -33.8667, 1e-4);
    EXPECT_NEAR(geoCoordDegrees(GeoCoord{0, 51, 30, 36}), 51.51, 1e-9);
    EXPECT_NEAR(geoCoordDegrees(GeoCoord{255, 10, 0, 0}), -10.0, 1e-12);
}

TEST(LocationData, SavedAndLoadedUnchanged)
{
    LocationData location;
    location.latitude = GeoCoord{1, 33, 52, 0};
    location.longitude = GeoCoord{0, 151, 12, 30};
    location.gmtOffset = 600;
    location.daylightSavingStart = DaylightSavingRule{9, 0, 1, 0, 120};
    location.daylightSavingEnd = DaylightSavingRule{3, 0, 1, 1, 180};
    location.flag = true;
    ASSERT_TRUE(location.timeZoneName.isNull());

    LocationData binary;
    // Set beforehand so that the load has to bring back the null name instead of leaving the field
    // alone.
    binary.timeZoneName = "not null";
    TestBytes::loadFrom(binary, TestBytes::saveToBytes(location), 791);
    EXPECT_EQ(binary, location);
    // QString treats null and empty as equal, so the comparison above can't tell them apart.
    EXPECT_TRUE(binary.timeZoneName.isNull());

    LocationData text;
    TestBytes::textRoundTrip(location, text);
    EXPECT_EQ(text, location);
}

namespace LocaleLocationTestFile {

// The project properties' part that holds the location and the locale.
struct Embedded
{
    // Gives the struct a record code of its own, so that the byte helpers can load and save it
    // like any archive record while both calls pass straight on to the functions under test.
    ARCHIVE_RECORD_CODE(Embedded, 101)
    void load(Archive::InStream& in) { readLocationAndLocale(in, location, locale); }
    void save(Archive::OutStream& out) const { writeLocationAndLocale(out, location, locale); }
    LocationData location;
    LocaleData locale;
};

Bytes looseLocation(std::uint8_t longitudeHemisphere)
{
    // Latitude and longitude take four bytes each, sign first. The offset and the zone name
    // follow, then two daylight saving rules of four bytes and 16-bit minutes, and last the flag.
    Bytes bytes;
    bytes.u8(0).u8(48).u8(51).u8(0).u8(longitudeHemisphere).u8(2).u8(21).u8(0).u16(60).str("Paris");
    bytes.u8(2).u8(0).u8(0).u8(0).u16(120).u8(9).u8(0).u8(0).u8(0).u16(180).u8(0);
    return bytes;
}


TEST(LocationData, EmbeddingByArchiveVersion)
{
    LocaleData systemLocale;
    defaultLocaleData(systemLocale);

    // Up to version 34 the longitude's hemisphere was stored inverted.
    struct Case
    {
        quint16 version;
        std::uint8_t stored;
        std::uint8_t read;
    };
    // At version 34 the byte is negated as a truth value, so 255 reads as 0 and not as 254. From
    // 35 on it is kept as stored, even 255.
    const Case cases[] = {{34, 0, 1}, {34, 1, 0}, {34, 255, 0}, {35, 0, 0}, {405, 1, 1}, {405, 255, 255}};
    for (const Case& c : cases) {
        Embedded embedded;
        // Must be replaced by the system locale, since these versions store none.
        embedded.locale.dateFormat = "before";
        TestBytes::loadFrom(embedded, looseLocation(c.stored).data, c.version);
        EXPECT_EQ(embedded.location.longitude.negative, c.read) << c.version << " " << int(c.stored);
        EXPECT_EQ(embedded.location.latitude, (GeoCoord{0, 48, 51, 0}));
        EXPECT_EQ(embedded.location.timeZoneName, "Paris");
        EXPECT_EQ(embedded.location.daylightSavingEnd.minutes, 180);
        // Older archives have no locale: it comes from the system locale.
        EXPECT_EQ(embedded.locale, systemLocale);
    }

    // From version 406 both are framed by their tags.
    Embedded current;
    current.locale.twelveHourClock = true;
    current.locale.dateFormat = "MM/dd/yyyy";
    // The bytes without tags are also the body of a LocationData record, so they can be loaded
    // directly.
    TestBytes::loadFrom(current.location, looseLocation(0).data, 791);
    const QByteArray expected =
        Bytes().tag(378).raw(looseLocation(0).data).tag(523).u8(1).str("MM/dd/yyyy").data;
    // Hex text keeps a failure message readable.
    EXPECT_EQ(TestBytes::saveToBytes(current).toHex(), expected.toHex());
    Embedded loaded;
    // 406 is the first version with tags, so this pins the lower end of the new layout.
    TestBytes::loadFrom(loaded, expected, 406);
    EXPECT_EQ(loaded.location, current.location);
    EXPECT_EQ(loaded.locale, current.locale);
}

} // namespace LocaleLocationTestFile
