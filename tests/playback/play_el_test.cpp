#include "archive/access.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/play_fix_element.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"

#include <gtest/gtest.h>

namespace PlayElTestFile {

// A playback whose current time the test sets.
class ClockedPlayback : public PlaybackBase
{
public:
    using PlaybackBase::PlaybackBase;
    void setNow(std::int32_t now) { m_position = now; }
    void setActive(bool active) { m_active = active ? 1 : 0; }
};

class PlayElFixture : public ::testing::Test
{
protected:
    PlayElFixture()
    {
        definition.type = Parameter::Ltp8Bit;
        definition.crossfade = 1;
        definition.ranges = {{0, 255, "", ParamRange::Proportional}};
    }

    PlaybackEngine engine;
    Parameter definition;
    PlayFixElement element{engine, 1};
    PlayParam param{0, element, &definition, 0, 0};
    ClockedPlayback playback{engine};
};

TEST_F(PlayElFixture, FadeZeroIsCompleteFromItsStart)
{
    ValuePlayEl el(playback, 1, 10);
    el.setFade(0, param, 100, 0, 0, 1);
    bool transparent = false;
    playback.setNow(100);
    EXPECT_EQ(el.modifyFraction(transparent), 0x10000);
    std::uint16_t out = 0;
    std::int32_t fraction = -1;
    EXPECT_FALSE(el.modify(out, fraction, 10, 200, 0));
    EXPECT_EQ(out, 200);
    EXPECT_EQ(fraction, -1);
    el.setState(PlayElState::Releasing);
    EXPECT_EQ(el.modifyFraction(transparent), 0);
    EXPECT_TRUE(el.hasFlag(PlayEl::Played));
    EXPECT_TRUE(playback.isChanged());
}

TEST_F(PlayElFixture, BeforeItsStartAFadeGivesItsStartValue)
{
    ValuePlayEl el(playback, 1, 10);
    el.setFade(0, param, 100, 50, 20, 1); // starts at 120
    playback.setNow(110);
    std::uint16_t out = 0;
    std::int32_t fraction = 7;
    EXPECT_TRUE(el.modify(out, fraction, 30, 200, 0));
    EXPECT_EQ(out, 30);
    EXPECT_EQ(fraction, 7);
    bool transparent = false;
    EXPECT_EQ(el.modifyFraction(transparent), 0);
    el.setState(PlayElState::Releasing);
    EXPECT_EQ(el.modifyFraction(transparent), 0x10000);
}

TEST_F(PlayElFixture, MidFadeFollowsThePath)
{
    ValuePlayEl el(playback, 1, 10);
    el.setFade(0, param, 0, 100, 0, 1);
    playback.setNow(25);
    std::uint16_t out = 0;
    std::int32_t fraction = 0;
    // Without a loaded path the fade is straight: a quarter of the way.
    EXPECT_TRUE(el.modify(out, fraction, 0, 200, 0));
    EXPECT_EQ(fraction, 0xC000);
    EXPECT_EQ(out, 50);
    bool transparent = false;
    EXPECT_EQ(el.modifyFraction(transparent), 0x4000);
}

TEST_F(PlayElFixture, PathZeroTakesTheParametersDefault)
{
    definition.crossfade = 5;
    ValuePlayEl el(playback, 1, 10);
    el.setFade(0, param, 0, 100, 0, 0);
    EXPECT_EQ(el.getPath(), 5u);
    EXPECT_TRUE(el.hasFlag(PlayEl::DefaultPath));
}

TEST_F(PlayElFixture, KdrPathsByFunction)
{
    struct Case
    {
        unsigned function;
        unsigned path;
        unsigned expected;
    };
    const Case cases[] = {
        {0, 12, 13}, {0, 13, 12}, {0, 8, 1},  {0, 10, 10}, {0, 14, 14}, {1, 10, 1}, {2, 11, 1},
        {3, 12, 12}, {4, 8, 8},   {8, 9, 1},  {8, 14, 1},  {5, 3, 3},   {0, 7, 7},
    };
    for (const Case& c : cases) {
        ValuePlayEl el(playback, 1, 10);
        el.setFade(c.function, param, 0, 100, 0, c.path);
        EXPECT_EQ(el.getPath(), c.expected) << "function " << c.function << " path " << c.path;
    }
}

TEST_F(PlayElFixture, ColoursChangingWithTheIntensityCrossOnPathsTwoAndThree)
{
    ValuePlayEl rising(playback, 1, 10);
    rising.setFade(1, param, 0, 100, 0, 1);
    rising.adjustPath(0, 1, &element, IntensityChange::Rising);
    EXPECT_EQ(rising.getPath(), 2u);
    ValuePlayEl falling(playback, 1, 10);
    falling.setFade(2, param, 0, 100, 0, 4);
    falling.adjustPath(0, 2, &element, IntensityChange::Falling);
    EXPECT_EQ(falling.getPath(), 3u);
    ValuePlayEl pan(playback, 1, 10);
    pan.setFade(8, param, 0, 100, 0, 4);
    pan.adjustPath(0, 8, &element, IntensityChange::Rising);
    EXPECT_EQ(pan.getPath(), 4u);
}

TEST_F(PlayElFixture, ReleaseRules)
{
    ValuePlayEl never(playback, 1, 10);
    EXPECT_FALSE(never.release(param, 0, 100, false)); // never played
    EXPECT_TRUE(never.release(param, 0, 100, true));
    EXPECT_EQ(never.getState(), PlayElState::Finished);

    ValuePlayEl played(playback, 1, 10);
    played.setFlag(PlayEl::Played);
    EXPECT_FALSE(played.release(param, 0, 0, false)); // no release time
    ASSERT_TRUE(played.release(param, 100, 50, false));
    EXPECT_EQ(played.getState(), PlayElState::Releasing);
    EXPECT_EQ(played.getStart(), 100);
    EXPECT_EQ(played.getFade(), 50);
    // A later-ending release leaves the running one; an earlier-ending one restarts it.
    EXPECT_TRUE(played.release(param, 120, 100, false));
    EXPECT_EQ(played.getStart(), 100);
    EXPECT_TRUE(played.release(param, 110, 10, false));
    EXPECT_EQ(played.getStart(), 110);
    EXPECT_EQ(played.getFade(), 10);
}

TEST_F(PlayElFixture, ElementsComeFromTheirClassPool)
{
    const std::size_t before = ValuePlayEl::blocksInUse();
    {
        std::vector<std::unique_ptr<PlayEl>> many;
        for (int i = 0; i < 100; ++i)
            many.push_back(std::make_unique<ValuePlayEl>(playback, i, 1));
        EXPECT_EQ(ValuePlayEl::blocksInUse(), before + 100);
    }
    EXPECT_EQ(ValuePlayEl::blocksInUse(), before);
}

// A project curve beyond 1.0 at one end and below 0 at the other must not
// wrap the channel value.
TEST(PlayElOvershoot, ClampsToTheChannelRange)
{
    static const Archive::ArrayInitialiser arrays[] = {
        {CrossfadePath::_getArrayId(), Archive::StorageBinary, "crossfade_path", 16},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    {
        Archive::EditContext edit;
        CrossfadePath::Curve curve;
        for (int i = 0; i < CrossfadePath::PointCount; ++i)
            curve[static_cast<std::size_t>(i)] = i < 64 ? -0x8000 : 0x18000;
        Archive::ObjectId id = 7;
        Archive::addObject(CrossfadePath::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<CrossfadePath>("Overshoot", curve)));
        edit.commit();
    }
    PlaybackEngine engine;
    engine.activateProject(-1, "/tmp", false);
    Parameter definition;
    definition.type = Parameter::Ltp16Bit;
    PlayFixElement element(engine, 1);
    PlayParam param(0, element, &definition, 0, 0);
    ClockedPlayback playback(engine);
    ValuePlayEl el(playback, 1, 10);
    el.setFade(0, param, 0, 100, 0, 7);
    std::uint16_t out = 1;
    std::int32_t fraction = 0;
    playback.setNow(10); // fraction near 1: the curve's high end, 1.5
    EXPECT_TRUE(el.modify(out, fraction, 60000, 0, 0));
    EXPECT_EQ(out, 65535);
    playback.setNow(90); // near 0: the curve's low end, -0.5
    EXPECT_TRUE(el.modify(out, fraction, 60000, 0, 0));
    EXPECT_EQ(out, 0);
    engine.unload();
    Archive::cleanupDatabase(db);
}

} // namespace PlayElTestFile
