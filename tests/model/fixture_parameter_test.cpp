/*
 * Checks how a parameter's DMX ranges turn values into fractions and back, how a range is found or
 * chosen as the default, which validation message comes first, and how definition text and binary
 * streams map to the same objects. Several tests walk a table of cases and compare whole objects
 * with ==. The stream test spells out its bytes by hand, so the layout itself is pinned and not
 * just the round trip.
 */
#include "model/programming/fixture_definition_text.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace FixtureParameterTestFile {

TEST(ParamRangeTest, ConvertsBetweenDmxAndFractions)
{
    const ParamRange range(0, 255, "");
    ParamRange inverted(0, 255, "", ParamRange::Inverted);
    const ParamRange single(10, 10, "");
    struct Case
    {
        // Held by reference, so the three ranges must outlive both tables.
        const ParamRange& range;
        std::uint32_t dmx;
        std::uint32_t fraction;
    };
    // Fractions run from 0 to 0x10000 and are cut down, not rounded: 128 * 65536 / 255 is 32896.5
    // and gives 0x8080, which is 32896. Values outside a range are pinned to its ends, so for 10
    // to 10 the value 9 gives 0 and 11 gives 0x10000.
    const Case toFraction[] = {
        {range, 0, 0},         {range, 255, 0x10000}, {range, 128, 0x8080}, {inverted, 0, 0x10000},
        {inverted, 255, 0},    {single, 10, 0},       {single, 9, 0},       {single, 11, 0x10000},
    };
    for (const Case& c : toFraction)
        EXPECT_EQ(c.range.toFraction(c.dmx), c.fraction) << c.dmx;

    // The way back rounds: half of 255 is 127.5 and gives 128. A range of one value returns that
    // value for both end fractions.
    const Case toDmx[] = {
        {range, 128, 0x8000}, {range, 255, 0x10000}, {range, 0, 0},       {inverted, 255, 0},
        {inverted, 0, 0x10000}, {single, 10, 0},     {single, 10, 0x10000},
    };
    for (const Case& c : toDmx)
        EXPECT_EQ(c.range.toDmx(c.fraction), c.dmx) << c.fraction;
    EXPECT_EQ(ParamRange::toDmx(0x8000, 100, 200, false), 150);
}

Parameter withRanges(std::vector<ParamRange> ranges)
{
    Parameter parameter;
    parameter.ranges = std::move(ranges);
    return parameter;
}

TEST(ParameterTest, FindsRanges)
{
    const Parameter gaps = withRanges({{0, 99, "a"}, {150, 180, "b"}});
    EXPECT_EQ(gaps.findRange(200, false), -1);
    // With true the nearest range stands in for a miss: 200 is 20 above b but 101 above a, so
    // index 1 comes back.
    EXPECT_EQ(gaps.findRange(200, true), 1);
    EXPECT_EQ(gaps.findRange(160, false), 1);
    // Addresses are compared, so the result must point into the parameter's own list and not at a
    // copy.
    EXPECT_EQ(gaps.rangeAt(160), &gaps.ranges[1]);
    EXPECT_EQ(gaps.rangeAt(120), nullptr);
    // Equal distances: the first range found wins.
    EXPECT_EQ(withRanges({{0, 99, "a"}, {101, 150, "b"}}).findRange(100, true), 0);
    EXPECT_EQ(withRanges({}).findRange(5, true), -1);
}

TEST(ParameterTest, ChoosesTheDefaultRange)
{
    using R = ParamRange;
    EXPECT_EQ(withRanges({}).getDefaultRange(), nullptr);
    // The returned pointer goes into ranges, so the parameter needs a name that outlives the
    // check. The Proportional range wins although an unflagged one stands before it.
    const Parameter proportional =
        withRanges({{0, 9, "a", R::SingleValue}, {10, 20, "b"}, {21, 30, "c", R::Proportional}});
    EXPECT_EQ(proportional.getDefaultRange(), &proportional.ranges[2]);
    // With no Proportional range the later of the two unflagged ones is taken; if there are just
    // SingleValue ranges, the first one serves.
    const Parameter lastPlain = withRanges({{0, 9, "a"}, {10, 20, "b"}, {21, 21, "c", R::SingleValue}});
    EXPECT_EQ(lastPlain.getDefaultRange(), &lastPlain.ranges[1]);
    const Parameter allSingle = withRanges({{5, 5, "a", R::SingleValue}, {9, 9, "b", R::SingleValue}});
    EXPECT_EQ(allSingle.getDefaultRange(), &allSingle.ranges[0]);
}

