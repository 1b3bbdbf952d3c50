#include "model/core/enum_names.h"
#include "model/programming/hue_name.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

using namespace Tarnel;

namespace EnumNamesTestFile {

// Translates every text of the given context into "<text> (fr)".
class SuffixTranslator : public QTranslator
{
public:
    explicit SuffixTranslator(const char* context) : m_context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QString::fromUtf8(sourceText) + QStringLiteral(" (fr)");
    }

private:
    const char* m_context;
};

struct InstalledTranslator
{
    explicit InstalledTranslator(QTranslator& translator) : m_translator(translator)
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    QTranslator& m_translator;
};

template <typename Enum, typename Function>
void expectNames(Function function, const std::vector<std::pair<long long, const char*>>& cases)
{
    for (const auto& [value, text] : cases)
        EXPECT_EQ(function(static_cast<Enum>(value)), QString::fromUtf8(text)) << "value " << value;
}


TEST(EnumNamesTest, PerCallNames)
{
    expectNames<DimmerCurveId>(getDimmerCurveName,
                               {{0, "Linear"}, {1, "NonDim"}, {2, "5% Preheat"}, {3, "10% Preheat"},
                                {4, "Accelerate"}, {5, "Brake"}, {6, "Damped"}, {7, "Square Law"},
                                {8, "Unknown"}, {65535, "Unknown"}});
    expectNames<ContentTargetType>(getContentTargetName,
                                   {{-1, "All Content Targets"}, {255, "All Content Targets"}, {0, "Primary"},
                                    {1, "Secondary"}, {2, "Target 3"}, {7, "Target 8"}, {8, "Unknown"},
                                    {-2, "Unknown"}});
    expectNames<ElementShape>(getElementShapeName, {{0, "Square"}, {1, "Round"}, {2, "Unknown"}});
    expectNames<SpaceType>(getSpaceTypeName, {{0, "Dependent"}, {1, "Independent"},
                                              {2, "Independent Except Off"}, {3, "Unknown"}});
}

TEST(EnumNamesTest, StartupTables)
{
    expectNames<KindId>(getKindString, {{0, "Intensity"}, {3, "Beam Image"}, {7, "Calculated"}, {8, "DALI"},
                                        {9, "Unknown"}, {1000, "Unknown"}});
    expectNames<std::uint32_t>(getOffsetStyleString, {{0, "None"}, {4, "Chaser-Once"}, {5, "Unknown"}});
    expectNames<CrossfadePathId>(getCrossfadePathString,
                                 {{0, "Default"}, {7, "Overshoot"}, {8, "Col At Start"}, {11, "Int At End"},
                                  {13, "Intensity First"}, {14, "Unknown"}, {200, "Unknown"}});
    expectNames<SkewDirection>(getSkewDirectionString, {{0, "Forwards"}, {4, "Shuffled"}, {5, "Unknown"}});
    expectNames<SkewType>(getSkewTypeString, {{1, "Snaps"}, {6, "Multispeed"}, {7, "Unknown"}});
    expectNames<Skew2DType>(getSkew2DTypeString, {{0, "None"}, {4, "Radial Wipe (CW)"},
                                                  {7, "Radial Wipe (CCW)"}, {8, "Unknown"}});
    expectNames<std::uint32_t>(getEffectShapeName, {{0, "None"}, {5, "Ramp Up"}, {6, "Ramp Down"}, {7, "Unknown"},
                                                    {0xFFFFFFFF, "Unknown"}});
    expectNames<DviResolution>(getDviResolutionString, {{0, "Auto"}, {1, "1920x1080"}, {5, "1024x768"},
                                                        {6, "Unknown"}, {256, "Auto"}, {257, "1920x1080"}});
}

// The tables were filled before any translation existed; per-call names follow
// the language installed now.
TEST(EnumNamesTest, OnlyPerCallNamesFollowTheInstalledLanguage)
{
    SuffixTranslator dimmer("Dimmer curve name");
    SuffixTranslator kinds("Kind");
    InstalledTranslator first(dimmer);
    InstalledTranslator second(kinds);
    EXPECT_EQ(getDimmerCurveName(DimmerCurveBrake), "Brake (fr)");
    EXPECT_EQ(getDimmerCurveName(static_cast<DimmerCurveId>(9)), "Unknown (fr)");
    EXPECT_EQ(getKindString(KindColour), "Colour");
    EXPECT_EQ(getKindString(static_cast<KindId>(9)), "Unknown");
}

TEST(EnumNamesTest, ContentTargetColours)
{
    const std::vector<std::pair<int, std::uint32_t>> cases = {
        {-3, 0xFF404040}, {253, 0xFF404040}, {-2, 0}, {-1, 0}, {255, 0}, {0, 0xFF0000FF}, {1, 0xFFFF0000},
        {2, 0xFF00C641}, {3, 0xFFFFDB00}, {4, 0xFF00FFD4}, {5, 0xFFFF7400}, {6, 0xFF8B0034}, {7, 0xFF8B5600},
        {8, 0}, {-4, 0},
    };
    for (const auto& [value, colour] : cases)
        EXPECT_EQ(getContentTargetColour(static_cast<ContentTargetType>(value)), colour) << "value " << value;
}

TEST(EnumNamesTest, ColourTagTexts)
{
    const char* const expected[] = {"", "#e18383", "#edb283", "#f3dd75", "#80ca80", "#83c2c3", "#b47cb4"};
    for (int tag = 0; tag < 7; ++tag)
        EXPECT_EQ(getColourTagString(std::uint8_t(tag)), QString::fromLatin1(expected[tag])) << tag;
    EXPECT_TRUE(getColourTagString(7).isEmpty());
    EXPECT_TRUE(getColourTagString(255).isEmpty());
}

TEST(EnumNamesTest, HueSortKeys)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"red", 0}, {"Green", 1}, {"BLUE", 2}, {"Amber", 3}, {"white", 4}, {"UV", 5}, {"", 5}, {"reddish", 5},
    };
    for (const auto& [name, key] : cases) {
        HueName hue{QString::fromLatin1(name), -7};
        hue.initSortKey();
        EXPECT_EQ(hue.sortKey, key) << name;
    }
}

TEST(EnumNamesTest, OutputDriverTypeOfDmxInputSources)
{
    EXPECT_EQ(getOutputDriverType(DmxInSourceNone), OutputDriverNone);
    EXPECT_EQ(getOutputDriverType(DmxInSourceDmx), 1u);
    EXPECT_EQ(getOutputDriverType(DmxInSourceArtNet), 4u);
    EXPECT_EQ(getOutputDriverType(DmxInSourceSacn), 16u);
    EXPECT_EQ(getOutputDriverType(static_cast<DmxInSource>(4)), 0u);
}

TEST(EnumNamesTest, DaliElementTypeOfFlagBits)
{
    const std::vector<std::pair<std::uint32_t, int>> cases = {
        {0x11, 2}, {0x03, 1}, {0x00, 255}, {0x01, 0}, {0x08, 1}, {0x20, 3}, {0x41, 3}, {0x7E, 2},
        {0x80, 255}, {0x181, 0},
    };
    for (const auto& [flags, type] : cases)
        EXPECT_EQ(getDaliElType(flags), type) << std::hex << flags;
}

} // namespace EnumNamesTestFile
