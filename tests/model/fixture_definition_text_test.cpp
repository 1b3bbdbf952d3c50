#include "model/programming/fixture_definition_text.h"
#include "model/programming/function.h"
#include "model/programming/built_in_function.h"
#include "model/programming/range_mode.h"

#include "stream_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace FixtureDefinitionTextTestFile {

TEST(FixtureDefinitionTextTest, KeywordTable)
{
    EXPECT_EQ(getFixtureModelKeywordIndex("//"), 0);
    EXPECT_EQ(getFixtureModelKeywordIndex("Version"), -1);
    EXPECT_EQ(getFixtureModelKeywordIndex("invert_intensity"), 35);
    EXPECT_EQ(getFixtureModelKeywordIndex("patchdirection"), 45);
    EXPECT_EQ(getFixtureModelKeyword(3), "fixture");
    EXPECT_EQ(getFixtureModelKeyword(46), "");
    for (int i = 0; i <= MaxFixtureModelKeyword; ++i)
        EXPECT_EQ(getFixtureModelKeywordIndex(getFixtureModelKeyword(i)), i);
}

TEST(FixtureDefinitionTextTest, WritesOneLinePerKeyword)
{
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeFixtureModelLine(&buffer, 3, "Par 64"));
    EXPECT_TRUE(writeFixtureModelLine(&buffer, KeywordName, QString::fromUtf8("Lumière")));
    EXPECT_FALSE(writeFixtureModelLine(&buffer, 46, "x"));
    EXPECT_EQ(written, QByteArray("fixture = Par 64\nname = Lumi\xC3\xA8re\n"));

    QBuffer closed;
    EXPECT_FALSE(writeFixtureModelLine(&closed, 3, "Par 64"));
}

TEST(FixtureDefinitionTextTest, SplitsLines)
{
    struct Case
    {
        QString line;
        int index;
        QString keyword;
        QString value;
    };
    const Case cases[] = {
        {"  range = 0, 10, a=b ", 30, "range", "0, 10, a=b"},
        {"fixture=Par", 3, "fixture", "Par"},
        {"Fixture = Par", -1, "Fixture", "Par"},
        {" = Par", -1, "", "Par"},
        {"hidden", -1, "hidden", ""},
    };
    for (const Case& c : cases) {
        QString keyword;
        QString value;
        EXPECT_EQ(splitFixtureModelLine(c.line, keyword, value), c.index) << c.line.toStdString();
        EXPECT_EQ(keyword, c.keyword);
        EXPECT_EQ(value, c.value);
    }
}

TEST(FixtureDefinitionTextTest, WordTables)
{
    EXPECT_EQ(parseModelClass("corvane"), 11);
    EXPECT_EQ(parseModelClass("LED"), 12);
    EXPECT_EQ(getModelClassKeyword(9), "dali");
    EXPECT_EQ(parseChannelMode("htp16bit"), 3);
    EXPECT_EQ(parseChannelMode("16bit"), 4);
    EXPECT_EQ(getChannelModeKeyword(0), "ltp8bit");
    EXPECT_EQ(parseDimmerCurve("squarelaw"), 7);
    EXPECT_EQ(parseDimmerCurve("square"), 8);
    EXPECT_EQ(getDimmerCurveKeyword(2), "prewarm5");
    EXPECT_EQ(parseElementShape("circular"), 1);
    EXPECT_EQ(parseElementShape("round"), 2);
    EXPECT_EQ(getElementShapeKeyword(0), "square");
    EXPECT_EQ(getRangeModeKeyword(8), "<>");
    EXPECT_EQ(getRangeModeKeyword(11), "");
    EXPECT_EQ(getRangeModifierKeyword(1), "CENTRE");
    EXPECT_EQ(getRangeModifierKeyword(3), "");
    EXPECT_EQ(getCrossfadeKeyword(1), "snap");
    EXPECT_EQ(getPatchGroupKeyword(0), "intensity");
    EXPECT_EQ(getPatchGroupKeyword(2), "");
    EXPECT_EQ(getFunctionCategoryLetter(7), "a");
    EXPECT_EQ(getFunctionCategoryLetter(8), "");
    EXPECT_STREQ(FunctionCategoryLetters, "ipcbsmla");
    EXPECT_EQ(RangeMode::fromName("Gobo shake scan").bits, RangeMode::Shake | RangeMode::Scan);
    EXPECT_EQ(RangeMode::fromName("Spin> SNAP").bits, 0);
}

TEST(FixtureFunctionTest, BuiltInTable)
{
    const auto& table = builtInFunctionTable();
    EXPECT_EQ(table[10].id, 11);
    EXPECT_EQ(table[10].name, "Colour");
    EXPECT_EQ(table[11].id, 10);
    EXPECT_EQ(table[11].name, "Colour Mode");
    EXPECT_EQ(table[27].name, "Brightness");
    EXPECT_EQ(table[27].family, 7);
    EXPECT_EQ(getFunctionNameByIndex(12), "Colour 2");
    EXPECT_EQ(getFunctionNameByIndex(28), "");
}

TEST(FixtureFunctionTest, KindsOfOldArchives)
{
    struct Case
    {
        quint16 version;
        std::uint32_t objectId;
        std::int32_t kind;
    };
    const Case cases[] = {
        {184, 0, 1}, {5, 0, 9}, {185, 0, 9}, {178, 5, 128}, {178, 6, 128},
        {179, 5, 9}, {178, 7, 9}, {5, 6, 128}, {791, 6, 9},
    };
    for (const Case& c : cases) {
        Function function;
        TestBytes::loadFrom(function, TestBytes::Bytes().str("Amber").u8(9).data, c.version, c.objectId);
        EXPECT_EQ(function.getKind(), c.kind) << c.version << " " << c.objectId;
        EXPECT_EQ(function.getName(), "Amber");
    }
    // Read outside the database loader, the id counts as 0.
    Function function;
    TestBytes::loadFrom(function, TestBytes::Bytes().str("X").u8(9).data, 100);
    EXPECT_EQ(function.getKind(), 1);
}

TEST(FixtureFunctionTest, RoundTripsAndClones)
{
    const Function function("Gobo", 8);
    EXPECT_EQ(TestBytes::saveToBytes(function), TestBytes::Bytes().str("Gobo").u8(8).data);
    Function text;
    TestBytes::textRoundTrip(function, text);
    EXPECT_EQ(text.getName(), "Gobo");
    EXPECT_EQ(text.getKind(), 8);
    Function stored("Iris", 16);
    stored.setObjectId(4);
    const auto copy = stored.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<const Function&>(*copy).getName(), "Iris");
}

} // namespace FixtureDefinitionTextTestFile
