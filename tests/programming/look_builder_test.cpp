/*
 * Checks how LookBuilder merges contributions into a Look: which element survives when several
 * claim one channel, which pending releases an element cancels, and how release bits, DALI values
 * and copied looks come out of build(). The tests feed addLkel, addRelease, addValue or addLook
 * and then call build, whose second argument is the smallest fade the look may get. Conflicts are
 * settled by target number, the higher being the stronger, and by the duration passed with the
 * element. Some tests also read the builder's pending state through releases() and values().
 */
#include "programming/look_builder.h"

#include <gtest/gtest.h>

namespace LookBuilderTestFile {

// The target goes into setLayer and the layer into setParameterId, so getLayer on a built element
// reads back the target. Layer 0 stands for intensity in these tests.
Lkel lkel(std::uint16_t element, std::uint16_t target, std::uint8_t layer, std::uint8_t type = LKEL_VALUE,
          std::uint16_t value = 0)
{
    Lkel e;
    e.setElementId(element);
    e.setLayer(target);
    e.setParameterId(layer);
    e.setType(type);
    e.setValue(value);
    return e;
}

// (element, target, value) of the built look's elements.
std::vector<std::tuple<int, int, int>> contents(const LookBuilder& builder)
{
    Look look;
    builder.build(look, 0);
    std::vector<std::tuple<int, int, int>> out;
    for (const Lkel& e : look.elements)
        out.emplace_back(e.getElementId(), e.getLayer(), e.getRawValue());
    return out;
}

Pellin::Bitvector bits(std::size_t size, std::initializer_list<std::size_t> ids)
{
    Pellin::Bitvector set(size);
    for (std::size_t id : ids)
        set.set(id);
    return set;
}


TEST(LookBuilder, TheLaterElementOfOneChannelAndTargetWinsWhateverTheDurations)
{
    LookBuilder builder;
    builder.addLkel(lkel(5, 7, 0, LKEL_VALUE, 1), 5000);
    builder.addLkel(lkel(5, 7, 0, LKEL_VALUE, 2), 10);
    EXPECT_EQ(contents(builder), (std::vector<std::tuple<int, int, int>>{{5, 7, 2}}));
    EXPECT_EQ(builder.elementCount(), 1u);
}

TEST(LookBuilder, TargetsAndDurationsDecideBetweenContributionsOfOneChannel)
{
    struct Case
    {
        const char* name;
        std::uint16_t firstTarget;
        std::uint8_t firstType;
        std::int32_t firstDuration;
        std::uint16_t secondTarget;
        std::uint8_t secondType;
        std::int32_t secondDuration;
        // Ascending order, because the look sorts by target: a case that adds 20 before 10 still
        // reads back 10, 20.
        std::vector<int> targetsLeft;
    };
    // A weaker plain value goes only when the stronger one lasts at least as long: 1000 against
    // 1000 leaves target 20, while 500 against 1000 leaves both. In these cases a stronger
    // reference, type 8 or type 9 displaces nothing, and a weaker reference or release stays.
    const Case cases[] = {
        {"weaker after stronger of equal length loses", 20, LKEL_VALUE, 1000, 10, LKEL_VALUE, 1000, {20}},
        {"weaker after a shorter stronger stays beside it", 20, LKEL_VALUE, 500, 10, LKEL_VALUE, 1000, {10, 20}},
        {"weaker after a stronger reference stays beside it", 20, LKEL_REFERENCE, 1000, 10, LKEL_VALUE, 100, {10, 20}},
        {"weaker after a stronger type 8 stays beside it", 20, 8, 1000, 10, LKEL_VALUE, 100, {10, 20}},
        {"stronger after weaker removes it", 10, LKEL_VALUE, 1000, 20, LKEL_VALUE, 1000, {20}},
        {"a shorter stronger one leaves the weaker", 10, LKEL_VALUE, 1000, 20, LKEL_VALUE, 500, {10, 20}},
        {"a stronger type 9 leaves the weaker", 10, LKEL_VALUE, 1000, 20, 9, 5000, {10, 20}},
        {"a weaker reference stays", 10, LKEL_REFERENCE, 100, 20, LKEL_VALUE, 5000, {10, 20}},
        {"a release is never displaced", 10, LKEL_RELEASE, 0, 20, LKEL_VALUE, 5000, {10, 20}},
    };
    for (const Case& c : cases) {
        LookBuilder builder;
        builder.addLkel(lkel(3, c.firstTarget, 1, c.firstType), c.firstDuration);
        builder.addLkel(lkel(3, c.secondTarget, 1, c.secondType), c.secondDuration);
        std::vector<int> targets;
        for (const auto& [element, target, value] : contents(builder))
            targets.push_back(target);
        EXPECT_EQ(targets, c.targetsLeft) << c.name;
    }
}

TEST(LookBuilder, AnIntensityElementCancelsPendingReleasesOfItsTargetOnly)
{
    LookBuilder builder;
    builder.addRelease(7, 0, bits(10, {5, 6}));
    builder.addRelease(7, 300, bits(10, {5}));
    builder.addRelease(8, 0, bits(10, {5}));
    builder.addLkel(lkel(5, 7, 1), 0); // colour: no effect on releases
    EXPECT_TRUE(builder.releases().at(7).at(0).test(5));
    builder.addLkel(lkel(5, 7, 0), 0);
    // Bit 5 is cleared under both release times of target 7, while bit 6 and target 8 keep theirs.
    // The bucket for 300 has lost its last bit but must still be there for at(300).
    EXPECT_FALSE(builder.releases().at(7).at(0).test(5));
    EXPECT_TRUE(builder.releases().at(7).at(0).test(6));
    EXPECT_FALSE(builder.releases().at(7).at(300).test(5));
    EXPECT_TRUE(builder.releases().at(8).at(0).test(5));

    // A pixel-media element drops every release of its target.
    builder.addLkel(lkel(0, 8, 3, LKEL_PIXEL_MEDIA), 0);
    // The element's id 0 does not match the pending bit 5, yet the whole entry of target 8 must
    // go, not just its bits.
    EXPECT_EQ(builder.releases().count(8), 0u);
}

TEST(LookBuilder, ReleasesBecomeRunsBridgingGapsOf128)
{
    LookBuilder builder;
    // From 0 to 100 the gap is small enough for one run of two 64-bit words. From 100 to 300 it is
    // not, so a second run opens at 256, the multiple of 64 below 300, and holds bit 300 - 256 =
    // 44.
    builder.addRelease(4, 25, bits(400, {0, 100, 300}));
    Look look;
    builder.build(look, 0);
    ASSERT_EQ(look.releases.count(4), 1u);
    const std::vector<Look::MaskRun>& runs = look.releases.at(4).runsByFade.at(25);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].bits, bits(128, {0, 100}));
    EXPECT_EQ(runs[1].first, 256);
    EXPECT_EQ(runs[1].bits, bits(64, {44}));
    // The longest release time sets the fade.
    EXPECT_EQ(look.getFadeTime(), 25);
}

