/*
 * Runs the colour mixes of a PlayFixElement on hand-made parameters and compares the resulting
 * outputs. A test adds parameters whose values are held by layer 2, sets the flags that choose the
 * mix, calls refresh() and then reads the outputs by function number. Functions 1 to 3 carry cyan,
 * magenta and yellow, 4 the colour temperature, 5 amber, 6 white, 23 and 24 the warm and cool
 * emitters, and 25 to 27 the HSV result. Colour is subtractive: 0 means that the matching red,
 * green or blue is full.
 */
#include "fixture_play_test_support.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/intensity_play_param.h"
#include "playback/other_colour_play_param.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <gtest/gtest.h>

#include <map>

namespace ColourMixTestFile {

// One proportional range spans the whole width of the parameter, so full is 255 or 65535 depending
// on sixteen.
Parameter definition(bool sixteen = false, bool isVirtual = false)
{
    Parameter p;
    p.type = sixteen ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    p.crossfade = 1;
    p.isVirtual = isVirtual;
    p.ranges = {{0, static_cast<std::uint16_t>(sixteen ? 65535 : 255), "", ParamRange::Proportional}};
    return p;
}

// A fixture play element made by hand: one parameter per function, each
// held at a value by layer 2.
class ColourMix : public ::testing::Test
{
protected:
    PlayParam& add(std::uint32_t funcId, std::uint16_t value, bool sixteen = false, bool isVirtual = false)
    {
        // Map entries keep their address when others are inserted, so the pointer passed to the
        // parameter stays valid as a test adds more functions.
        definitions[funcId] = definition(sixteen, isVirtual);
        std::unique_ptr<PlayParam> param;
        if (funcId == 0)
            param = std::make_unique<IntensityPlayParam>(funcId, *fix, &definitions[funcId], 0);
        else if (funcId == 5 || funcId == 6 || (funcId >= 23 && funcId <= 27))
            param = std::make_unique<OtherColourPlayParam>(funcId, *fix, &definitions[funcId], 0, 0);
        else
            param = std::make_unique<PlayParam>(funcId, *fix, &definitions[funcId], 0, 0);
        std::unique_ptr<PlayEl> hold = std::make_unique<ValuePlayEl>(engine.getLayer(2), 1, value);
        param->addPlayEl(hold, false);
        // The reference is taken before the move; moving the unique_ptr changes the owner, not the
        // address, so the caller can go on using the parameter.
        PlayParam& result = *param;
        fix->addParam(std::move(param));
        return result;
    }
    std::uint16_t out(std::uint32_t funcId) { return fix->getParam(funcId)->getOutput(); }
    void reset()
    {
        // Gives a table-driven test an empty element, so parameters and flags of the previous case
        // don't carry over into the next.
        fix = std::make_unique<PlayFixElement>(engine, 3);
        definitions.clear();
    }

