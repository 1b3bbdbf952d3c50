#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/emitter_colour.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace EmitterColourTestFile {

// Writes "<root>/fixtures/huecomponents.txt".
void writeHueComponents(const QString& root, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(root + "/fixtures"));
    QFile file(root + "/fixtures/huecomponents.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

EmitterColour::Contributions read(const char* text)
{
    EmitterColour table;
    QByteArray bytes(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    table.parseFile(buffer);
    const auto* entry = table.find("Probe");
    return entry ? *entry : EmitterColour::Contributions{-1, -1, -1};
}

TEST(EmitterColour, LaterFilesReplaceEntriesOfTheSameName)
{
    TestSupport::TempDir folder;
    const QString first = folder.file("system"), second = folder.file("user"), third = folder.file("downloads");
    writeHueComponents(first, "Red, 0.60, 0.00, 0.00\nUv, 0.10, 0.00, 0.40\n");
    // The third folder is read before the second.
    writeHueComponents(third, "Red, 0.70, 0.00, 0.00\n");
    writeHueComponents(second, "Red , 0.80, 0.10, 0.00\nRed, 0.65, 0.00, 0.00\n");
    EmitterColour table;
    EXPECT_EQ(*table.find("Red"), (EmitterColour::Contributions{0.56, 0, 0}));
    table.loadTable(first, second, third);
    ASSERT_NE(table.find("Red"), nullptr);
    EXPECT_EQ((*table.find("Red"))[0], double(0.65f));
    // The name is taken as captured: "Red " is an entry of its own.
    ASSERT_NE(table.find("Red "), nullptr);
    EXPECT_EQ((*table.find("Uv"))[2], double(0.40f));
    EXPECT_EQ(table.find("red"), nullptr);
    // A folder without the file is skipped.
    table.loadTable(folder.file("none"), first, folder.file("none"));
    EXPECT_EQ((*table.find("Red"))[0], double(0.60f));
}

TEST(EmitterColour, OnlyWellFormedLinesCount)
{
    struct Case
    {
        const char* line;
        double red; // -1: the line is ignored
    };
    const Case cases[] = {
        {"Probe, 1.00, 0.50, 0.5", 1.0},
        {"Probe, 1.10, 0.00, 0.00", -1},
        {"Probe, 0.100, 0.00, 0.00", -1},
        {"Probe, 0.1, 0.00", -1},
        {"Probe,0.2,0.3,0.4", double(0.2f)},
        {"   Probe, 0.30, 0.00, 0.00   ", double(0.3f)},
        {"Probe, .30, 0.00, 0.00", -1},
        {", 0.30, 0.00, 0.00", -1},
        {"Probe, 0.30, 0.00, 0.00 trailing", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.line)[0], c.red) << c.line;
    // Commas before the numbers belong to the name.
    EmitterColour table;
    QByteArray bytes("A, B, 0.10, 0.20, 0.30\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    table.parseFile(buffer);
    EXPECT_NE(table.find("A, B"), nullptr);
}

TEST(EmitterColour, HostileFilesAreReadWithBoundedMemory)
{
    QByteArray bytes;
    bytes += QByteArray(5 * 1024 * 1024, 'x'); // one long line
    bytes += "\nProbe, 0.50, 0.00, 0.00\n";
    static const char binary[] = "\x00\xff\xfe, 0.1, 0.1, 0.1\n";
    bytes += QByteArray(binary, sizeof binary - 1);
    for (int i = 0; i < 20000; ++i)
        bytes += "Name" + QByteArray::number(i) + ", 0.10, 0.10, 0.10\n";
    bytes += "Red, 0.11, 0.00, 0.00"; // no final line feed
    EmitterColour table;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    table.parseFile(buffer);
    ASSERT_NE(table.find("Probe"), nullptr);
    EXPECT_EQ((*table.find("Probe"))[0], double(0.5f));
    EXPECT_EQ(table.size(), EmitterColour::MaxEntries);
    // A known name is still replaced when the table is full.
    EXPECT_EQ((*table.find("Red"))[0], double(0.11f));
}

TEST(EmitterColour, DisplayColours)
{
    EmitterColour table;
    const QColor red = EmitterColour::toQColor(*table.find("Red"));
    EXPECT_DOUBLE_EQ(red.redF(), 1.0);
    EXPECT_DOUBLE_EQ(red.greenF(), 0.0);
    EXPECT_DOUBLE_EQ(red.blueF(), 0.0);
    // White: sums 0.5809, 0.5796, 0.5817 over the largest.
    const QColor white = EmitterColour::toQColor(*table.find("White"));
    EXPECT_NEAR(white.redF(), 0.580928 / 0.581664, 1e-4);
    EXPECT_NEAR(white.greenF(), 0.57962 / 0.581664, 1e-4);
    EXPECT_NEAR(white.blueF(), 1.0, 1e-6);
    EXPECT_EQ(EmitterColour::toQColor({0, 0, 0}), QColor(Qt::black));
}

HueTable record(std::uint32_t key, std::uint8_t white, std::uint8_t base)
{
    HueTable table;
    table.id = key;
    table.whiteValue = white;
    for (std::size_t i = 0; i < table.table.size(); ++i)
        table.table[i] = static_cast<std::uint8_t>(base + i % 7);
    return table;
}

TEST(EmitterColour, HueTableLevels)
{
    const std::vector<HueTable> records = {record(5, 200, 10), record(6, 100, 40), record(5, 50, 90)};
    // Pure red: hue 0, saturation and value full: table entry 0 of each key.
    auto levels = EmitterColour::hueTableLevels(0x10000, 0, 0, records);
    EXPECT_EQ(levels, (std::map<std::uint32_t, std::uint8_t>{{5, 10}, {6, 40}}));
    // Grey at half: the white levels x 0x8000 >> 16.
    levels = EmitterColour::hueTableLevels(0x8000, 0x8000, 0x8000, records);
    EXPECT_EQ(levels, (std::map<std::uint32_t, std::uint8_t>{{5, 100}, {6, 50}}));
    EXPECT_EQ(EmitterColour::hueTableLevels(0, 0, 0, records), (std::map<std::uint32_t, std::uint8_t>{{5, 0}, {6, 0}}));

    // The six sectors around the circle, with out-of-range inputs clipped.
    struct Case
    {
        std::int32_t r, g, b, hue;
    };
    const Case cases[] = {
        {0x10000, 0x10000, 0, 0x2AAA},  // yellow: 1/6
        {0, 0x10000, 0, 0x5555},        // green: 2/6
        {0, 0x10000, 0x10000, 0x8000},  // cyan: 3/6
        {0, 0, 0x10000, 0xAAAA},        // blue: 4/6
        {0x10000, 0, 0x10000, 0xD555},  // magenta: 5/6
        {0x20000, -5, -5, 0},           // clipped red
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmitterColour::toHueTableHsv(c.r, c.g, c.b).hue, c.hue) << c.r << " " << c.g << " " << c.b;
}

} // namespace EmitterColourTestFile

namespace EmitterColourTestFile {

// A colour-mixing element with a white (and an amber) emitter as a library
// definition gives it (red, green and blue as cyan, magenta and yellow with
// inverted ranges), converted to hue tables as the library converts it.
std::vector<HueTable> convertedTables(bool withAmber)
{
    FixtureModelElement element;
    Parameter colour;
    colour.type = Parameter::Ltp8Bit;
    colour.ranges = {{255, 0, QStringLiteral("%"), ParamRange::Proportional}};
    Parameter level = colour;
    level.ranges = {{0, 255, QStringLiteral("%"), ParamRange::Proportional}};
    std::uint16_t offset = 0;
    for (std::uint32_t f : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        colour.patchOffset = offset++;
        element.parameters[f] = colour;
    }
    level.patchOffset = offset++;
    element.parameters[FunctionWhite] = level;
    element.flags = FixtureModelElement::CmyMixing | FixtureModelElement::HasWhite;
    if (withAmber) {
        level.patchOffset = offset++;
        element.parameters[FunctionAmber] = level;
        element.flags |= FixtureModelElement::HasAmber;
    }
    std::vector<HueTable> tables;
    const auto lookup = [](const QString& name) -> std::optional<std::uint32_t> {
        return 40 + name.section(QLatin1Char(' '), -1).toUInt();
    };
    EXPECT_TRUE(element.convertToHueTable(lookup, tables));
    return tables;
}

// One colour, one look: a scene's colour on an RGB fixture is its own three
// levels; an RGBW fixture in its converted (hue-table) form shows the grey
// part, min(R, G, B), on its white and the rest on red, green and blue, so
// that the two add up to the same light. (Before, 200/50/0 gave green 55 on
// the RGBW, and a pure green lit its red and blue.) An RGBWA splits white
// the same way; its amber takes part of the warm hues, by design.
TEST(EmitterColour, TheSameColourLooksTheSameOnRgbRgbwAndRgbwa)
{
    struct Colour
    {
        int r, g, b;
    };
    const Colour colours[] = {{200, 50, 0},  {255, 0, 0},     {0, 255, 0},     {0, 0, 255},    {255, 255, 0},
                              {0, 255, 255}, {255, 0, 255},   {255, 128, 0},   {100, 100, 50}, {255, 255, 255},
                              {30, 60, 90},  {128, 128, 128}, {250, 200, 180}, {0, 0, 0}};
    const std::vector<HueTable> rgbw = convertedTables(false);
    const std::vector<HueTable> rgbwa = convertedTables(true);
    ASSERT_EQ(rgbw.size(), 4u);
    ASSERT_EQ(rgbwa.size(), 5u);
    // Table n is the n-th of red, green, blue, white, amber.
    const auto id = [](int n) { return std::uint32_t(40 + n); };
    const auto fraction = [](int level) { return std::int32_t(level * 0x10000 / 255); };
    for (const Colour& c : colours) {
        SCOPED_TRACE(std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b));
        const int white = std::min({c.r, c.g, c.b});
        auto levels = EmitterColour::hueTableLevels(fraction(c.r), fraction(c.g), fraction(c.b), rgbw);
        EXPECT_NEAR(levels[id(0)], c.r - white, 1) << "red";
        EXPECT_NEAR(levels[id(1)], c.g - white, 1) << "green";
        EXPECT_NEAR(levels[id(2)], c.b - white, 1) << "blue";
        EXPECT_NEAR(levels[id(3)], white, 1) << "white";
        levels = EmitterColour::hueTableLevels(fraction(c.r), fraction(c.g), fraction(c.b), rgbwa);
        EXPECT_NEAR(levels[id(3)], white, 1) << "white of the RGBWA";
        EXPECT_NEAR(levels[id(2)], c.b - white, 1) << "blue of the RGBWA";
    }
    // The case the colour cards showed: exactly the RGB fixture's levels.
    const auto levels = EmitterColour::hueTableLevels(fraction(200), fraction(50), 0, rgbw);
    EXPECT_EQ(levels.at(id(0)), 200);
    EXPECT_EQ(levels.at(id(1)), 50);
    EXPECT_EQ(levels.at(id(2)), 0);
    EXPECT_EQ(levels.at(id(3)), 0);
}

} // namespace EmitterColourTestFile
