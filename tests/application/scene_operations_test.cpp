// Scenes of each type created, copied and deleted with their content, on a
// project activated by the real engine whose timeline builder takes up every
// edit's rebuild work: static scenes with their look fade and preset-library
// place, dynamic scenes with one element on their space's row, timeline
// scenes empty; copies with new numbers, content and frame arrays; deletion
// taking the content, cue lists, frame arrays, the controllers' filtered cue
// lists, the scheduled events and the interaction references with it.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "commands/operations/creation_operations.h"
#include "commands/operations/scene_operations.h"
#include "commands/undo_data_command.h"
#include "model/core/dali_el.h"
#include "model/core/dali_fade_time.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/scheduling_event.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/frame_array.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "operations/scheduling_event_creation.h"
#include "operations/space_operations.h"
#include "project_file/test_project.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace SceneOperationsTestFile {

using namespace VeskoOperations;

// This value stands for no object in three places: as the parent id when SetUp creates its space,
// as the entry a deleted scene leaves in a lookup transform, and as the answer of
// getSceneOfTimeline for a timeline without a scene.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// What a scene command runs on its first redo; later runs replay the captured undo data.
class SceneEditCommand : public UndoDataCommand
{
public:
    // The command does not run the work itself. It hands the services to UndoDataCommand and
    // stores the callable until that base class calls edit().
    SceneEditCommand(const CommandServices& services, std::function<void(TimelineBuilder::Operations&)> work)
        : UndoDataCommand(QStringLiteral("Scene"), services)
        , m_work(std::move(work))
    {
    }

protected:
    void edit(TimelineBuilder::Operations& operations) override { m_work(operations); }

private:
    // Kept for as long as the command lives. Callables here capture test locals by reference, so
    // the undo stack holding the command must be emptied before those locals go out of scope.
    std::function<void(TimelineBuilder::Operations&)> m_work;
};

// Each test starts with one space of 400 by 300 at the origin and a location inside it. Changes to
// the project go through edit(), whose callable may take the timeline builder's operations or
// nothing, and the tests read the committed result back afterwards by id.
class SceneOperations : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        // The space can only be made once the base class has activated the project. It is created
        // without a parent, which makes it the top of the space hierarchy the ancestor test builds
        // on.
        edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), NoId); });
        location.spaceId = space;
        location.position = QPointF(40, 60);
    }

    // Ids at or above the size are dropped silently, so a test that wants a huge id in the set
    // must also pass a larger size. For example, 1000000 vanishes from a set of the default 500
    // but stays in one of 2000000. The default size is the one used for comparing with the sets
    // the operations return.
    static Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids, std::size_t size = 500)
    {
        Pellin::Bitvector set(size);
        for (const std::uint32_t id : ids)
            if (id < size)
                set.set(id);
        return set;
    }
    static Archive::ConstObjectPtr<Scene> scene(std::uint32_t id) { return Archive::findObject<Scene>(id); }
    static Archive::ConstObjectPtr<Timeline> timeline(std::uint32_t id) { return Archive::findObject<Timeline>(id); }
    // Empty both when the project has no preset template state and when that state holds no number
    // for the scene, so a test cannot tell the two apart by this result alone.
    static std::optional<std::uint16_t> presetPosition(std::uint32_t sceneId)
    {
        // The first argument is the array and the second the object id, so this reads object 18 of
        // array 0. Positions are keyed by a UUID derived from the scene id, not by the id itself.
        const Archive::ConstObjectPtr<PresetTemplateState> state(Archive::get(0, 18));
        return state ? state->getNumber(Scene::presetUuid(sceneId)) : std::nullopt;
    }
    // A colour effect as the preset library fills one.
    // A preset whose element renders into a frame array of its own.
    static TimelineEl framePreset()
    {
        // The element type matters: the copy and deletion tests need an element for which
        // Timeline::rendersIntoFrameArray is true, otherwise there would be no frame array to
        // follow.
        TimelineEl element;
        element.setType(TimelineElPerlinNoise);
        return element;
    }
    // The fade is passed in units ten times coarser than the ones the fragment reports: the
    // default 150 is read back as 1500. The value returned is the scene's id; the timeline is
    // reached through its content id.
    std::uint32_t dynamicScene(std::int32_t fade = 150)
    {
        std::uint32_t id = 0;
        edit([&](TimelineBuilder::Operations& operations) {
            id = createDynamicScene(location, framePreset(), operations, fade);
        });
        return id;
    }
    // A scheduled event that recalls the scene.
    std::uint32_t eventFor(std::uint32_t sceneId)
    {
        std::uint32_t id = 0;
        edit([&] {
            // The event's target is the pair of array id and object id. The tracker's link from
            // scene to event is recorded in the same edit, so that the event and the usage records
            // agree when a later deletion looks for the scene's events.
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Scene::_getArrayId());
            event->setDataObjectId(sceneId);
            id = static_cast<std::uint32_t>(event->getObjectId());
            UsageTracker::addEventToScene(id, sceneId);
        });
        return id;
    }

    // Set by SetUp; the zero is just a starting value and not a marker for a missing space.
    std::uint32_t space = 0;
    // Shared default place for new scenes. Tests that need another place copy it and change the
    // copy, so comparisons with the original location stay valid.
    SpaceLocation location;
};

