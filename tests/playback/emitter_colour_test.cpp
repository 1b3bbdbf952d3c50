#include "model/programming/hue_table.h"
#include "playback/emitter_colour.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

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
