/*
 * Checks the seeded random colours used for colour pairs, lists and gradients. A seed with the
 * same parameters gives the same result on each call, so exact colours can be compared. The
 * generator works from a base colour and spreads around it in hue, saturation and value;
 * spreadHues and pastelSpread fill in these parameters, and a random gradient takes its colours
 * from the spreadHues list of the same seed.
 */
#include "model/core/colour_generator.h"
#include "model/core/gradient_generation_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace ColourGeneratorTestFile {

using PresetTemplates::ColourGenerator;
using PresetTemplates::fullColour;
using PresetTemplates::randomColourPair;

// The mask matters for reuse: a colour without its red, green or blue bit counts as unset when it
// serves as a base.
bool completeAndPlain(const RGBData& c)
{
    return c.alpha == 255 && c.temperature == 128 && c.mask == RGBData::MaskAll;
}

// Which of the three kinds of pair: 2 a hue on white, 1 black under a hue, 0 two hues.
int pairKind(const std::pair<RGBData, RGBData>& pair)
{
    // White is tested first, so black on white would land in kind 2 as well and then fail the
    // pure-hue check.
    if (pair.second == fullColour(255, 255, 255))
        return 2;
    if (pair.first == fullColour(0, 0, 0))
        return 1;
    return 0;
}

// Full saturation at full value: one channel at 255 and one at 0. For example (255, 40, 0) passes,
// while white has no channel at 0 and black has none at 255.
bool pureHue(const RGBData& c)
{
    const int high = std::max({c.red, c.green, c.blue});
    const int low = std::min({c.red, c.green, c.blue});
    return high == 255 && low == 0;
}

TEST(ColourGenerator, PairsAreSeededAndComeInThreeKinds)
{
    std::set<int> kinds;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const auto pair = randomColourPair(seed);
        EXPECT_EQ(pair, randomColourPair(seed)) << seed;
        EXPECT_TRUE(completeAndPlain(pair.first) && completeAndPlain(pair.second)) << seed;
        const int kind = pairKind(pair);
        kinds.insert(kind);
        if (kind == 2)
            EXPECT_TRUE(pureHue(pair.first)) << seed;
        else if (kind == 1)
            EXPECT_TRUE(pureHue(pair.second)) << seed;
        else
            EXPECT_TRUE(pureHue(pair.first) && pureHue(pair.second) && pair.first != pair.second) << seed;
    }
    // The 300 seeds are fixed, so whether all three kinds turn up does not vary from run to run.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

TEST(ColourGenerator, ListsFollowTheSeedAndTheSpreads)
{
    // The first argument is the count, the second the seed.
    EXPECT_TRUE(ColourGenerator::generate(ColourGenerator::spreadHues(0, 5)).empty());
    EXPECT_EQ(ColourGenerator::generate(ColourGenerator::spreadHues(1, 5)).size(), 1u);

    const ColourGenerator hues = ColourGenerator::spreadHues(7, 99);
    EXPECT_EQ(hues.base, RGBData());
    EXPECT_EQ(hues.hueSpread, 1.0);
    EXPECT_EQ(hues.saturationSpread, 0.0);
    const ColourGenerator pastel = ColourGenerator::pastelSpread(7, 99);
    EXPECT_EQ(pastel.hueSpread, 0.5);
    EXPECT_EQ(pastel.saturationSpread, 0.25);
    EXPECT_EQ(pastel.valueSpread, 0.0);
    EXPECT_EQ(ColourGenerator::generate(hues), ColourGenerator::generate(hues));
    EXPECT_NE(ColourGenerator::generate(hues), ColourGenerator::generate(ColourGenerator::spreadHues(7, 100)));
    for (const RGBData& c : ColourGenerator::generate(pastel))
        EXPECT_TRUE(completeAndPlain(c));

    // Worked by hand from the minimal-standard draws of seed 12345 around a
    // red base: the first hue falls below 0 and wraps to the top (magenta).
    ColourGenerator red;
    red.seed = 12345;
    red.base = fullColour(255, 0, 0);
    red.hueSpread = 1.0;
    red.saturationSpread = 0.25;
    red.count = 4;
    // Each colour keeps a channel at 255, as no value spread is set. The lowest channels, 17, 37,
    // 37 and 34, give saturations of about 0.85 to 0.93, less than 0.25 below the base's 1.
    const std::vector<RGBData> expected{fullColour(176, 17, 255), fullColour(37, 255, 179), fullColour(255, 37, 198),
                                        fullColour(255, 248, 34)};
    EXPECT_EQ(ColourGenerator::generate(red), expected);
}

TEST(ColourGenerator, NoSpreadRepeatsTheBase)
{
    const RGBData bases[] = {fullColour(23, 131, 255), fullColour(200, 40, 90), fullColour(255, 255, 255)};
    for (const RGBData& base : bases) {
        ColourGenerator parameters;
        parameters.seed = 7;
        parameters.base = base;
        parameters.count = 5;
        const std::vector<RGBData> colours = ColourGenerator::generate(parameters);
        ASSERT_EQ(colours.size(), 5u);
        for (const RGBData& c : colours) {
            // Leaves room for one step of rounding in each channel.
            EXPECT_LE(std::abs(c.red - base.red), 1);
            EXPECT_LE(std::abs(c.green - base.green), 1);
            EXPECT_LE(std::abs(c.blue - base.blue), 1);
            EXPECT_TRUE(completeAndPlain(c));
        }
    }
    // A base missing red, green or blue in its mask is drawn instead.
    ColourGenerator unset;
    unset.seed = 7;
    unset.base = fullColour(10, 10, 10);
    unset.base.mask = RGBData::MaskRed | RGBData::MaskGreen;
    unset.count = 3;
    // With no spread, a base in use would give this grey back, so any other colour shows that the
    // base was replaced.
    for (const RGBData& c : ColourGenerator::generate(unset))
        EXPECT_NE(c, fullColour(10, 10, 10));
}

TEST(ColourGenerator, RandomGradientUsesTheListColours)
{
    GradientGenerationSettings settings;
    settings.seed = 31;
    settings.colourCount = 3;
    const Gradient::Stops stops = generateGradientStops(settings);
    // Passing the colours in must give the same stops as letting the function draw them from the
    // seed.
    const std::vector<RGBData> colours = ColourGenerator::generate(ColourGenerator::spreadHues(3, 31));
    EXPECT_EQ(stops, generateGradientStops(settings, colours));
    settings.colourCount = 0;
    EXPECT_TRUE(generateGradientStops(settings).empty());
}

} // namespace ColourGeneratorTestFile