TEST_F(SceneOperations, AStaticSceneGetsItsLookFadeAndTheNextPresetLibraryPosition)
{
    std::uint32_t first = 0;
    // The returned id is that of the Scene. Its look lives in a separate StaticScene object, found
    // through getContentId(), and both objects get user numbers of their own.
    edit([&] { first = createStaticKindScene(location, 300); });
    const auto made = scene(first);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getType(), Scene::Static);
    EXPECT_EQ(made->getLocation(), location);
    EXPECT_NE(made->getUserNumber(), 0u);
    const auto content = Archive::findObject<StaticScene>(made->getContentId());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->getLook().getFadeTime(), 300);
    EXPECT_NE(content->getUserNumber(), 0u);
    const std::optional<std::uint16_t> position = presetPosition(first);
    ASSERT_TRUE(position);
    // The next one goes one above the highest position in the map, also
    // when other presets hold higher positions than the scenes.
    edit([&] {
        Archive::ObjectPtr<PresetTemplateState> state(Archive::getMod(0, 18));
        // A random UUID stands for a preset that is no scene. If the first scene got position 3,
        // this one takes 43 and the next scene must get 44; an operation that looked only at scene
        // positions would give 4 instead.
        state->numberTemplate(QUuid::createUuid(), static_cast<std::uint16_t>(*position + 40));
    });
    std::uint32_t second = 0;
    edit([&] { second = createStaticKindScene(location, 0); });
    EXPECT_EQ(presetPosition(second), std::optional<std::uint16_t>(*position + 41));
    // The two queries answer in different ids: getSpaceSceneBits holds scene ids, while
    // getSpaceStaticScenes holds the ids of their StaticScene contents.
    EXPECT_TRUE(UsageTracker::getSpaceSceneBits(space).test(first));
    EXPECT_EQ(getSpaceStaticScenes(space), bits({made->getContentId(), scene(second)->getContentId()}));
}

TEST_F(SceneOperations, ADynamicSceneHasOneElementOnItsSpacesRowForFiveSeconds)
{
    // The 150 given here comes back as 1500 from both the fragment and getDynamicSceneFadeTime,
    // which pins down the factor of ten between the creation argument and the stored time.
    const std::uint32_t id = dynamicScene(150);
    const auto made = scene(id);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getType(), Scene::Dynamic);
    const auto played = timeline(made->getContentId());
    ASSERT_TRUE(played);
    // The cue list has no id of its own to look up: it sits in its own array under the same id as
    // the timeline, so the content id finds both.
    EXPECT_TRUE(Archive::findObject<Cuelist>(made->getContentId()));
    EXPECT_EQ(played->getLength(), 5000);
    EXPECT_EQ(played->options.optionFlags & 2u, 2u);
    ASSERT_EQ(played->getElementCount(), 1u);
    // With exactly one element asserted just before, the first set bit is that element's id.
    // Without that assertion find_first() could return a value that is no element.
    const std::uint32_t element = static_cast<std::uint32_t>(played->getElementIdSet().find_first());
    const TimelineFragment* fragment = played->findFragment(element);
    ASSERT_TRUE(fragment);
    EXPECT_EQ(fragment->getStart(), 0);
    EXPECT_EQ(fragment->getEnd(), 5000);
    EXPECT_EQ(fragment->getFade(), 1500);
    EXPECT_EQ(fragment->getTimelineEl().getType(), TimelineElPerlinNoise);
    // The count must be asserted before begin() is dereferenced, because an empty set has no first
    // row. The row's object id then ties the element to the space the scene was placed in.
    ASSERT_EQ(fragment->getTimelineEl().linkedRows.size(), 1u);
    const FixOrGroupKey row = *fragment->getTimelineEl().linkedRows.begin();
    EXPECT_EQ(row.getKind(), 22);
    EXPECT_EQ(row.getObjectId(), space);
    EXPECT_EQ(getDynamicSceneFadeTime(made->getContentId()), 1500);
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(made->getContentId()), id);
    EXPECT_EQ(getTimelinesOfScenes(bits({id})), bits({made->getContentId()}));
    // The edit has to finish its rebuild work before it returns; a remaining count would mean the
    // builder still had something to do for this scene.
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