TEST(ParameterTest, ValidatesWithTheFirstBrokenRule)
{
    Parameter good;
    good.type = 1;
    // 0xFFFF passes because isVirtual is set; the third case below clears that flag alone and is
    // refused.
    good.patchOffset = 0xFFFF;
    good.isVirtual = true;
    good.ranges = {{0, 255, "x"}};
    QString error;
    EXPECT_TRUE(good.validate(0, error));

    struct Case
    {
        std::function<void(Parameter&)> change;
        std::uint32_t functionId;
        const char* message;
    };
    // The first case breaks two rules at once, type and empty ranges, and so pins the order: the
    // type message must win.
    const Case cases[] = {
        {[](Parameter& p) { p.type = 4; p.ranges.clear(); }, 0, "Invalid parameter type"},
        {[](Parameter&) {}, 0xFFFF, "Invalid parameter function"},
        {[](Parameter& p) { p.isVirtual = false; }, 0, "Invalid patch offset"},
        {[](Parameter& p) { p.ranges.clear(); }, 0, "No paramranges specified"},
    };
    for (const Case& c : cases) {
        Parameter p = good;
        c.change(p);
        EXPECT_FALSE(p.validate(c.functionId, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ParamRangeTest, DisplayNameDropsTheMarker)
{
    ParamRange range;
    ASSERT_TRUE(parseParamRange("10, 20, Red+", range));
    EXPECT_EQ(range.flags, ParamRange::MarkedName);
    EXPECT_EQ(range.displayName(), "Red");
    EXPECT_EQ(ParamRange(0, 1, "Red").displayName(), "Red");
}

TEST(ParamRangeTest, ParsesDefinitionSyntax)
{
    struct Case
    {
        QString text;
        ParamRange expected;
    };
    auto mode = [](ParamRange r, std::uint16_t bits) {
        r.mode.bits = bits;
        return r;
    };
    // One number makes a SingleValue range with equal ends. Ends given high to low are swapped and
    // flagged Inverted, so 200, 100 becomes 100 to 200. A % means Proportional both in the name's
    // place, which leaves the name empty, and after a name.
    const Case cases[] = {
        {"12, Open", {12, 12, "Open", ParamRange::SingleValue}},
        {" 0 , 255 , % ", {0, 255, "", ParamRange::Proportional}},
        {"200, 100, Dim, CENTRE", {100, 200, "Dim", ParamRange::Centre | ParamRange::Inverted}},
        {"0, 9, Rotate spin> snap, WRAP", mode({0, 9, "Rotate spin> snap", ParamRange::Wrap}, 0x0006)},
        {"0, 65535, x, %", {0, 65535, "x", ParamRange::Proportional}},
        {"0,10,", {0, 10, ""}},
    };
    for (const Case& c : cases) {
        ParamRange range;
        ASSERT_TRUE(parseParamRange(c.text, range)) << c.text.toStdString();
        EXPECT_EQ(range, c.expected) << c.text.toStdString();
    }
    // Refused in turn: too few fields, too many, an end above 16 bits, an end that is no number,
    // an unknown keyword. On failure the target must keep its old content.
    for (const QString bad : {"5", "1,2,3,4,5", "0, 65536, x", "a, 1, x", "0, 1, x, LEFT"}) {
        ParamRange range(1, 2, "kept");
        EXPECT_FALSE(parseParamRange(bad, range)) << bad.toStdString();
        EXPECT_EQ(range, ParamRange(1, 2, "kept"));
    }
}

TEST(ParameterTest, LoadsAndSavesItsStreamForm)
{
    Parameter expected;
    expected.type = 2;
    expected.patchOffset = 3;
    expected.defaultValue = 0x1234;
    expected.highlightValue = 0xFFFF;
    expected.crossfade = 2;
    expected.isVirtual = false;
    expected.followsVirtualIntensity = true;
    expected.dimmerCurve = 9;
    ParamRange range(0, 100, "Red shake");
    range.flags = 1;
    range.mode.bits = 0x0200;
    expected.ranges = {range};

    auto bytes = [](bool retiredBool) {
        Bytes b;
        b.u8(2).u16(3).u16(0x1234).u16(0xFFFF).u8(2).u8(0).u8(1);
        if (retiredBool)
            b.u8(1);
        b.u16(9).tag(6).u32(1).tag(113).u16(0).u16(100).str("Red shake").u16(1).tag(112).u16(0x0200);
        return b.data;
    };
    // 61 and 62 lie on either side of a layout change: up to 61 one more byte stands before the
    // dimmer curve and must be read past, or the 16-bit curve would start a byte early.
    for (quint16 version : {61, 62, 791}) {
        Parameter loaded;
        TestBytes::loadFrom(loaded, bytes(version <= 61), version);
        EXPECT_EQ(loaded, expected) << version;
    }
    EXPECT_EQ(TestBytes::saveToBytes(expected), bytes(false));
    Parameter text;
    TestBytes::textRoundTrip(expected, text);
    EXPECT_EQ(text, expected);
}

} // namespace FixtureParameterTestFile
