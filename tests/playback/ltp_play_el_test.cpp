/*
 * Plays level elements, with and without effects, on one parameter and checks its output at chosen
 * times. The elements belong to one of two playbacks whose clocks the tests set by hand, so each
 * fade and effect phase can be worked out on paper. A test puts elements on the parameter, then
 * steps time; the refresh in a step lets the elements fade, wait, release and finish. Elements
 * carry state from one step to the next, so the times of a test run forward and a skipped step can
 * change later results.
 */
#include "model/programming/lkel.h"
#include "playback/add_look_data.h"
#include "playback/ltp_play_el.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "effect_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace LtpPlayElTestFile {

// Table 0 means no effect, whatever depth is passed along with it. Effect offset and size stay 0,
// so the period alone sets how fast the phase runs: with 100, time 25 is a quarter of the way.
Lkel levelLkel(std::uint16_t value, std::uint8_t fxTable = 0, std::uint8_t depth = 0, std::int32_t period = 100)
{
    Lkel lkel;
    lkel.setType(LKEL_VALUE);
    lkel.setValue(value);
    lkel.setCrossfadePath(1);
    lkel.setFxTable(fxTable);
    lkel.setFxTiming(period, 0, 0);
    lkel.setFxAmplitude(depth);
    return lkel;
}

class LtpFixture : public EffectProject
{
protected:
    // The element is initialised against the parameter before being handed over to it. The raw
    // pointer is taken before the move empties el; callers inspect the element through it, so it
    // is good only as long as the parameter keeps the element.
    template <class T = unsigned char>
    LtpPlayEl<T>* add(SteppedPlayback& playback, std::uint32_t key, const Lkel& lkel, const AddLookData& data,
                      PlayParam& onto)
    {
        auto el = std::make_unique<LtpPlayEl<T>>(playback, key, &playback.getFxTimer());
        el->initialise(lkel, onto, data);
        LtpPlayEl<T>* raw = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        onto.addPlayEl(owned, false);
        return raw;
    }
    LtpPlayEl<unsigned char>* add(SteppedPlayback& playback, std::uint32_t key, const Lkel& lkel,
                                  const AddLookData& data)
    {
        return add<unsigned char>(playback, key, lkel, data, param);
    }
    // One tick at that time on every playback; the parameter's output.
    std::uint16_t tick(std::int32_t now)
    {
        // Both clocks move before the refresh, since the parameter may hold elements of either
        // playback and a blend of two must be worked out for the same moment.
        low.setNow(now);
        high.setNow(now);
        param.refresh(element);
        return param.getOutput();
    }
    std::vector<std::uint16_t> ticks(const std::vector<std::int32_t>& times)
    {
        std::vector<std::uint16_t> out;
        for (std::int32_t t : times)
            out.push_back(tick(t));
        return out;
    }

    Parameter definition = makeLevelDefinition(false);
    Parameter definition16 = makeLevelDefinition(true);
    // Declaration order matters: param is built from element and definition, so both must exist
    // before it.
    PlayFixElement element{engine, 1};
    PlayParam param{5, element, &definition, 0, 0};
    SteppedPlayback low{engine, 1};
    SteppedPlayback high{engine, 5};
};

TEST_F(LtpFixture, WithoutAWaveformTheValueStillFades)
{
    LtpPlayEl<unsigned char>* el = add(low, 1, levelLkel(200, 0, 200), lookAt(0, 100));
    EXPECT_EQ(el->getDepth(), 0);
    EXPECT_EQ(el->getFxTable(), 0);
    EXPECT_FALSE(el->isFxMirror());
    EXPECT_FALSE(el->isFxReverse());
    EXPECT_EQ(ticks({0, 25, 50, 100, 150}), (std::vector<std::uint16_t>{0, 50, 100, 200, 200}));
    EXPECT_EQ(param.getFxOffset(), 0);
}