TEST_F(SceneOperations, ATimelineSceneHasAMinuteLongEmptyTimeline)
{
    std::uint32_t id = 0;
    edit([&] { id = createTimelineScene(location); });
    const auto played = timeline(scene(id)->getContentId());
    ASSERT_TRUE(played);
    EXPECT_EQ(scene(id)->getType(), Scene::Timeline);
    EXPECT_EQ(played->getLength(), 60000);
    EXPECT_EQ(played->getElementCount(), 0u);
    // Both bits of the mask, 32 and 4, must be set for the comparison to hold; testing the masked
    // value for non-zero would accept just one of them. Other option bits are left open.
    EXPECT_EQ(played->options.optionFlags & 36u, 36u);
    EXPECT_TRUE(Archive::findObject<Cuelist>(scene(id)->getContentId()));
}

TEST_F(SceneOperations, ASpacesOffSceneHasNoNumberAndNoPresetLibraryPlace)
{
    std::uint32_t id = 0;
    edit([&] { id = createSpaceScene(space, 45); });
    ASSERT_TRUE(scene(id));
    EXPECT_EQ(scene(id)->getType(), Scene::Off);
    EXPECT_EQ(scene(id)->getUserNumber(), 0u);
    // createSpaceScene takes no location, only the space, so the position stays at the origin and
    // not at the fixture's (40, 60).
    EXPECT_EQ(scene(id)->getLocation().position, QPointF(0, 0));
    EXPECT_FALSE(presetPosition(id));
    // The content is still a StaticScene with a look, although the scene's type is Off. This is
    // why the check below matters: the type of the scene, not the class of its content, decides
    // whether it is counted.
    EXPECT_EQ(Archive::findObject<StaticScene>(scene(id)->getContentId())->getLook().getFadeTime(), 45);
    // Only scenes of type Static count as the space's static scenes.
    EXPECT_TRUE(getSpaceStaticScenes(space).none());
}

TEST_F(SceneOperations, CopiesGetNewNumbersContentCueListsAndFrameArrays)
{
    std::uint32_t original = 0;
    edit([&] { original = createStaticKindScene(location, 120); });
    const std::uint32_t dynamic = dynamicScene();
    // A precondition of the test: if the preset stopped rendering into a frame array, the checks
    // on the copy's frame array below would no longer say anything about copying.
    ASSERT_TRUE(Timeline::rendersIntoFrameArray(framePreset()));
    SpaceLocation elsewhere = location;
    elsewhere.position = QPointF(200, 100);
    // Both results start at -1, the value copyScene returns on failure, so a copy that never ran
    // is caught by the assertions before the ids are cast to unsigned.
    std::int32_t staticCopy = -1;
    std::int32_t dynamicCopy = -1;
    edit([&](TimelineBuilder::Operations& operations) {
        staticCopy = copyScene(original, elsewhere, operations);
        dynamicCopy = copyScene(dynamic, elsewhere, operations);
    });
    ASSERT_GE(staticCopy, 0);
    ASSERT_GE(dynamicCopy, 0);
    const auto copy = scene(static_cast<std::uint32_t>(staticCopy));
    EXPECT_NE(copy->getUserNumber(), scene(original)->getUserNumber());
    EXPECT_EQ(copy->getLocation(), elsewhere);
    EXPECT_NE(copy->getContentId(), scene(original)->getContentId());
    const auto copiedLook = Archive::findObject<StaticScene>(copy->getContentId());
    ASSERT_TRUE(copiedLook);
    EXPECT_EQ(copiedLook->getLook().getFadeTime(), 120);
    // Scene and look are numbered separately, so a copy needs a fresh number at both levels.
    // Comparing the scenes' numbers alone would miss a look that kept its source's number.
    EXPECT_NE(copiedLook->getUserNumber(),
              Archive::findObject<StaticScene>(scene(original)->getContentId())->getUserNumber());
    EXPECT_TRUE(presetPosition(static_cast<std::uint32_t>(staticCopy)));

    const std::uint32_t sourceTimeline = scene(dynamic)->getContentId();
    const std::uint32_t copiedTimeline = scene(static_cast<std::uint32_t>(dynamicCopy))->getContentId();
    // Sharing the timeline would make later edits of the copy change the source too, and the
    // comparisons below would compare an object with itself.
    ASSERT_NE(copiedTimeline, sourceTimeline);
    const auto copied = timeline(copiedTimeline);
    ASSERT_TRUE(copied);
    EXPECT_TRUE(Archive::findObject<Cuelist>(copiedTimeline));
    EXPECT_EQ(copied->getLength(), timeline(sourceTimeline)->getLength());
    EXPECT_NE(copied->userObjectId.userNumber, timeline(sourceTimeline)->userObjectId.userNumber);
    ASSERT_EQ(copied->getElementCount(), 1u);
    // The element is looked up in the copy's own id set, so the test does not rely on the element
    // ids matching those in the source.
    const std::uint32_t element = static_cast<std::uint32_t>(copied->getElementIdSet().find_first());
    const std::int32_t frameArray = copied->findFragment(element)->getFrameArrayId();
    ASSERT_GE(frameArray, 0);
    EXPECT_TRUE(Archive::findObject<FrameArray>(frameArray));
    // The tracker must lead from the new timeline to the new scene, not back to the source scene.
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(copiedTimeline), static_cast<std::uint32_t>(dynamicCopy));
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

