/*
 * Checks how one parameter's stack of playback elements is ordered and trimmed, and what a refresh
 * then makes of it. Elements enter through addPlayEl, are sorted by priority and key against the
 * current element, and are released or erased by playback; refresh turns the result into an output
 * and reports changes through the engine's hook. The first fixture looks at the stack alone and
 * compares element addresses, top first. The second builds its own parameters and calls refresh by
 * hand, so nothing depends on a running engine loop. A hook report stays pending until
 * clearNotified, which stands for the display's read, and several tests depend on that order.
 */
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/group_fader.h"
#include "playback/hue_table_play_param.h"
#include "playback/intensity_play_param.h"
#include "playback/play_fix_element.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlayParamTestFile {

// Writes the priority straight into the settings, so a test can have a playback of a given rank
// with no project object behind it.
class Playback : public PlaybackBase
{
public:
    Playback(PlaybackEngine& engine, std::int16_t priority) : PlaybackBase(engine) { m_settings.priority = priority; }
};

// Builds a definition with one proportional range over the full width. Types from 2 up get 0 to
// 65535 and those below get 0 to 255, which is the width that inversion and clamping work against
// later.
Parameter makeDefinition(std::uint32_t type, std::uint16_t home, bool dimmable = false)
{
    Parameter p;
    p.type = type;
    p.defaultValue = home;
    p.crossfade = 1;
    p.followsVirtualIntensity = dimmable;
    p.ranges = {{0, static_cast<std::uint16_t>(type >= 2 ? 65535 : 255), "", ParamRange::Proportional}};
    return p;
}

// Adds an element and destroys what it superseded.
void add(PlayParamBase& param, std::unique_ptr<PlayEl> el, bool samePlayback = false)
{
    // addPlayEl takes the pointer by reference and can leave the replaced element in it. As el is
    // a by-value parameter, that element dies when this helper returns, so raw pointers to a
    // replaced element must not be dereferenced afterwards.
    param.addPlayEl(el, samePlayback);
}

class StackFixture : public ::testing::Test
{
protected:
    // Returns bare addresses from the top of the stack down, so tests compare identity and not the
    // values of the elements.
    std::vector<const PlayEl*> order() const
    {
        std::vector<const PlayEl*> result;
        for (const auto& el : param.getStack())
            result.push_back(el.get());
        return result;
    }
    // The stack owns the element; the returned pointer is just an observer and is valid until the
    // element is replaced or erased. The Played flag is set before the add because the insertion
    // rules look at elements already in the stack.
    ValuePlayEl* make(Playback& playback, std::uint32_t key, bool played = false)
    {
        auto el = std::make_unique<ValuePlayEl>(playback, key, 1);
        if (played)
            el->setFlag(PlayEl::Played);
        ValuePlayEl* raw = el.get();
        add(param, std::move(el));
        return raw;
    }

    // Declaration order matters here: the element and the playbacks are built from the engine, and
    // param takes the address of definition, so both must exist first.
    PlaybackEngine engine;
    Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    PlayFixElement element{engine, 1};
    PlayParam param{0, element, &definition, 0, 0};
    Playback low{engine, 1};
    Playback mid{engine, 5};
    Playback high{engine, 9};
};

TEST_F(StackFixture, OrdersByPriorityNewestFirstAmongEquals)
{
    // The priorities are 5, 9 and 1, so b lands above a and c below it. The later d also has 5 but
    // belongs to another playback, so it goes directly above a without any key rule taking part.
    ValuePlayEl* a = make(mid, 1);
    ValuePlayEl* b = make(high, 1);
    ValuePlayEl* c = make(low, 1);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{b, a, c}));
    Playback otherMid(engine, 5);
    ValuePlayEl* d = make(otherMid, 1);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{b, d, a, c}));
}

TEST_F(StackFixture, TheLowestPriorityAppendsWithoutCleanUp)
{
    ValuePlayEl* a = make(high, 1);
    // A finished element is not removed when another is appended at the bottom, so a still heads
    // the stack although it has nothing left to play.
    a->setState(PlayElState::Finished);
    ValuePlayEl* b = make(low, 1);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{a, b}));
}

TEST_F(StackFixture, ASameKeyElementAboveCurrentThatPlayedStaysBeside)
{
    ValuePlayEl* old = make(mid, 7, true);
    // Being current and having played is what keeps the old element: the new one with key 7 goes
    // on top and does not take its place.
    param.setCurrent(old);
    ValuePlayEl* fresh = make(mid, 7);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{fresh, old}));
}