TEST_F(LtpFixture, FadeZeroSettlesAtTheFirstRefresh)
{
    LtpPlayEl<unsigned char>* el = add(low, 1, levelLkel(77), lookAt(10, 0));
    low.setNow(10);
    EXPECT_EQ(el->calculateCurrent(), 77);
    EXPECT_EQ(tick(10), 77);
    EXPECT_EQ(param.getFadingCount(), 0);
    EXPECT_EQ(param.getSetter(), el);
}

TEST_F(LtpFixture, TheFadeStartIsCapturedOnce)
{
    add(low, 1, levelLkel(100), lookAt(0, 0));
    EXPECT_EQ(tick(0), 100);
    // Over the 100 units from time 10, time 60 is halfway: 100 + 100 x 1/2 = 150. Had the start
    // been taken again as 125 at time 35, the same halfway point would give about 162.
    add(high, 1, levelLkel(200), lookAt(10, 100));
    // From 100 to 200 over 100: a recapture at 35 would bend the line.
    EXPECT_EQ(ticks({10, 35, 60, 110, 120}), (std::vector<std::uint16_t>{100, 125, 150, 200, 200}));
}

TEST_F(LtpFixture, WaitingElementsLetTheValueBelowThrough)
{
    add(low, 1, levelLkel(100), lookAt(0, 0));
    // Start 0 plus a wait of 100 puts the fade of 50 between 100 and 150. At 50 the output is
    // still the lower 100, though a fade without the wait would be over by then.
    LtpPlayEl<unsigned char>* top = add(high, 1, levelLkel(200), lookAt(0, 50, 100));
    EXPECT_EQ(tick(50), 100);
    EXPECT_EQ(param.getWaiting(), top);
    EXPECT_TRUE(high.isWaiting());
    EXPECT_EQ(ticks({100, 125, 150}), (std::vector<std::uint16_t>{100, 150, 200}));
}

TEST_F(LtpFixture, EffectDepthFromTheDefaultRange)
{
    struct Case
    {
        bool sixteenBitClass;
        bool sixteenBitChannel;
        std::uint16_t high;
        std::uint8_t depthByte;
        std::int32_t expected;
    };
    // Depth is the top of the range times the byte over 255, with the fraction dropped: 65535 x
    // 128 / 255 = 32896, and 200 x 128 / 255 = 100.39 gives 100. In the last case the 16-bit class
    // on a range up to 255 still gets 255: the range sets the scale, not the class.
    const Case cases[] = {
        {true, true, 65535, 255, 65535}, {true, true, 65535, 128, 32896}, {false, false, 255, 51, 51},
        {false, false, 200, 128, 100},   {true, false, 255, 255, 255},
    };
    for (const Case& c : cases) {
        Parameter def = makeLevelDefinition(c.sixteenBitChannel);
        def.ranges = {{0, c.high, "", ParamRange::Proportional}};
        // A parameter per case keeps the elements of earlier cases out, and it holds the element
        // while its depth is read.
        PlayParam p(5, element, &def, 0, 0);
        const Lkel lkel = levelLkel(0, ConstantTable, c.depthByte);
        std::int32_t depth;
        if (c.sixteenBitClass)
            depth = add<unsigned short>(low, 1, lkel, lookAt(0, 0), p)->getDepth();
        else
            depth = add<unsigned char>(low, 1, lkel, lookAt(0, 0), p)->getDepth();
        EXPECT_EQ(depth, c.expected) << c.high << " " << int(c.depthByte);
    }
}

TEST_F(LtpFixture, TheEffectRidesOnTheValue)
{
    Lkel lkel = levelLkel(100, RampTable, 100, 100);
    add(low, 1, lkel, lookAt(0, 0));
    // The ramp adds depth x phase: 100 x 0, x 1/4, x 1/2.
    EXPECT_EQ(ticks({0, 25, 50}), (std::vector<std::uint16_t>{100, 125, 150}));
    lkel.setFlag(Lkel::FxMirror, true);
    // The phase does not begin with the element: added at 60, it is already 0.6 into the period of
    // 100. Mirrored, the ramp is subtracted, and with no fade nothing of the effect below remains.
    add(high, 1, lkel, lookAt(60, 0));
    EXPECT_EQ(ticks({60, 85}), (std::vector<std::uint16_t>{100 - 60, 100 - 85}));
}

