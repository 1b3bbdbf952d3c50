// The creation primitives and capacity checks of the creating commands, on a
// project activated by the real engine: a new timeline always has its cue
// list and the running builder takes it up; scenes and static scenes fit
// their arrays; the eDMX limit of 20 and the touch-device limit of 32 refuse
// with their texts; the universe kinds that are never created by count are
// refused without a word.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/creation_operations.h"
#include "model/output/universe.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/touch_station.h"
#include "operations/capacity_guard.h"
#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CreationOperationsTestFile {

using namespace VeskoOperations;

// Drives the creating functions and capacity checks against a live project and reads back what
// they stored or what they told the user. The fixture's helpers fill the archive through edit(),
// so a test can bring an array or a project-wide limit to a known distance from full. A check is
// then asked for a count at that distance and for one beyond it, inside shownBy, which hands back
// the messages shown during the call. Filling has to come first, because the checks measure
// against what is already there.
class CreationOperations : public AppTest::ActivatedProject
{
protected:
    // Universes of the kind, numbered on from `first`.
    void addUniverses(OutputProtocol kind, std::uint32_t count, std::uint32_t first = 0)
    {
        // With `first` 100 and `count` 1 the one universe gets address 100. A second call for the
        // same kind needs a `first` past the earlier range, or the addresses repeat.
        edit([&] {
            for (std::uint32_t n = 0; n < count; ++n) {
                auto universe = std::make_shared<Universe>(0, Universe::Address(kind, first + n, 0));
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
                // The universe goes to the usage tracker as well as into the archive, which
                // fillUntilFree does not do.
                UsageTracker::addUniverse(*universe);
            }
        });
    }
    // Plain objects until the array has `free` ids left.
    template <class T>
    void fillUntilFree(std::uint64_t free)
    {
        // The free count is the committed one: counted before the transaction.
        const std::uint64_t now = TarnelOperations::freeCapacity(T::_getArrayId());
        // Adds `now - free` objects: with 10 ids free and 3 wanted, n runs from 3 to 9 and seven
        // are made. If fewer than `free` are left to begin with, the loop adds nothing and the
        // assertion below fails.
        edit([&] {
            for (std::uint64_t n = free; n < now; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::make_shared<T>()));
            }
        });
        // A failed ASSERT here leaves only this helper, not the test that called it; the test is
        // marked as failed but runs on.
        ASSERT_EQ(TarnelOperations::freeCapacity(T::_getArrayId()), free);
    }
};

TEST_F(CreationOperations, ANewTimelineComesWithItsCueListUnderTheSameIdAndTheBuilderTakesItUp)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    // Both timelines are made in one edit, so the second has to get its own number while the first
    // is still part of the same transaction.
    edit([&] {
        first = createTimeline();
        second = createTimeline();
    });
    for (const std::uint32_t id : {first, second}) {
        const auto timeline = Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(id));
        ASSERT_TRUE(timeline);
        EXPECT_TRUE(Archive::findObject<Cuelist>(static_cast<Archive::ObjectId>(id))) << id;
    }
    // Numbered from the timeline pool, one after the other.
    EXPECT_EQ(Archive::findObject<Timeline>(second)->userObjectId.userNumber,
              Archive::findObject<Timeline>(first)->userObjectId.userNumber + 1);
    // The operations are keyed by timeline id. Queued work may still be under way when
    // queueOperations returns, so the wait must come before the pending count is read.
    TimelineBuilder::Operations operations;
    addTimeKey(operations[first], 0);
    TimelineBuilder::queueOperations(operations);
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

