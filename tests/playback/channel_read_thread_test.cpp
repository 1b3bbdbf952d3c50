// Channel values read from a thread of their own, as IO-module scripts read
// them from the runtime thread, while the engine thread ticks a running
// timeline whose fade rewrites the patched channel every tick. Run under the
// thread sanitizer, which reports a channel written by the tick and read
// without anything ordering the two threads.

#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/cuelist.h"
#include "model/programming/look.h"
#include "playback/playback_api.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace FixturePlayTest {
namespace ChannelReadThreadTestFile {
namespace {

constexpr std::uint64_t Passes = 24;
constexpr Archive::ObjectId CuelistId = 1;
constexpr Archive::ObjectId UniverseId = 1;
constexpr std::int32_t FadeCentiseconds = 500;

// Fixture 5 with intensity on the first channel, patched to channels 0-1 of
// the Art-Net universe 1 of controller 3; cuelist 1 fades it from 0 to full
// over five seconds in its first cue, its second cue lies far ahead.
class ChannelReadThread : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 2}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(1, element);
        const std::uint32_t elementId = addFixture(5, 1).at(0);
        Archive::EditContext edit;
        Archive::ObjectId controllerId = 3;
        Archive::addObject(Controller::_getArrayId(), controllerId,
                           Archive::PointerBase(std::make_shared<Controller>()));
        auto universe = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::ArtNet, 1));
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.startChannel = 0;
        record.channelCount = 2;
        universe->addPatchRecord(record);
        Archive::ObjectId universeId = UniverseId;
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        Lkel fade;
        fade.setElementId(static_cast<std::uint16_t>(elementId));
        fade.setParameterId(FunctionIntensity);
        fade.setType(LKEL_VALUE);
        fade.setValue(255);
        fade.setFadeTime(FadeCentiseconds);
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->cues[0].look.addElement(fade);
        cuelist->insertCueAt(1, 10000000);
        Archive::ObjectId cuelistId = CuelistId;
        Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist));
        edit.commit();
    }
};

TEST_F(ChannelReadThread, ChannelsReadFromAnotherThreadFollowTheFadeOfTheTickingEngine)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    PlaybackAPI::startTimeline(engine, CuelistId, engine.getEngineTime()); // at once: no thread yet
    runTo(engine, 1);
    // The reader reads on while the engine thread makes its passes one by
    // one, and once more after the last, when the thread holds.
    std::atomic<int> reads{0};
    std::atomic<bool> last{false};
    bool found = true;
    std::vector<std::uint8_t> seen;
    std::thread worker([&] {
        for (bool done = false; !done; ++reads) {
            done = last.load();
            std::uint8_t value = 0;
            found = PlaybackAPI::getUniverseChannelValue(engine, UniverseId, 0, value) && found;
            seen.push_back(value);
            std::this_thread::yield();
        }
    });
    while (reads.load() == 0)
        std::this_thread::yield();
    for (std::uint64_t pass = 2; pass <= 1 + Passes; ++pass)
        runTo(engine, pass);
    last = true;
    worker.join();
    EXPECT_TRUE(found);

    // The fade rises pass by pass, and what was read rose with it; the last
    // read, made while the thread held, is what that last pass left.
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        ASSERT_GE(seen[i], seen[i - 1]) << "read " << i;
    std::uint8_t settled = 0;
    ASSERT_TRUE(PlaybackAPI::getUniverseChannelValue(engine, UniverseId, 0, settled));
    EXPECT_EQ(settled, seen.back());
    EXPECT_GT(settled, seen.front());
    EXPECT_LT(settled, 255); // five seconds of fade, of which the passes played 1.4
    finish(engine);
}

} // namespace
} // namespace ChannelReadThreadTestFile
} // namespace FixturePlayTest