TEST_F(LtpFixture, AHigherElementFadingInFadesTheEffectBelowOut)
{
    LtpPlayEl<unsigned char>* below = add(low, 1, levelLkel(100, ConstantTable, 51), lookAt(0, 0));
    EXPECT_EQ(tick(0), 151);
    add(high, 1, levelLkel(20), lookAt(100, 1000));
    // The upper value runs from 100 to 20 while the effect below shrinks with
    // 1 - its progress: 51 x (1 - t / 1000), rounded.
    struct Row
    {
        std::int32_t time;
        std::uint16_t output;
        bool belowPlayed;
    };
    // The last rows straddle the rounding edge. At 1090 the effect has 51 x 0.010 = 0.51 left,
    // which rounds to 1; at 1091 it is 51 x 0.009 = 0.46, which rounds to 0, and the lower element
    // no longer counts as played.
    const Row rows[] = {
        {100, 100 + 51, true}, {600, 60 + 26, true}, {1090, 21 + 1, true}, {1091, 21, false}, {1100, 20, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tick(r.time), r.output) << r.time;
        EXPECT_EQ(below->hasFlag(PlayEl::Played), r.belowPlayed) << r.time;
    }
}

TEST_F(LtpFixture, TheOverrideFractionNeverRises)
{
    add(low, 1, levelLkel(100, ConstantTable, 100), lookAt(0, 0));
    EXPECT_EQ(tick(0), 200);
    LtpPlayEl<unsigned char>* top = add(high, 1, levelLkel(100), lookAt(100, 100));
    // This step is needed to bring the effect down to half, 100 + 50. Judged by the restarted fade
    // alone, whose progress at 200 is 0, the output would return to 200.
    EXPECT_EQ(tick(150), 150);
    // The upper element jumps back to the start of its fade: the effect below
    // stays at the half it had reached.
    top->setFade(5, param, 200, 100, 0, 1);
    EXPECT_EQ(tick(200), 150);
}

TEST_F(LtpFixture, AReleasedEffectFadesOutWithTheValue)
{
    LtpPlayEl<unsigned char>* el = add(low, 1, levelLkel(100, ConstantTable, 51), lookAt(0, 0));
    EXPECT_EQ(tick(0), 151);
    EXPECT_TRUE(el->release(param, 100, 100, false));
    EXPECT_EQ(el->getState(), PlayElState::Releasing);
    // Halfway through the release the value is 50 and the effect 25.5, rounded to 26. The step
    // that reaches 0 still plays the element; the state turns to Finished only on a later one.
    EXPECT_EQ(ticks({100, 150, 200}), (std::vector<std::uint16_t>{151, 50 + 26, 0}));
    EXPECT_NE(el->getState(), PlayElState::Finished);
    tick(210);
    EXPECT_EQ(el->getState(), PlayElState::Finished);
}

TEST_F(LtpFixture, AReleaseBeforeTheStartFinishesAtOnce)
{
    LtpPlayEl<unsigned char>* el = add(low, 1, levelLkel(100), lookAt(0, 50, 100));
    EXPECT_EQ(tick(50), 0);
    // While the element still waits for its start, a release with false as last argument is turned
    // down; with true it finishes without needing a refresh.
    EXPECT_FALSE(el->release(param, 60, 100, false));
    EXPECT_TRUE(el->release(param, 60, 100, true));
    EXPECT_EQ(el->getState(), PlayElState::Finished);

    // A played element whose release starts later than now.
    LtpPlayEl<unsigned char>* played = add(high, 1, levelLkel(100), lookAt(0, 0));
    EXPECT_EQ(tick(100), 100);
    // The release is set for 200 but the clock stays at 100: the next refresh finishes the element
    // instead of holding it until then.
    EXPECT_TRUE(played->release(param, 200, 100, false));
    tick(100);
    EXPECT_EQ(played->getState(), PlayElState::Finished);
}