TEST_F(SceneOperations, DeletingAStaticSceneTakesItsLookPresetPlaceEventsAndInteractionReferences)
{
    std::uint32_t id = 0;
    std::uint32_t kept = 0;
    edit([&] {
        id = createStaticKindScene(location, 10);
        // The second scene is the control: it shares the lookup transform and the message settings
        // with the deleted one, so the test notices a deletion that clears too much.
        kept = createStaticKindScene(location, 10);
    });
    const std::uint32_t content = scene(id)->getContentId();
    const std::uint32_t event = eventFor(id);
    // Starts out invalid and is filled by addObject with the id the binding was given, which the
    // test needs to find it again after the deletion.
    Archive::ObjectId binding = Archive::INVALID_OBJECT;
    edit([&] {
        auto lookup = std::make_shared<SceneLookupTransformDefinition>();
        lookup->setScenes({id, kept});
        auto made = std::make_shared<InteractionBinding>();
        made->setTransform(std::move(lookup));
        Archive::addObject(InteractionBinding::_getArrayId(), binding, Archive::PointerBase(made));
        // Object 25 of array 0, opened for modification inside the edit. Messages are stored per
        // scene id, so the two scenes get different texts.
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::getMod(0, 25));
        settings->setSceneMessage(static_cast<std::int32_t>(id), QByteArrayLiteral("on"));
        settings->setSceneMessage(static_cast<std::int32_t>(kept), QByteArrayLiteral("off"));
    });
    ASSERT_TRUE(presetPosition(id));

    edit([&](TimelineBuilder::Operations& operations) { deleteScenes(bits({id}), operations); });
    EXPECT_FALSE(scene(id));
    EXPECT_FALSE(Archive::findObject<StaticScene>(content));
    EXPECT_FALSE(presetPosition(id));
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(event));
    EXPECT_TRUE(scene(kept));
    EXPECT_TRUE(presetPosition(kept));
    const auto lookup = dynamic_cast<const SceneLookupTransformDefinition*>(
        Archive::findObject<InteractionBinding>(binding)->getTransform().get());
    ASSERT_TRUE(lookup);
    // The deleted scene's entry is replaced, not erased: {id, kept} becomes {NoId, kept}. The list
    // keeps its length and kept stays at index 1; erasing would move it to index 0 and change
    // which scene a position selects.
    EXPECT_EQ(lookup->getScenes(), (std::vector<std::uint32_t>{NoId, kept}));
    const Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::get(0, 25));
    EXPECT_TRUE(settings->getSceneMessage(static_cast<std::int32_t>(id)).isEmpty());
    EXPECT_EQ(settings->getSceneMessage(static_cast<std::int32_t>(kept)), QByteArrayLiteral("off"));
    EXPECT_FALSE(UsageTracker::getSpaceSceneBits(space).test(id));
}

