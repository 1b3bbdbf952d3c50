/*
 * Checks the wording of byte sizes, HTML escapes, enumeration names, contour descriptions and the
 * log of sun events. The text functions are called directly and compared with literal text;
 * RecordingTranslator then shows the context in which a name was looked up. The sun trace returns
 * nothing, so its test installs a log callback, collects the lines and compares them with times
 * asked from the same calculator.
 */
#include "text_utils/contour_description.h"
#include "text_utils/size_texts.h"
#include "text_utils/text_utils.h"

#include "model/programming/contour_parameters.h"
#include "pellin_core/geo_coord.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "recording_translator.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QDate>

#include <gtest/gtest.h>

namespace SizeTextsTestFile {

TEST(SizeTexts, ByteSizesRoundAsTheirUnitSays)
{
    // Kilobytes are cut to whole numbers, so 1536 gives 1KB. Megabytes are cut to hundredths: (1
    // << 20) + 10486 bytes is just over 1.01MB, and one byte fewer would stay below it.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {512, "512 bytes"},
        {1023, "1023 bytes"},
        {1024, "1KB"},
        {1536, "1KB"},
        {12 * 1024 + 1000, "12KB"},
        {(1u << 20) - 1, "1023KB"},
        {1u << 20, "1MB"},
        {3u << 19, "1.50MB"},
        {(1u << 20) + 10486, "1.01MB"},
        {(1u << 30) - 1, "1023.99MB"},
        {5ull << 30, "5GB"},
        {(3ull << 30) + (1ull << 28), "3.25GB"},
        // Hundredths go through single precision: 17179869183.99 rounds up.
        {~0ull, "17179869184.00GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(TextUtils::byteSizeText(bytes), text) << bytes;
}

TEST(SizeTexts, HtmlEscapeCoversMarkupAmpersandsAndQuotes)
{
    EXPECT_EQ(TextUtils::escapeHtml("a<b>\nc"), "a&lt;b&gt;<br>c");
    // If the characters are replaced step by step, the ampersand has to come first, or the
    // entities made for the others would be escaped a second time.
    EXPECT_EQ(TextUtils::escapeHtml("R&D \"Lobby\" <i>"), "R&amp;D &quot;Lobby&quot; &lt;i&gt;");
    EXPECT_EQ(TextUtils::escapeHtml("&lt;"), "&amp;lt;");
}

TEST(SizeTexts, EnumerationNamesAndTheirContexts)
{
    EXPECT_EQ(TextUtils::textChangeBehaviourName(0), "Immediately");
    EXPECT_EQ(TextUtils::textChangeBehaviourName(2), "On Release");
    EXPECT_EQ(TextUtils::textChangeBehaviourName(3), QString());
    EXPECT_EQ(TextUtils::logLevelName(3), "Extended");
    EXPECT_EQ(TextUtils::logCategoryName(4), "IO");

    TextTestSupport::RecordingTranslator translator;
    EXPECT_EQ(TextUtils::textChangeBehaviourName(1), "[QObject|Text Change Behaviour]On Loop");
    EXPECT_EQ(TextUtils::logLevelName(1), "[QObject|]Terse");
    EXPECT_EQ(TextUtils::logCategoryName(6), "[QObject|]Controller API");
    EXPECT_EQ(TextUtils::logLevelName(6), QString());
    EXPECT_EQ(TextUtils::contourTypeName(5), "[QObject|Contour type]Perlin Noise");
    EXPECT_EQ(TextUtils::contourRepeatName(1), "[QObject|Contour repeat]Sawtooth");
}

// The count is in units of 1/65536, so 163840 means 2.5.
ContourParameters contour(std::uint16_t type, std::uint16_t angle, std::uint16_t style, std::uint32_t count)
{
    ContourParameters c;
    c.type = type;
    c.angle = angle;
    c.repeatStyle = style;
    c.repeatCount = count;
    return c;
}

TEST(SizeTexts, ContourClauses)
{
    // An angle is named for types 0, 2 and 6 but not for 1 and 3, and the count is left out when
    // the style is 0.
    EXPECT_EQ(TextUtils::contourDescription(contour(0, 45, 0, 65536)), "Linear, Angle 45, Repeat Style None");
    EXPECT_EQ(TextUtils::contourDescription(contour(1, 0, 2, 163840)), "Radial, Repeat Style Triangle, Repeat Count 2.5");
    EXPECT_EQ(TextUtils::contourDescription(contour(6, 90, 1, 3 * 65536)),
              "Bilinear, Angle 90, Repeat Style Sawtooth, Repeat Count 3");
    // The float's shortest form, not six significant digits.
    EXPECT_EQ(TextUtils::contourDescription(contour(3, 0, 1, 1)),
              "Square, Repeat Style Sawtooth, Repeat Count 1.5258789e-05");
    // An unknown style leaves its name empty but keeps the clause and the count, whereas the
    // unknown type 9 below empties the whole text.
    EXPECT_EQ(TextUtils::contourDescription(contour(2, 10, 5, 98304)), "Conical, Angle 10, Repeat Style , Repeat Count 1.5");
    ContourParameters noise;
    noise.type = ContourParameters::Noise;
    noise.seed = 7;
    EXPECT_EQ(TextUtils::contourDescription(noise), "Noise, Seed 7");
    ContourParameters perlin;
    perlin.type = ContourParameters::PerlinNoise;
    perlin.xScale = 10;
    perlin.yScale = 20;
    perlin.depth = 3;
    perlin.seed = 99;
    EXPECT_EQ(TextUtils::contourDescription(perlin), "Perlin Noise, X Scale 10, Y Scale 20, Depth 3, Seed 99");
    EXPECT_EQ(TextUtils::contourDescription(contour(9, 0, 0, 0)), QString());

    // The type name and each clause are translated on their own.
    TextTestSupport::RecordingTranslator translator;
    EXPECT_EQ(TextUtils::contourDescription(contour(0, 45, 0, 0)),
              "[QObject|Contour type]Linear[QObject|], Angle 45, Repeat Style [QObject|Contour repeat]None");
}

struct LogLine
{
    std::uint32_t code;
    QString text;
};

// The last argument is the vector handed over at installation. The text is copied into a QString,
// so the line does not depend on the caller's buffer.
void collectLine(std::uint32_t code, std::int64_t, const char* text, void* user)
{
    static_cast<std::vector<LogLine>*>(user)->push_back({code, QString::fromUtf8(text)});
}

// The callback holds the address of a local vector, so it is removed, with the same function and
// pointer, before the function returns.
std::vector<LogLine> sunTrace(AstronomicalEventCalculator& calculator, const QDate& date)
{
    std::vector<LogLine> lines;
    Logging::installLogCallback(collectLine, &lines);
    logNextSunEvents(calculator, date);
    Logging::removeLogCallback(collectLine, &lines);
    return lines;
}

// An event that does not happen comes as an invalid QDateTime and gives an empty string.
QString hoursAndMinutes(const QDateTime& event)
{
    return event.isValid() ? event.toString(QStringLiteral("hh:mm")) : QString();
}

TEST(SizeTexts, TheSunTraceWritesTheSixEventsToTheTimeLog)
{
    AstronomicalEventCalculator calculator;
    calculator.setLatitudeLongitude(GeoCoord{0, 52, 31, 0}, GeoCoord{0, 13, 24, 0});
    const QDate date(2026, 3, 20);
    const std::vector<LogLine> lines = sunTrace(calculator, date);
    const QDateTime day(date, QTime(0, 0));
    // Sunrise and sunset are logged as terse, the four twilight events as normal.
    const std::uint32_t terse = Logging::engineLogCode(LogCategory::Time, LogLevel::Terse);
    const std::uint32_t normal = Logging::engineLogCode(LogCategory::Time, LogLevel::Normal);
    ASSERT_EQ(lines.size(), 6u);
    const std::pair<std::uint32_t, QString> expected[] = {
        {terse, "Next sunrise: " + hoursAndMinutes(calculator.getSunrise(day))},
        {terse, "Next sunset: " + hoursAndMinutes(calculator.getSunset(day))},
        {normal, "Next civil dawn: " + hoursAndMinutes(calculator.getCivilDawn(day))},
        {normal, "Next civil dusk: " + hoursAndMinutes(calculator.getCivilDusk(day))},
        {normal, "Next nautical dawn: " + hoursAndMinutes(calculator.getNauticalDawn(day))},
        {normal, "Next nautical dusk: " + hoursAndMinutes(calculator.getNauticalDusk(day))},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].code, expected[i].first) << i;
        EXPECT_EQ(lines[i].text.trimmed(), expected[i].second) << i;
        // Proves that a time was really written: a blank and five characters follow the label's
        // colon. "Next sunrise: 06:10" has its colon at index 12 and is 19 characters long.
        EXPECT_EQ(lines[i].text.trimmed().size(), expected[i].second.indexOf(':') + 7) << i;
    }

    // Far north in June the sun never sets: the events that do not happen are empty.
    calculator.setLatitudeLongitude(GeoCoord{0, 78, 13, 0}, GeoCoord{0, 15, 38, 0});
    // Trimming removes the blank after the label, so a line without a time ends in its colon.
    for (const LogLine& line : sunTrace(calculator, QDate(2026, 6, 21)))
        EXPECT_TRUE(line.text.trimmed().endsWith(':')) << line.text.toStdString();
}

} // namespace SizeTextsTestFile