TEST_F(LtpFixture, AReleaseHoldsWhileANewerElementOfThePlaybackWaits)
{
    LtpPlayEl<unsigned char>* old = add(low, 1, levelLkel(100), lookAt(0, 0));
    EXPECT_EQ(tick(0), 100);
    // The newer element has no fade, so at 100 + 100 = 200 the output steps straight from 100 to
    // 200.
    add(low, 2, levelLkel(200), lookAt(100, 0, 100));
    EXPECT_TRUE(old->release(param, 100, 50, false));
    // The release fade would be over at 150; the value holds until 200.
    EXPECT_EQ(ticks({100, 150, 199, 200}), (std::vector<std::uint16_t>{100, 100, 100, 200}));
    EXPECT_EQ(old->getState(), PlayElState::Releasing);
}

TEST_F(LtpFixture, AReleaseWithoutWaitingFadesToTheValueBelow)
{
    add(low, 1, levelLkel(40), lookAt(0, 0));
    LtpPlayEl<unsigned char>* top = add(high, 1, levelLkel(200), lookAt(0, 0));
    EXPECT_EQ(tick(0), 200);
    EXPECT_TRUE(top->release(param, 10, 100, false));
    // With no newer element waiting in its playback, the release runs at once towards the lower
    // 40: halfway, at 60, it is 200 - 160 / 2 = 120.
    EXPECT_EQ(ticks({10, 60, 110, 120}), (std::vector<std::uint16_t>{200, 120, 40, 40}));
    EXPECT_EQ(top->getState(), PlayElState::Finished);
}

TEST_F(LtpFixture, LiveValuesFadeWithoutEffect)
{
    auto el = std::make_unique<LtpPlayEl<unsigned short>>(low, 0xFFFFFFFFu, &low.getFxTimer());
    PlayParam p16(5, element, &definition16, 0, 0);
    // A live value is initialised from a plain number instead of an Lkel, so it has no effect and
    // takes the default path. Halfway through its fade from 0 it stands at 30000.
    el->initialise(p16, 60000, 0, 100, 0, IntensityChange::None, nullptr);
    EXPECT_EQ(el->getDepth(), 0);
    EXPECT_TRUE(el->hasFlag(PlayEl::DefaultPath));
    std::unique_ptr<PlayEl> owned(std::move(el));
    p16.addPlayEl(owned, false);
    // tick() refreshes only the fixture's own parameter, so the clock and p16 are stepped here by
    // hand.
    low.setNow(50);
    p16.refresh(element);
    EXPECT_EQ(p16.getOutput(), 30000);
}

TEST_F(LtpFixture, EachWidthHasItsOwnPool)
{
    // Counts are compared with a baseline because the pools are shared by the whole test program.
    // One element of each width raises each count by one, not two, and leaving the scope gives the
    // block back.
    const std::size_t before8 = LtpPlayEl<unsigned char>::blocksInUse();
    const std::size_t before16 = LtpPlayEl<unsigned short>::blocksInUse();
    {
        auto a = std::make_unique<LtpPlayEl<unsigned char>>(low, 1, &low.getFxTimer());
        auto b = std::make_unique<LtpPlayEl<unsigned short>>(low, 1, &low.getFxTimer());
        EXPECT_EQ(LtpPlayEl<unsigned char>::blocksInUse(), before8 + 1);
        EXPECT_EQ(LtpPlayEl<unsigned short>::blocksInUse(), before16 + 1);
    }
    EXPECT_EQ(LtpPlayEl<unsigned char>::blocksInUse(), before8);
}

} // namespace LtpPlayElTestFile