TEST_F(SceneOperations, DeletingATimelineSceneTakesTheTimelineCueListsFrameArraysAndEvents)
{
    const std::uint32_t source = dynamicScene();
    std::int32_t id = -1;
    // The scene to delete is a copy, so that its source remains as a control with a timeline,
    // frame array and event of its own.
    edit([&](TimelineBuilder::Operations& operations) { id = copyScene(source, location, operations); });
    ASSERT_GE(id, 0);
    const std::uint32_t timelineId = scene(static_cast<std::uint32_t>(id))->getContentId();
    const std::int32_t frameArray =
        timeline(timelineId)
            ->findFragment(static_cast<std::uint32_t>(timeline(timelineId)->getElementIdSet().find_first()))
            ->getFrameArrayId();
    // The frame array's id has to be read before the deletion, because afterwards the fragment
    // that names it is gone.
    ASSERT_GE(frameArray, 0);
    // The filtered cue lists of the controllers whose arrays the project holds.
    std::vector<Archive::ArrayId> filtered;
    // Controllers whose array is absent from the project are left out, since nothing could be
    // added there. The collected array ids serve both the filling below and the check after the
    // deletion.
    for (std::uint32_t c = 0; c < Tarnel::controllerCueListCount; ++c)
        if (Archive::getArray(Tarnel::controllerCueListArrays + c, open->db()))
            filtered.push_back(Tarnel::controllerCueListArrays + c);
    edit([&] {
        for (const Archive::ArrayId array : filtered) {
            // Here the id is given, not left open as for the binding above: a filtered cue list
            // belongs to a timeline by sharing its id. The local copy is needed because addObject
            // takes the id by a modifiable argument.
            Archive::ObjectId cueList = timelineId;
            Archive::addObject(array, cueList, Archive::PointerBase(std::make_shared<Cuelist>()));
        }
    });
    // Two events recall the same scene, so a deletion that stopped at the first one would fail.
    // The third event recalls the source and has to survive.
    const std::uint32_t first = eventFor(static_cast<std::uint32_t>(id));
    const std::uint32_t second = eventFor(static_cast<std::uint32_t>(id));
    const std::uint32_t other = eventFor(source);

    edit([&](TimelineBuilder::Operations& operations) {
        deleteScenes(bits({static_cast<std::uint32_t>(id)}), operations);
    });
    EXPECT_FALSE(scene(static_cast<std::uint32_t>(id)));
    EXPECT_FALSE(timeline(timelineId));
    EXPECT_FALSE(Archive::findObject<Cuelist>(timelineId));
    EXPECT_FALSE(Archive::findObject<FrameArray>(frameArray));
    for (const Archive::ArrayId array : filtered)
        EXPECT_FALSE(Archive::get(array, timelineId).holdsObject()) << array;
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(first));
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(second));
    EXPECT_TRUE(Archive::findObject<Vesko::SchedulingEvent>(other));
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(timelineId), NoId);
    EXPECT_TRUE(timeline(scene(source)->getContentId()));
    // Deleting must not leave rebuild work queued for a timeline that no longer exists.
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

TEST_F(SceneOperations, ADynamicFadeAboveADayStoresZero)
{
    const std::uint32_t id = dynamicScene(100);
    const std::uint32_t timelineId = scene(id)->getContentId();
    std::int32_t previous = 0;
    edit([&](TimelineBuilder::Operations& operations) {
        // Unlike the creation argument, the value here is in the units that are read back: 2500
        // stays 2500. The call returns the fade it replaced, which is 1000 from the 100 the scene
        // was created with.
        previous = setDynamicSceneFadeTime(timelineId, 2500, operations);
    });
    EXPECT_EQ(previous, 1000);
    EXPECT_EQ(getDynamicSceneFadeTime(timelineId), 2500);
    edit([&](TimelineBuilder::Operations& operations) {
        // One unit more than a day of 86400000. The value is not clamped to a day but stored as
        // zero, and the return value still reports the earlier 2500.
        previous = setDynamicSceneFadeTime(timelineId, 86400001, operations);
    });
    EXPECT_EQ(previous, 2500);
    EXPECT_EQ(getDynamicSceneFadeTime(timelineId), 0);
    const auto played = timeline(timelineId);
    // The fade is read from the fragment as well, so that the getter and the stored timeline are
    // shown to agree.
    EXPECT_EQ(played->getFragmentFadeTime(static_cast<std::uint32_t>(played->getElementIdSet().find_first())), 0);
    // A day itself is kept (as closely as the look's packed time holds it).
    edit([&](TimelineBuilder::Operations& operations) { setDynamicSceneFadeTime(timelineId, 86400000, operations); });
    // The lower bound leaves 400000 units for rounding, yet clearly tells a kept day from the zero
    // stored above it.
    EXPECT_GT(getDynamicSceneFadeTime(timelineId), 86000000);
}