TEST_F(StackFixture, ASameKeyElementBelowCurrentIsReplaced)
{
    ValuePlayEl* top = make(high, 1, true);
    ValuePlayEl* old = make(mid, 7, true);
    // With top as current, the old element with key 7 lies below it, so this time the same key
    // means replacement even though the old one has played.
    param.setCurrent(top);
    // Calls addPlayEl directly because the add helper would destroy the replaced element before
    // its address could be compared.
    std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(mid, 7, 2);
    const PlayEl* fresh = el.get();
    param.addPlayEl(el, false);
    ASSERT_EQ(el.get(), old); // handed back to the caller
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{top, fresh}));
}

TEST_F(StackFixture, KeyLowDescendsWithinAPlaybackAndKeyHigh)
{
    // The keys arrive as 5, 9, 7 and end as 9, 7, 5, so within one playback the key decides the
    // position and not the age.
    ValuePlayEl* k5 = make(mid, 5, true);
    ValuePlayEl* k9 = make(mid, 9, true);
    param.setCurrent(k5);
    ValuePlayEl* k7 = make(mid, 7);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{k9, k7, k5}));
}

TEST_F(StackFixture, AFourthTransparentElementOfTheSameKeyIsErased)
{
    // Holds addresses for comparison only. The first one dangles once the fifth add has erased its
    // element, so it is left out of the expected order.
    std::vector<const PlayEl*> added;
    for (int i = 0; i < 5; ++i) {
        auto el = std::make_unique<ValuePlayEl>(mid, 3, 1, true);
        el->setFlag(PlayEl::Played);
        added.push_back(el.get());
        add(param, std::move(el));
    }
    // Each new one goes on top; below the fifth, the fourth transparent one
    // (the first added) is gone.
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{added[4], added[3], added[2], added[1]}));
}

TEST_F(StackFixture, ReleasePlaybackReleasesTheTopAndErasesTheLower)
{
    ValuePlayEl* top = make(mid, 9, true);
    make(mid, 5, true);
    param.setCurrent(top);
    param.releasePlayback(&mid, 100, 50);
    // The element with key 5 is gone at once, while the played top stays to fade out. The
    // assertion also guards the index 0 used next.
    ASSERT_EQ(param.getStack().size(), 1u);
    EXPECT_EQ(param.getStack()[0].get(), top);
    EXPECT_EQ(top->getState(), PlayElState::Releasing);
}

TEST_F(StackFixture, ReleaseOfAnUnplayedTopLeavesItFinished)
{
    // Without the Played flag there is nothing to fade, so the release skips Releasing. The
    // element still stays in the stack; a release does not erase the top.
    ValuePlayEl* top = make(mid, 9);
    param.releasePlaybackKey(&mid, 100, 9, 50);
    ASSERT_EQ(param.getStack().size(), 1u);
    EXPECT_EQ(top->getState(), PlayElState::Finished);
}

TEST_F(StackFixture, ReorderAfterAPriorityRiseGoesAheadOfEquals)
{
    ValuePlayEl* h = make(high, 1);
    ValuePlayEl* m = make(mid, 1);
    ValuePlayEl* l = make(low, 1);
    low.setFlags(0);
    // Raise low to high's priority: it moves above high.
    static_cast<PlaybackBase&>(low).setPriority(9);
    // Places the elements by the playback's new priority. At 9 against 9 the moved element goes
    // above h, the same rule that a newly added equal follows.
    param.reorderPlayback(&low);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{l, h, m}));
}

TEST_F(StackFixture, RemovePlaybackErasesAllItsElements)
{
    // The two elements of mid have different keys, so their removal shows that the match is by
    // playback alone.
    make(mid, 1);
    ValuePlayEl* other = make(high, 1);
    make(mid, 2);
    param.removePlayback(&mid);
    EXPECT_EQ(order(), (std::vector<const PlayEl*>{other}));
    EXPECT_FALSE(param.hasPlayback(&mid));
}

// ---- refresh ----

std::vector<std::pair<std::int32_t, std::uint32_t>> g_reports;

// The context must point to the int counter that the test installed; the pairs in g_reports keep
// the element and function of the calls in order.
void recordReport(std::int32_t element, std::uint32_t function, void* context)
{
    g_reports.emplace_back(element, function);
    ++*static_cast<int*>(context);
}