TEST(LookBuilder, TheHigherTargetKeepsAValueInEitherOrder)
{
    for (bool strongFirst : {true, false}) {
        LookBuilder builder;
        DaliEl strong;
        strong.setChannel(1, 200);
        DaliEl weak;
        weak.setChannel(1, 10);
        if (strongFirst) {
            builder.addValue(9, 4095, std::move(strong));
            builder.addValue(9, 4094, std::move(weak));
        } else {
            builder.addValue(9, 4094, std::move(weak));
            builder.addValue(9, 4095, std::move(strong));
        }
        // The builder stores the winning target beside the value. It must be 4095 in both orders,
        // and channel 1 then reads 200 rather than 10.
        EXPECT_EQ(builder.values().at(9).target, 4095u) << strongFirst;
        Look look;
        builder.build(look, 0);
        ASSERT_EQ(look.daliElements.count(9), 1u);
        EXPECT_EQ(look.daliElements.at(9).channel(1), 200) << strongFirst;
    }
}

TEST(LookBuilder, AnEmptyBuilderBuildsAnEmptyLookWithTheMinimumFade)
{
    LookBuilder builder;
    Look look;
    builder.build(look, 150);
    EXPECT_TRUE(look.elements.empty());
    EXPECT_TRUE(look.releases.empty());
    // Nothing was added that has a fade of its own, so the minimum passed to build remains.
    EXPECT_EQ(look.getFadeTime(), 150);
}

TEST(LookBuilder, AddLookTakesElementsReleasesReferencesAndSequences)
{
    Look source;
    Lkel faded = lkel(2, 4095, 0);
    faded.setFadeTime(40);
    source.addElement(faded);
    source.addRelease(4095, 10, 64, bits(64, {1}));
    LookSequence sequence;
    sequence.append(1, 0x10000);
    source.addSequence(sequence);
    LookFragment fragment;
    fragment.first = 7;
    // The largest time in the source: 90 here against 40 on the element and 10 on the release, so
    // it decides the fade of the built look.
    fragment.second = 90;
    fragment.element.linkedRows = {FixOrGroupKey::make(13, 4)};
    source.addFragment(fragment);

    LookBuilder builder;
    builder.addLook(source);
    Look built;
    builder.build(built, 0);
    EXPECT_EQ(built.elements, source.elements);
    EXPECT_EQ(built.releases, source.releases);
    EXPECT_EQ(built.sequences, source.sequences);
    ASSERT_EQ(built.fragments.size(), 1u);
    EXPECT_EQ(built.fragments[0].first, 7);
    EXPECT_EQ(built.fragments[0].second, 90);
    // The longest of element fades, release times and reference fades.
    EXPECT_EQ(built.getFadeTime(), 90);
}

} // namespace LookBuilderTestFile