TEST_F(SceneOperations, AStaticFadeTimeSetsTheDaliCodesOfTheLook)
{
    std::uint32_t id = 0;
    edit([&] { id = createStaticKindScene(location, 0); });
    const std::uint32_t content = scene(id)->getContentId();
    // The look of a new scene has no DALI element to carry a code, so one is added under element
    // id 7 before the fade is set.
    edit([&] { Archive::editObject<StaticScene>(content)->getLook().daliElements[7] = DaliEl(); });
    // Starts at -2 because the call can return both 0, the old fade, and -1, for a missing static
    // scene; either would be mistaken for a result if it were the starting value.
    std::int32_t previous = -2;
    edit([&] { previous = setStaticSceneFadeTime(content, 300); });
    EXPECT_EQ(previous, 0);
    // The look is copied here, since plain auto drops the reference, so it stays valid after the
    // temporary object pointer is gone.
    const auto look = Archive::findObject<StaticScene>(content)->getLook();
    EXPECT_EQ(look.getFadeTime(), 300);
    EXPECT_EQ(look.daliElements.at(7).getFadeTime(), Dali::fadeTimeCode(300));
    // No static scene has this id. The call reports -1, which cannot be confused with an old fade
    // time such as the 0 returned above.
    edit([&] { previous = setStaticSceneFadeTime(9999, 300); });
    EXPECT_EQ(previous, -1);
}

// Ids beyond the arrays, of absent objects or of objects of another class
// change nothing and do not crash.
// The deleted static scene comes back under its id and takes its number
// again; anything that is not a removed static scene changes nothing.
TEST_F(SceneOperations, ARemovedStaticSceneIsRestoredUnderItsIdAndNumber)
{
    std::uint32_t id = 0;
    edit([&] { id = createStaticKindScene(location, 10); });
    const std::uint32_t content = scene(id)->getContentId();
    // The object itself is fetched before the deletion, because restoreStaticScene takes the
    // removed object and reads from it the id and number to restore.
    const Archive::PointerBase removed = Archive::get(StaticScene::_getArrayId(), content);
    const std::uint32_t number = Archive::findObject<StaticScene>(content)->getUserNumber();
    ASSERT_NE(number, 0u);
    edit([&](TimelineBuilder::Operations& operations) { deleteStaticScene(content, operations); });
    ASSERT_FALSE(Archive::findObject<StaticScene>(content));
    // The number must be free at this point, or the later check that the restored scene has taken
    // it again would prove nothing.
    ASSERT_TRUE(UsageTracker::isUserNumberFree(StaticScene::_getArrayId(), number));

    edit([&] { restoreStaticScene(removed); });
    ASSERT_TRUE(Archive::findObject<StaticScene>(content));
    EXPECT_EQ(Archive::findObject<StaticScene>(content)->getUserNumber(), number);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(StaticScene::_getArrayId(), number));

    auto beyond = std::make_shared<StaticScene>();
    beyond->setObjectId(100000);
    auto unnumbered = std::make_shared<StaticScene>();
    // The first case uses the object just restored: its slot is occupied, so a second restore must
    // not overwrite it or take the number twice. The others fail on the object, its class or its
    // id.
    const struct
    {
        const char* what;
        Archive::PointerBase object;
    } cases[] = {
        {"its slot is filled again", removed},
        {"nothing", Archive::PointerBase()},
        {"a scene, not a static scene", Archive::get(Scene::_getArrayId(), id)},
        {"an id beyond the array", Archive::PointerBase(beyond)},
        {"no id at all", Archive::PointerBase(unnumbered)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole snapshots catches a change anywhere in the database, not just in the
        // static scenes.
        const auto before = ProjectFileTest::snapshot(open->db());
        edit([&] { restoreStaticScene(c.object); });
        EXPECT_EQ(ProjectFileTest::snapshot(open->db()), before);
    }
}

TEST_F(SceneOperations, BadIdsAreSkipped)
{
    std::uint32_t id = 0;
    edit([&] { id = createStaticKindScene(location, 0); });
    const auto before = Archive::findObject<Scene>(id);
    // Starts at 0, a value that could be a real id, so that the -1 expected below can only come
    // from copyScene.
    std::int32_t copy = 0;
    edit([&](TimelineBuilder::Operations& operations) {
        copy = copyScene(499, location, operations);
        EXPECT_EQ(copyScene(0xFFFFFFF0u, location, operations), -1);
        EXPECT_EQ(copyTimeline(12345, operations), -1);
        EXPECT_EQ(copyStaticScene(0xFFFFFFFFu), -1);
        deleteScene(0xFFFFFFFFu, operations);
        deleteTimeline(499);
        // The large size keeps 1000000 in the set, so the operation really meets an id far beyond
        // the array. The ids 498 and 499 are ordinary in range but name no scene.
        deleteScenes(bits({498, 499, 1000000}, 2000000), operations);
    });
    EXPECT_EQ(copy, -1);
    EXPECT_TRUE(scene(id));
    // A set mixing a valid and an absent scene must still yield the valid scene's content; the bad
    // id is passed over and does not end the query.
    EXPECT_TRUE(getStaticScenesOfScenes(bits({id, 70000}, 100000)).test(before->getContentId()));
    EXPECT_TRUE(getSpacesOfScenes(bits({id, 499})).test(space));
    EXPECT_TRUE(getTimelinesOfScenes(bits({id})).none());
    EXPECT_TRUE(getSpaceAndAncestorStaticScenes(12345).none());
}