class RefreshFixture : public ::testing::Test
{
protected:
    void SetUp() override { g_reports.clear(); }
    // The hook's context is a local of the test body and is gone by now, while the engine lives on
    // as a member. Removing the hook keeps it from being called with a dead address.
    void TearDown() override { engine.getParameterChangeHook().remove(); }

    PlaybackEngine engine;
    PlayFixElement element{engine, 12};
    Playback playback{engine, 5};
};

TEST_F(RefreshFixture, AnEmptyStackOutputsTheHomeValue)
{
    struct Case
    {
        std::uint32_t type;
        std::uint16_t home;
        std::uint8_t invert;
        std::uint16_t expected;
    };
    // An inverted output is mirrored within the width of its type: 255 - 0 gives 255, and 65535 -
    // 1000 gives 64535.
    const Case cases[] = {
        {Parameter::Ltp8Bit, 100, 0, 100},
        {Parameter::Ltp8Bit, 0, 1, 255},
        {Parameter::Ltp16Bit, 0, 1, 65535},
        {Parameter::Ltp16Bit, 1000, 1, 64535},
    };
    for (const Case& c : cases) {
        // The parameter keeps a pointer to its definition, so the definition is declared first and
        // outlives it within the pass.
        const Parameter definition = makeDefinition(c.type, c.home);
        PlayParam param(8, element, &definition, 0, c.invert);
        param.refresh(element);
        EXPECT_EQ(param.getOutput(), c.expected) << c.type << " " << c.home;
    }
}

TEST_F(RefreshFixture, ADimmableHomeValueGoesThroughTheVirtualIntensity)
{
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 200, true);
    PlayParam param(4, element, &definition, 0, 0);
    // Full is 0x10000, so 0x8000 halves 200 to 100. With the subtractive flag the missing half is
    // added as filter instead: 255 x 0.5 rounds to 128, on top of the 100.
    element.setVirtualIntensity(0x8000);
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 100);
    element.setFlags(PlayFixElement::SubtractiveDim);
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 100 + 128); // the dark half filled towards full
}

TEST_F(RefreshFixture, EffectOffsetsClampInsteadOfWrapping)
{
    // An element that sets 50 and adds an offset.
    class OffsetEl : public ValuePlayEl
    {
    public:
        OffsetEl(PlaybackBase& pb, std::int32_t offset) : ValuePlayEl(pb, 1, 50), m_offset(offset) {}
        // Puts the offset into the parameter during the refresh and then lets the base class
        // supply its 50, so the parameter has to combine the two itself.
        bool refreshNormal(PlayParamBase& base) override
        {
            static_cast<PlayParam&>(base).addFxOffset(m_offset);
            return ValuePlayEl::refreshNormal(base);
        }
        std::int32_t m_offset;
    };
    // 50 - 80 is -30 and clamps to 0, while 50 + 300 clamps to 255. Inverted, the clamped 0
    // becomes 255, and 50 + 10 = 60 becomes 255 - 60 = 195.
    for (const auto& [offset, invert, expected] :
         std::vector<std::tuple<std::int32_t, std::uint8_t, std::uint16_t>>{
             {-80, 0, 0}, {300, 0, 255}, {-80, 1, 255}, {10, 1, 195}}) {
        const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
        PlayParam param(8, element, &definition, 0, invert);
        std::unique_ptr<PlayEl> el = std::make_unique<OffsetEl>(playback, offset);
        param.addPlayEl(el, false);
        param.refresh(element);
        EXPECT_EQ(param.getOutput(), expected) << offset << " invert " << int(invert);
    }
}

TEST_F(RefreshFixture, RecordedDmxPassesUnchanged)
{
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0, true);
    PlayParam param(4, element, &definition, 0, 1);
    // A quarter of intensity and the inversion are both set so that either would show: dimming
    // would give about 19 and mirroring 178, where 77 is expected.
    element.setVirtualIntensity(0x4000);
    auto el = std::make_unique<ValuePlayEl>(playback, 1, 77);
    el->setRecorded();
    std::unique_ptr<PlayEl> owned = std::move(el);
    param.addPlayEl(owned, false);
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 77);
}