TEST_F(CreationOperations, PrimitivesGiveTheDocumentedDefaults)
{
    std::uint32_t scene = 0;
    std::uint32_t numbered = 0;
    // Only the ids leave the edit; the objects are looked up again afterwards, so the expectations
    // read what the archive kept. createScene returns the scene itself, newStaticScene just the
    // id.
    edit([&] {
        scene = static_cast<std::uint32_t>(createScene()->getObjectId());
        numbered = newStaticScene(250);
    });
    const auto made = Archive::findObject<Scene>(scene);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getType(), Scene::NoType);
    // A scene made this way has user number 0, while the static scene below must come with a
    // number of its own.
    EXPECT_EQ(made->getUserNumber(), 0u);
    EXPECT_TRUE(made->getUserName().isEmpty());
    EXPECT_EQ(made->getLocation().spaceId, 0xFFFFFFFFu);
    EXPECT_EQ(made->getLocation().position, QPointF(0, 0));
    EXPECT_EQ(made->getContentId(), Scene::NoContent);
    EXPECT_TRUE(made->isVisible());
    const auto staticScene = Archive::findObject<StaticScene>(numbered);
    ASSERT_TRUE(staticScene);
    // The argument of newStaticScene comes back as the fade time of the look.
    EXPECT_EQ(staticScene->getLook().getFadeTime(), 250);
    EXPECT_NE(staticScene->getUserNumber(), 0u);
}

// Each check passes for exactly the free count and refuses one more with the
// array's own texts.
TEST_F(CreationOperations, SceneAndStaticSceneChecksPassUpToTheFreeCountAndRefuseBeyond)
{
    // The two arrays get different free counts on purpose: a static scene check that looked at the
    // scene array would let 3 through, and a scene check that looked at the static scene array
    // would refuse 3.
    fillUntilFree<Scene>(3);
    fillUntilFree<StaticScene>(2);
    struct Case
    {
        // Used for the expected texts and the failure output. The check itself is not given it, so
        // matching texts show that it consulted the right array.
        std::uint32_t array;
        bool (*check)(OperationMessages&, std::uint64_t);
        std::uint64_t free;
    };
    for (const Case& c : {Case{48, &checkSceneCapacity, 3}, Case{6, &checkStaticSceneCapacity, 2}}) {
        EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(c.check(messages, c.free)); }).empty()) << c.array;
        const auto shown = shownBy([&] { EXPECT_FALSE(c.check(messages, c.free + 1)); });
        ASSERT_EQ(shown.size(), 1u) << c.array;
        // For scenes, 4 are asked for with 3 free: the shortage text takes the 4 and the remaining
        // text the 3.
        EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(c.array, c.free + 1));
        EXPECT_EQ(shown[0].detail, TextUtils::capacityRemainingText(c.array, c.free));
    }
}

TEST_F(CreationOperations, TheEdmxLimitCountsArtNetKinetAndSacnAcrossTheProject)
{
    // 7 + 7 + 5 makes 19 eDMX outputs; the 4 DMX universes must not raise the count.
    addUniverses(OutputProtocol::ArtNet, 7);
    addUniverses(OutputProtocol::Sacn, 7);
    addUniverses(OutputProtocol::Kinet, 5);
    addUniverses(OutputProtocol::Dmx, 4);
    EXPECT_EQ(countEdmxOutputs(), 19u);
    // A check creates nothing, so the count stays at 19 between these calls: one more reaches 20
    // and passes, two would make 21 and are refused.
    EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(checkUniverseCapacity(messages, OutputProtocol::Kinet, 1)); }).empty());
    auto shown = shownBy([&] { EXPECT_FALSE(checkUniverseCapacity(messages, OutputProtocol::Kinet, 2)); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("There is insufficient capacity to create these outputs."));
    EXPECT_EQ(shown[0].detail, QStringLiteral("You can only create 1 more eDMX output(s) in this project."));

    // The twentieth output. It starts at 100 to stay clear of the sACN addresses 0 to 6 added
    // above. With no room left, the detail text changes from the remaining number to the limit
    // itself.
    addUniverses(OutputProtocol::Sacn, 1, 100);
    for (const OutputProtocol kind : {OutputProtocol::ArtNet, OutputProtocol::Kinet, OutputProtocol::Sacn}) {
        shown = shownBy([&] { EXPECT_FALSE(checkUniverseCapacity(messages, kind, 1)); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(
            shown[0].detail,
            QStringLiteral("You have already added the maximum allowed number (20) of eDMX outputs in this project."));
    }
    // DMX, DALI and Brevlox universes never consult the eDMX limit.
    for (const OutputProtocol kind : {OutputProtocol::Dmx, OutputProtocol::Dali, OutputProtocol::CorvaneBrevlox})
        EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(checkUniverseCapacity(messages, kind, 5)); }).empty());
    // A list of addresses counts only its eDMX entries against the limit.
    const std::vector<Universe::Address> dmxOnly{{OutputProtocol::Dmx, 9}, {OutputProtocol::Dvi, 3}};
    // Passes with the limit already used up. DVI is accepted in a list of addresses, although
    // asking for it by count is refused.
    EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(checkUniverseAddressCapacity(messages, dmxOnly)); }).empty());
    const std::vector<Universe::Address> mixed{{OutputProtocol::Dmx, 10}, {OutputProtocol::ArtNet, 77}};
    // The single Art-Net entry is enough to refuse the whole list, with one message.
    EXPECT_EQ(shownBy([&] { EXPECT_FALSE(checkUniverseAddressCapacity(messages, mixed)); }).size(), 1u);
}