TEST_F(SceneOperations, AncestorSpacesContributeTheirStaticScenes)
{
    std::uint32_t child = 0;
    std::uint32_t parentScene = 0;
    std::uint32_t childScene = 0;
    edit([&] {
        child = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 50, 50)), space);
        parentScene = createStaticKindScene(location, 0);
        // A fresh location is used for the child, so nothing but its space id is set and the
        // fixture's own location keeps pointing at the parent.
        SpaceLocation inner;
        inner.spaceId = child;
        childScene = createStaticKindScene(inner, 0);
    });
    // The lookup climbs from a space to its parents and never descends: the child sees both static
    // scenes, the parent just its own.
    EXPECT_EQ(getSpaceAndAncestorStaticScenes(child),
              bits({scene(parentScene)->getContentId(), scene(childScene)->getContentId()}));
    EXPECT_EQ(getSpaceAndAncestorStaticScenes(space), bits({scene(parentScene)->getContentId()}));
}

// Through the engine's undo framework: undo takes the scene with its
// timeline, cue list and frame array away, redo brings all back under the
// same ids; a deletion's undo brings back the events that recalled it.
TEST_F(SceneOperations, CommandsReplayCreationAndDeletionUnderTheSameIds)
{
    const std::uint32_t source = dynamicScene();
    CommandServices services(engine->services().selectionManager());
    std::int32_t copy = -1;
    auto create = std::make_unique<SceneEditCommand>(
        services, [&](TimelineBuilder::Operations& operations) { copy = copyScene(source, location, operations); });
    // Pushing a command runs its first redo, which calls the work and fills in copy. The later
    // redo replays captured data instead, so the ids read here stay the ones to compare with.
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    // Rebuild work goes on after the command returns. Waiting here and after each undo or redo
    // keeps the lookups and snapshots from reading a half-built timeline.
    TimelineBuilder::waitUntilIdle(nullptr);
    ASSERT_GE(copy, 0);
    const std::uint32_t timelineId = scene(static_cast<std::uint32_t>(copy))->getContentId();
    const std::int32_t frameArray =
        timeline(timelineId)
            ->findFragment(static_cast<std::uint32_t>(timeline(timelineId)->getElementIdSet().find_first()))
            ->getFrameArrayId();
    const auto made = ProjectFileTest::snapshot(open->db());
    QUndoStack& stack = *engine->services().undoFramework().baseStack();

    stack.undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_FALSE(scene(static_cast<std::uint32_t>(copy)));
    EXPECT_FALSE(timeline(timelineId));
    EXPECT_FALSE(Archive::findObject<Cuelist>(timelineId));
    EXPECT_FALSE(Archive::findObject<FrameArray>(frameArray));
    stack.redo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), made);

    // The event is created by a plain edit, not by a command on the stack. It is therefore part of
    // the state the deletion starts from, and undoing the deletion has to bring it back together
    // with the scene.
    const std::uint32_t event = eventFor(static_cast<std::uint32_t>(copy));
    const auto withEvent = ProjectFileTest::snapshot(open->db());
    auto remove = std::make_unique<SceneEditCommand>(services, [&](TimelineBuilder::Operations& operations) {
        deleteScenes(bits({static_cast<std::uint32_t>(copy)}), operations);
    });
    ASSERT_TRUE(engine->services().undoFramework().push(remove));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(event));
    EXPECT_FALSE(timeline(timelineId));
    stack.undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), withEvent);
    // The snapshot covers the database; the usage tracker's links are checked separately, from
    // timeline to scene and from scene to event.
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(timelineId), static_cast<std::uint32_t>(copy));
    EXPECT_TRUE(UsageTracker::getSceneEvents(static_cast<std::uint32_t>(copy)).test(event));
    // Destroys the commands while copy and source, which their callables refer to, still exist.
    stack.clear();
}