TEST_F(RefreshFixture, TheHookHearsOfEachChangeOnceUntilTheDisplayReadIt)
{
    int calls = 0;
    engine.getParameterChangeHook().install(&recordReport, &calls);
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    PlayParam param(8, element, &definition, 0, 0);
    EXPECT_EQ(calls, 1); // made while the hook is installed
    // Stands for the display's read. Without it the report from the construction would still be
    // pending and would hide later changes.
    param.clearNotified();
    param.refresh(element);
    EXPECT_EQ(calls, 1); // nothing changed

    std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(playback, 1, 90);
    param.addPlayEl(el, false);
    param.refresh(element);
    EXPECT_EQ(calls, 2);
    // The report carries the element number 12 and the function 8 that the two constructors were
    // given.
    EXPECT_EQ(g_reports.back(), std::make_pair(12, 8u));
    // A second change before the display read the first: no call.
    param.removePlayback(&playback);
    param.refresh(element);
    EXPECT_EQ(calls, 2);
    param.clearNotified();
    // setDirty forces a report although the output stays at 0, so the third call needs no new
    // value, just a cleared notice.
    param.setDirty();
    param.refresh(element);
    EXPECT_EQ(calls, 3);

    engine.getParameterChangeHook().remove();
    param.clearNotified();
    param.setDirty();
    param.refresh(element);
    EXPECT_EQ(calls, 3);
}

// The display runs on its own thread: it may read the value while the
// engine is still telling it of the change. A read at that moment counts,
// and the next change is told again.
struct ReadingDisplay
{
    PlayParam* param = nullptr;
    int calls = 0;
};

void readAtOnce(std::int32_t, std::uint32_t, void* context)
{
    auto* display = static_cast<ReadingDisplay*>(context);
    ++display->calls;
    // The constructor already reports, before the test can store the parameter's address, so the
    // pointer is still null in that first call.
    if (display->param)
        display->param->clearNotified();
}

TEST_F(RefreshFixture, AReadWhileTheChangeIsToldLetsTheNextChangeBeTold)
{
    ReadingDisplay display;
    engine.getParameterChangeHook().install(&readAtOnce, &display);
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    PlayParam param(8, element, &definition, 0, 0);
    display.param = &param;
    param.clearNotified();
    EXPECT_EQ(display.calls, 1); // made while the hook is installed

    std::unique_ptr<PlayEl> bright = std::make_unique<ValuePlayEl>(playback, 1, 255);
    param.addPlayEl(bright, false);
    param.refresh(element);
    EXPECT_EQ(display.calls, 2);
    // The clear made inside the callback has to survive the refresh. If the pending mark were set
    // after the hook call, it would overwrite that read, and the change back to 0 below would go
    // untold.
    EXPECT_FALSE(param.isNotified());
    param.removePlayback(&playback);
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 0);
    EXPECT_EQ(display.calls, 3); // the change back to dark is told too
}

TEST_F(RefreshFixture, AnOwnerChangeIsReportedEvenWithTheSameValue)
{
    int calls = 0;
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 90);
    PlayParam param(8, element, &definition, 0, 0);
    // Installed after the construction, so the count starts at 0 and the report made there is not
    // part of it.
    engine.getParameterChangeHook().install(&recordReport, &calls);
    param.refresh(element);
    EXPECT_EQ(calls, 0);
    std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(playback, 1, 90);
    param.addPlayEl(el, false);
    // The output is 90 before and after; what changes is that a playback supplies it now and no
    // longer the home value.
    param.refresh(element);
    EXPECT_EQ(param.getOutput(), 90);
    EXPECT_EQ(calls, 1);
}

TEST_F(RefreshFixture, ADimmableCyanAtHomeZeroStartsDark)
{
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0, true);
    PlayParam cyan(1, element, &definition, 0, 0);
    // Read without a refresh, so the 255 comes from the constructor. Full cyan is the dark end of
    // a subtractive colour, so a dimmable one does not start by letting light through.
    EXPECT_EQ(cyan.getLastOutput(), 255);
}

TEST_F(RefreshFixture, AFifthFadeRegistrationIsDropped)
{
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    PlayParam param(8, element, &definition, 0, 0);
    // This element is registered but never put in the stack. Registering the same one repeatedly
    // counts each time, up to the limit of 4.
    ValuePlayEl el(playback, 1, 1);
    for (int i = 0; i < 5; ++i)
        param.registerFade(&el);
    EXPECT_EQ(param.getFadingCount(), 4);
}