TEST_F(CreationOperations, KindsMadeByTheirDevicesAreRefusedWithoutAMessage)
{
    // A false result does not imply that the user was told anything, so a caller cannot count on a
    // message for each refusal.
    for (const OutputProtocol kind : {OutputProtocol::Wendlorn, OutputProtocol::Dvi, OutputProtocol::QvnDmx,
                                      OutputProtocol::JdzDmx, OutputProtocol::JdzSdi, OutputProtocol::None})
        EXPECT_TRUE(shownBy([&] { EXPECT_FALSE(checkUniverseCapacity(messages, kind, 1)); }).empty())
            << static_cast<int>(kind);
}

TEST_F(CreationOperations, TheUniverseArrayStillLimitsOutputsWithinTheEdmxLimit)
{
    // DMX is asked for because it skips the eDMX limit, which leaves the array's two free ids as
    // the reason for refusing three.
    fillUntilFree<Universe>(2);
    const auto shown = shownBy([&] { EXPECT_FALSE(checkUniverseCapacity(messages, OutputProtocol::Dmx, 3)); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(30, 3));
    EXPECT_EQ(shown[0].detail, TextUtils::capacityRemainingText(30, 2));
}

TEST_F(CreationOperations, ThirtyTwoTouchDevicesAreTheProjectsLimit)
{
    auto addTouchStations = [&](int count) {
        edit([&] {
            for (int n = 0; n < count; ++n) {
                auto station = std::make_shared<TouchStation>();
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Station::_getArrayId(), id, Archive::PointerBase(station));
                // Passes the station found under the id that addObject filled in, so the id must
                // be read after that call.
                UsageTracker::addStation(*Archive::findCommittedObject<TouchStation>(id));
            }
        });
    };
    addTouchStations(31);
    // Confirms that the project began without touch stations and that each one added was counted;
    // the sums below rest on it.
    ASSERT_EQ(UsageTracker::getTouchStationCount(), 31u);
    // 31 + 1 is exactly 32 and passes; 31 + 2 is 33 and is refused.
    EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(checkTouchDeviceCapacity(messages, 1)); }).empty());
    EXPECT_EQ(shownBy([&] { EXPECT_FALSE(checkTouchDeviceCapacity(messages, 2)); }).size(), 1u);
    addTouchStations(1);
    // From 32 on even one is too many. The huge count at the end would, added to 32, wrap round to
    // 31 and look as if it fitted.
    const auto shown = shownBy([&] { EXPECT_FALSE(checkTouchDeviceCapacity(messages, 1)); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Maximum number of touch devices reached."));
    EXPECT_EQ(shown[0].detail, QStringLiteral("You cannot create any more touch devices in this project."));
    // A count that would wrap is refused, not let through.
    EXPECT_FALSE(checkTouchDeviceCapacity(messages, ~std::uint64_t(0)));
}

} // namespace CreationOperationsTestFile