// A fixture instance moved out of a space takes its values out of the
// space's static scenes; scenes without them stay untouched.
TEST_F(SceneOperations, AFixtureLeavesTheStaticScenesItIsTakenOutOf)
{
    std::uint32_t holding = 0;
    std::uint32_t other = 0;
    std::uint32_t fixtureId = 0;
    std::vector<std::uint32_t> elements;
    edit([&] {
        holding = createStaticKindScene(location, 0);
        other = createStaticKindScene(location, 0);
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        fixtureId = static_cast<std::uint32_t>(id);
    });
    // Element ids the fixture lists; the look addresses them.
    edit([&] {
        auto fixture = Archive::editObject<Fixture>(fixtureId);
        // The fixture lists elements 17 and 18, while the look below holds 17 and 40. Only 17 is
        // in both, so removing the fixture must take 17 out, leave 40 and cope with 18 not being
        // there.
        std::vector<std::uint32_t> ids{17, 18};
        fixture->setElementIds(ids);
        elements = ids;
        auto look = Archive::editObject<StaticScene>(scene(holding)->getContentId());
        look->getLook().daliElements[17] = DaliEl();
        look->getLook().daliElements[40] = DaliEl();
    });
    // Taken before the removal so that its address can be compared afterwards; equal contents
    // would not show whether the scene had been opened for editing.
    const auto untouched = Archive::findObject<StaticScene>(scene(other)->getContentId());
    edit([&] {
        removeFixtureFromStaticScenes(fixtureId, bits({scene(holding)->getContentId(), scene(other)->getContentId()}));
        // No fixture has this id, so the call must leave the static scene it names as it is.
        removeFixtureFromStaticScenes(1999, bits({scene(holding)->getContentId()}));
    });
    const auto after = Archive::findObject<StaticScene>(scene(holding)->getContentId());
    EXPECT_EQ(after->getLook().daliElements.count(17), 0u);
    EXPECT_EQ(after->getLook().daliElements.count(40), 1u);
    // Not edited: the same committed object as before.
    EXPECT_EQ(Archive::findObject<StaticScene>(scene(other)->getContentId()).get(), untouched.get());
}

// What the operations record of scenes, timelines, static scenes and their
// features is exactly what an activation of the same project records.
TEST_F(SceneOperations, TheUsageRecordsEqualThoseOfAFreshActivation)
{
    std::uint32_t gone = 0;
    // Every kind of scene made by the operations, plus copies and a deletion, goes into the
    // records, so that a count that is raised but not lowered again shows up in the comparison.
    edit([&](TimelineBuilder::Operations& operations) {
        const std::uint32_t still = createStaticKindScene(location, 20);
        gone = createStaticKindScene(location, 20);
        const std::uint32_t dynamic = createDynamicScene(location, framePreset(), operations, 10);
        createTimelineScene(location);
        createSpaceScene(space, 0);
        copyScene(still, location, operations);
        copyScene(dynamic, location, operations);
    });
    edit([&](TimelineBuilder::Operations& operations) { deleteScenes(bits({gone, 499}), operations); });
    struct Records
    {
        UsageRecords::TimelineUsage timelines;
        UsageRecords::SceneUsage scenes;
        UsageRecords::StaticSceneUsage staticScenes;
        UsageRecords::GuiFeatureUsage features;
    };
    auto records = [] {
        // The records are copied by value. Activation rebuilds the tracker's own records, so
        // holding pointers could end up comparing the new state with itself.
        return Records{*UsageTracker::committedRecord<UsageRecords::TimelineUsage>(),
                       *UsageTracker::committedRecord<UsageRecords::SceneUsage>(),
                       *UsageTracker::committedRecord<UsageRecords::StaticSceneUsage>(),
                       *UsageTracker::committedRecord<UsageRecords::GuiFeatureUsage>()};
    };
    const Records edited = records();
    // Activating again computes the records from the project's objects alone, which makes them the
    // reference for those the operations kept up step by step.
    edit([] { UsageTracker::activateProject(); });
    const Records activated = records();
    EXPECT_TRUE(edited.timelines == activated.timelines);
    EXPECT_TRUE(edited.scenes == activated.scenes);
    EXPECT_TRUE(edited.staticScenes == activated.staticScenes);
    // Feature 39 counts pixel matrices, which the space made in SetUp has
    // and the space operations do not count: not the scenes' concern.
    auto withoutMatrices = [](std::map<std::uint32_t, std::uint32_t> counts) {
        // The map is passed by value, so the entry is erased from a copy and the collected records
        // stay complete.
        counts.erase(39);
        return counts;
    };
    EXPECT_EQ(withoutMatrices(edited.features.featureUseCounts), withoutMatrices(activated.features.featureUseCounts));
    EXPECT_EQ(edited.features.deviceFeatureCounts, activated.features.deviceFeatureCounts);
}

} // namespace SceneOperationsTestFile