TEST_F(RefreshFixture, VirtualRgbWeighsTheColourByLuminance)
{
    const Parameter intensityDefinition = makeDefinition(Parameter::Ltp8Bit, 255);
    const Parameter colourDefinition = makeDefinition(Parameter::Ltp8Bit, 0);
    element.setFlags(PlayFixElement::VirtualRgb);
    element.addParam(std::make_unique<IntensityPlayParam>(0, element, &intensityDefinition, 0));
    auto cyan = std::make_unique<PlayParam>(1, element, &colourDefinition, 0, 0);
    auto magenta = std::make_unique<PlayParam>(2, element, &colourDefinition, 0, 0);
    auto yellow = std::make_unique<PlayParam>(3, element, &colourDefinition, 0, 0);
    // Pure green: no magenta, full cyan and yellow.
    std::unique_ptr<PlayEl> c = std::make_unique<ValuePlayEl>(playback, 1, 255);
    cyan->addPlayEl(c, false);
    std::unique_ptr<PlayEl> y = std::make_unique<ValuePlayEl>(playback, 1, 255);
    yellow->addPlayEl(y, false);
    // The values were added beforehand because these moves leave the local pointers null.
    element.addParam(std::move(cyan));
    element.addParam(std::move(magenta));
    element.addParam(std::move(yellow));
    element.refresh();
    // 255 x 38470 / 65536 = 149.7
    EXPECT_EQ(element.getParam(0)->getOutput(), 150);
}

TEST_F(RefreshFixture, IntensityFollowsMastersAndFeedsTheVirtualIntensity)
{
    Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    definition.isVirtual = true;
    IntensityPlayParam intensity(0, element, &definition, 0);
    std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(playback, 1, 255);
    intensity.addPlayEl(el, false);
    GroupFader half;
    // 255 at half gives 127.5, which rounds to 128. The virtual intensity is then 128 x 257 + 1 =
    // 32897; the same formula takes 255 to exactly 0x10000, the full value expected once the
    // master is gone.
    half.current = 0x8000;
    element.addMaster(&half);
    intensity.refresh(element);
    EXPECT_EQ(intensity.getOutput(), 128);
    EXPECT_EQ(element.getVirtualIntensity(), 128 * 257 + 1);
    EXPECT_EQ(half.elementCount, 1);
    // The element outlives the local fader, so clearing the masters also keeps it from holding a
    // dead address.
    element.clearMasters();
    EXPECT_EQ(half.elementCount, 0);
    intensity.refresh(element);
    EXPECT_EQ(element.getVirtualIntensity(), 0x10000);
}

TEST_F(RefreshFixture, AHueTableEmitterShowsTheStackOnlyUnderAFullDepthLevel)
{
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    element.setHueTableLevel(5, 40);
    // With 40 in the hue table and 200 in the stack, the output tells which source won. A depth of
    // 255 shows the stack, while 128 and -1 leave the table's 40.
    for (const auto& [depth, expected] : std::vector<std::pair<std::int32_t, std::uint16_t>>{
             {255, 200}, {128, 40}, {-1, 40}}) {
        HueTablePlayParam amber(5, element, &definition, 0);
        amber.refresh(element);
        EXPECT_EQ(amber.getOutput(), 40);
        auto el = std::make_unique<ValuePlayEl>(playback, 1, 200);
        el->setLtpDepth(depth);
        std::unique_ptr<PlayEl> owned = std::move(el);
        amber.addPlayEl(owned, false);
        amber.refresh(element);
        EXPECT_EQ(amber.getOutput(), expected) << "depth " << depth;
        // Released from the stack, the table takes over again.
        amber.removePlayback(&playback);
        amber.refresh(element);
        EXPECT_EQ(amber.getOutput(), 40);
    }
}

TEST_F(RefreshFixture, EitherTheEmittersOrTheSubtractiveColourAreReported)
{
    int calls = 0;
    const Parameter definition = makeDefinition(Parameter::Ltp8Bit, 0);
    element.addParam(std::make_unique<PlayParam>(1, element, &definition, 0, 0));
    element.addParam(std::make_unique<HueTablePlayParam>(5, element, &definition, 0));
    engine.getParameterChangeHook().install(&recordReport, &calls);
    element.refresh();
    // getParam finds by function number and not by position: 5 is the emitter here although it was
    // added second. No table level was set in this test, and the subtractive colour is the one
    // reported.
    EXPECT_FALSE(element.getParam(5)->isReported());
    EXPECT_TRUE(element.getParam(1)->isReported());
}

} // namespace PlayParamTestFile