    // Declared before fix, whose initialiser needs it, and therefore destroyed after it.
    PlaybackEngine engine;
    std::unique_ptr<PlayFixElement> fix = std::make_unique<PlayFixElement>(engine, 3);
    // Bound once to the first element. reset() destroys that element, so a test that calls reset()
    // must go through fix instead.
    PlayFixElement& element = *fix;
    std::map<std::uint32_t, Parameter> definitions;
};

TEST_F(ColourMix, WhiteModeTakesTheWhitePartOutOfTheColour)
{
    struct Case
    {
        std::uint16_t cyan, magenta, yellow;
        std::uint32_t flags;
        std::uint16_t white, outCyan, outMagenta, outYellow;
    };
    const std::uint32_t white = PlayFixElement::WhiteMix;
    // In the last case cyan 51, magenta 0 and yellow 102 mean red 204, green 255 and blue 153. The
    // smallest, 153, becomes white and is taken from all three, leaving 51, 102 and 0, which
    // inverted give cyan 204, magenta 153 and yellow 255.
    const Case cases[] = {
        {255, 0, 0, white, 0, 255, 0, 0},                              // red 0: no white, colour untouched
        {0, 0, 0, white, 255, 255, 255, 255},                          // white light: all colour out
        {0, 0, 0, white | PlayFixElement::LinearMix, 255, 0, 0, 0},    // linear: white added only
        {51, 0, 102, white, 153, 204, 153, 255},                       // W = 0.6
    };
    for (const Case& c : cases) {
        reset();
        add(1, c.cyan);
        add(2, c.magenta);
        add(3, c.yellow);
        add(6, 0);
        fix->setFlags(c.flags);
        fix->refresh();
        EXPECT_EQ(out(6), c.white) << c.cyan << " " << c.magenta << " " << c.yellow;
        EXPECT_EQ(out(1), c.outCyan);
        EXPECT_EQ(out(2), c.outMagenta);
        EXPECT_EQ(out(3), c.outYellow);
    }
}

TEST_F(ColourMix, AmberFollowsTheSmallerOfCyanAndMagenta)
{
    add(1, 100);
    add(2, 50);
    // Yellow at 0 doesn't pull amber down: the result is 50, the smaller of 100 and 50.
    add(3, 0);
    add(5, 0);
    element.setFlags(PlayFixElement::AmberMix);
    element.refresh();
    EXPECT_EQ(out(5), 50);
}

TEST_F(ColourMix, HsvFromTheSubtractiveColour)
{
    add(1, 0);   // red full
    add(2, 255); // green 0
    add(3, 128); // blue about half
    add(25, 0);
    add(26, 0);
    add(27, 0);
    element.setFlags(PlayFixElement::HsvMix);
    element.refresh();
    // Magenta-red: hue 5/6 + a bit, saturation full, value full.
    EXPECT_EQ(out(26), 255);
    EXPECT_EQ(out(27), 255);
    // Red 255, green 0 and blue 127 lie halfway between magenta at 5/6 and red at 1, so the hue is
    // about 0.917, or 234 of 255. The check asks just for more than 212, the magenta point.
    EXPECT_GT(out(25), 5 * 255 / 6);
}

TEST_F(ColourMix, ColourTemperatureAtHalfway)
{
    struct Case
    {
        std::uint32_t flags;
        bool third;
        std::uint16_t warm, cool, white;
    };
    const std::uint32_t mix = PlayFixElement::ColourTemperatureMix;
    const Case cases[] = {
        {mix, false, 255, 255, 0},                                           // both ends full
        {mix | PlayFixElement::LinearMix, false, 128, 128, 0},               // both half
        {mix | PlayFixElement::WhiteMix, true, 0, 0, 255},                   // third emitter only
        {mix | PlayFixElement::WhiteMix | PlayFixElement::ThreeEmitterFull, true, 255, 255, 255},
    };
    for (const Case& c : cases) {
        PlaybackEngine local;
        PlayFixElement fresh(local, 9);
        std::map<std::uint32_t, Parameter> defs;
        // Does the work of add() for the local element. Function 4 needs a plain PlayParam, so its
        // pointer is emptied and the conditional below builds the plain one instead.
        const auto put = [&](std::uint32_t funcId, std::uint16_t value, bool sixteen) {
            defs[funcId] = definition(sixteen);
            auto param = std::make_unique<OtherColourPlayParam>(funcId, fresh, &defs[funcId], 0, 0);
            if (funcId == 4)
                param = nullptr;
            std::unique_ptr<PlayParam> any = param ? std::unique_ptr<PlayParam>(std::move(param))
                                                   : std::make_unique<PlayParam>(funcId, fresh, &defs[funcId], 0, 0);
            std::unique_ptr<PlayEl> hold = std::make_unique<ValuePlayEl>(local.getLayer(2), 1, value);
            any->addPlayEl(hold, false);
            fresh.addParam(std::move(any));
        };
        // 32768 of 65535 is half to within one step; eight bits have no such value, as half of 255
        // is 127.5. The linear case rounds that half up to 128 for both emitters.
        put(4, 32768, true); // t = 0.5
        put(23, 0, false);
        put(24, 0, false);
        // Without a third emitter function 6 is never added, which is why its output is checked
        // under the same condition.
        if (c.third)
            put(6, 255, false);
        fresh.setFlags(c.flags);
        fresh.refresh();
        EXPECT_EQ(fresh.getParam(23)->getOutput(), c.warm) << c.flags;
        EXPECT_EQ(fresh.getParam(24)->getOutput(), c.cool) << c.flags;
        if (c.third)
            EXPECT_EQ(fresh.getParam(6)->getOutput(), c.white) << c.flags;
    }
}

TEST_F(ColourMix, ASixteenBitIntensityLevelsTheTemperatureMixByItsOwnFull)
{
    // 32768 / 65535 of the 8-bit full 255 is 127.5, hence the 128 expected from the warm emitter.
    // The intensity has to be scaled by its own 16-bit range, not by that of the emitter.
    add(0, 32768, true, true); // a virtual 16-bit intensity at half
    add(4, 0, true);           // t = 0: all warm
    add(23, 0);
    add(24, 0);
    element.setFlags(PlayFixElement::ColourTemperatureMix);
    element.refresh();
    // Half the warm emitter, not 257 times full clamped to full.
    EXPECT_EQ(out(23), 128);
    EXPECT_EQ(out(24), 0);
}

TEST_F(ColourMix, RecordedDmxKeepsItsValue)
{
    add(1, 0);
    add(2, 0);
    add(3, 0);
    PlayParam& white = add(6, 0);
    // Takes away the ordinary value 0 that add() placed for layer 2, so the recorded value is the
    // one this layer holds.
    white.removePlayback(&engine.getLayer(2));
    std::unique_ptr<PlayEl> recorded = std::make_unique<ValuePlayEl>(engine.getLayer(2), 1, 17);
    // The mark has to be set through the derived type, since the pointer is to the base PlayEl.
    static_cast<ValuePlayEl&>(*recorded).setRecorded();
    white.addPlayEl(recorded, false);
    element.setFlags(PlayFixElement::WhiteMix);
    element.refresh();
    // With cyan, magenta and yellow at 0 the white mix would give 255, as in the white light case
    // above; 17 shows that the mix left the recorded value alone.
    EXPECT_EQ(out(6), 17);
}

} // namespace ColourMixTestFile
