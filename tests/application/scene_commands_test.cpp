// The scene commands on a project activated by the real engine, pushed
// through its undo framework: creation of each type with the user's default
// fade time, the capacity refusals, undo that deselects the scene and has
// the painter forget it first, copies, deletion, positions limited to the
// space and merged per drag, and fade times in each content's unit.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/copy_scene_command.h"
#include "commands/create_scene_command.h"
#include "commands/delete_scene_command.h"
#include "commands/object_created_event.h"
#include "commands/offset_scene_position_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_scene_fade_time_command.h"
#include "commands/set_scene_position_command.h"
#include "editors/vesko_preset_library.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "operations/space_operations.h"
#include "plan/timeline_element_painter.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "project_file/test_project.h"

#include <QCoreApplication>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <memory>

namespace SceneCommandsTestFile {

// Stands for "no space" where createSpace() takes the space to make the new one in, and is what
// create() returns when its command was refused.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Counts the created-object announcements posted to the application.
class CreatedCounter : public QObject
{
public:
    // Installed on the application, so it sees an event when it is delivered, not when it is
    // posted: a test has to call sendPostedEvents() before it reads the count. Returning false
    // lets the event go on to its receiver.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::type())
            ++count;
        return false;
    }
    int count = 0;
};

// Gives each test an open project with one space of 400 by 300 and a default place `at` inside it,
// at (40, 60). Commands go through push() into the engine's undo framework, while refusals are
// collected in `messages` for the test to read.
class SceneCommands : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A failed ASSERT in the base class only leaves that function, so it has to be looked for
        // here before the engine is used.
        if (HasFatalFailure())
            return;
        edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), NoId); });
        at.spaceId = space;
        at.position = QPointF(40, 60);
        // What an earlier test or the set-up posted is delivered before the
        // count starts: a closed project's announcements reach the next
        // event-loop turn, here this test's.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::instance()->installEventFilter(&created);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&created);
        // The first test sets this preference to 15 ms. It is put back here and not in that test,
        // so that it is also reset when an ASSERT ends the test early.
        engine->services().preferences().resetToDefault(VeskoPreferences::DefaultFadeTime);
        // The commands were made with services that point at this fixture's messages, so they are
        // dropped before the base class takes the project down.
        stack().clear();
        ActivatedProject::TearDown();
    }

    CommandServices services()
    {
        // A copy of the engine's services with only the message receiver replaced: what a command
        // would tell the user lands in `messages.shown`.
        CommandServices made = engine->services().commandServices();
        made.withMessages(&messages);
        return made;
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    template <class C>
    bool push(std::unique_ptr<C> command)
    {
        // The result is kept while the timeline builder finishes, so that nothing a test reads or
        // snapshots next is still being changed by a build.
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed;
    }
    std::uint32_t create(std::uint8_t type, const SpaceLocation& location)
    {
        auto command = std::make_unique<CreateSceneCommand>(type, location, 0, services());
        // Ownership moves into push(), so the id is read through this plain pointer, and only
        // after a successful push, when the command lives on in the undo stack.
        CreateSceneCommand* kept = command.get();
        if (!push(std::move(command)))
            return NoId;
        return kept->sceneId();
    }
    static Archive::ConstObjectPtr<Scene> scene(std::uint32_t id) { return Archive::findObject<Scene>(id); }
    // The stored number in the static look's own unit, hundredths of a second: a fade of 2000 ms
    // reads 200 here, while dynamicFade() reads 2000. Both helpers use the scene unchecked, so it
    // must exist.
    static std::int32_t staticFade(std::uint32_t sceneId)
    {
        return Archive::findObject<StaticScene>(scene(sceneId)->getContentId())->getLook().getFadeTime();
    }
    static std::int32_t dynamicFade(std::uint32_t sceneId)
    {
        return VeskoOperations::getDynamicSceneFadeTime(scene(sceneId)->getContentId());
    }
    static Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids)
    {
        // The set has room for the ids 0 to 499; a larger id must not be passed.
        Pellin::Bitvector set(500);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }
    QPointF positionOf(std::uint32_t id) { return scene(id)->getLocation().position; }

    std::uint32_t space = 0;
    SpaceLocation at;
    CreatedCounter created;
};

TEST_F(SceneCommands, NewScenesFadeInTheUsersDefaultTimeInEachContentsUnit)
{
    // The preference's default: 2000 ms.
    const std::uint32_t dynamic = create(Scene::Dynamic, at);
    ASSERT_NE(dynamic, NoId);
    EXPECT_EQ(dynamicFade(dynamic), 2000);
    const auto played = Archive::findObject<Timeline>(scene(dynamic)->getContentId());
    ASSERT_EQ(played->getElementCount(), 1u);
    const auto element = static_cast<std::uint32_t>(played->getElementIdSet().find_first());
    // The library's default template, the colour sequence.
    EXPECT_EQ(played->findFragment(element)->getTimelineEl().getType(), ColourSequencePresetTemplate::ElementType);
    EXPECT_EQ(engine->presetLibrary().defaultTemplateUuid(), ColourSequencePresetTemplate::staticUuid());

    // 15 ms does not divide into whole hundredths, which makes the rounding visible: the static
    // scene stores 1 hundredth and the dynamic one 10 ms, so both drop the odd 5 ms.
    engine->services().preferences().setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(15)));
    const std::uint32_t still = create(Scene::Static, at);
    const std::uint32_t moving = create(Scene::Dynamic, at);
    const std::uint32_t timeline = create(Scene::Timeline, at);
    ASSERT_NE(still, NoId);
    ASSERT_NE(moving, NoId);
    ASSERT_NE(timeline, NoId);
    EXPECT_EQ(staticFade(still), 1);
    EXPECT_EQ(dynamicFade(moving), 10);
    EXPECT_EQ(scene(timeline)->getType(), Scene::Timeline);
    EXPECT_EQ(Archive::findObject<Timeline>(scene(timeline)->getContentId())->getLength(), 60000);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Scene"));
    // Off scenes (and unset types) are never made by the command.
    EXPECT_EQ(create(Scene::Off, at), NoId);
    EXPECT_EQ(create(AbstractCreateSceneCommand::NoType, at), NoId);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SceneCommands, AFullTimelineArrayRefusesDynamicAndTimelineScenesButNotStaticOnes)
{
    // Fills the array with timelines that no scene refers to, until no slot is free. A static
    // scene keeps its content in a StaticScene object instead, which is why it can still be
    // created at the end.
    edit([&] {
        const auto capacity = Archive::getArrayCapacity(Timeline::_getArrayId());
        // The count is the committed one: every free slot is taken in this one transaction.
        for (auto free = capacity - Archive::getArrayObjectCount(Timeline::_getArrayId()); free > 0; --free) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(std::make_shared<Timeline>()));
        }
    });
    ASSERT_EQ(TarnelOperations::freeCapacity(Timeline::_getArrayId()), 0u);
    for (const std::uint8_t type : {Scene::Dynamic, Scene::Timeline}) {
        SCOPED_TRACE(int(type));
        // A refusal must leave no trace on the undo stack and say exactly one thing, so the depth
        // is noted and the messages are emptied for each type.
        const int depth = stack().count();
        messages.shown.clear();
        EXPECT_EQ(create(type, at), NoId);
        EXPECT_EQ(stack().count(), depth);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create the timeline(s)."));
    }
    messages.shown.clear();
    EXPECT_NE(create(Scene::Static, at), NoId);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SceneCommands, UndoDeselectsTheSceneAndThePainterForgetsItRedoKeepsIdsAndAnnouncesNothing)
{
    // Counting starts from what is there already; the test then expects one more after the
    // creation and still only one more after the redo.
    const int announced = created.count;
    const std::uint32_t id = create(Scene::Static, at);
    ASSERT_NE(id, NoId);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(created.count, announced + 1);
    EXPECT_TRUE(engine->services().selectionManager().isSelected(Scene::_getArrayId(), id));
    const std::uint32_t number = scene(id)->getUserNumber();
    const auto made = ProjectFileTest::snapshot(open->db());

    TimelineElementPainter& painter = engine->timelineElementPainter();
    // Makes the painter remember this scene's preset, so that the undo has something to forget.
    // Once forgotten, the current preset falls back to the library's default template.
    painter.parameters().setRememberedUuid(Scene::presetUuid(id));
    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_FALSE(scene(id));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(Scene::_getArrayId(), id));
    EXPECT_EQ(painter.currentPreset(), engine->presetLibrary().defaultTemplateUuid());

    stack().redo();
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(scene(id));
    EXPECT_EQ(scene(id)->getUserNumber(), number);
    // Equal snapshots mean that the redo restored the objects as they were first made, not similar
    // ones under other ids.
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), made);
    EXPECT_EQ(created.count, announced + 1);
    // Neither the redo selects it again.
    EXPECT_FALSE(engine->services().selectionManager().isSelected(Scene::_getArrayId(), id));
}

TEST_F(SceneCommands, CopiesKeepNameTagsTypeAndVisibilityWithANewNumberAndContent)
{
    std::uint32_t inner = 0;
    edit([&] { inner = TarnelOperations::createSpace(QPointF(200, 100), QPolygonF(QRectF(0, 0, 100, 100)), space); });
    const std::uint32_t dynamic = create(Scene::Dynamic, at);
    const std::uint32_t still = create(Scene::Static, at);
    // Name, tags and visibility are set on both sources first, so that the comparisons below show
    // values being copied and not merely two new scenes looking alike.
    edit([&] {
        for (const std::uint32_t id : {dynamic, still}) {
            auto editable = Archive::editObject<Scene>(id);
            editable->setUserName(QStringLiteral("Evening %1").arg(id));
            Pellin::Bitvector tags(100);
            tags.set(3);
            editable->setTags(tags);
            editable->setVisible(false);
        }
    });
    SpaceLocation drop;
    drop.spaceId = inner;
    drop.position = QPointF(20, 30);
    for (const std::uint32_t source : {dynamic, still}) {
        SCOPED_TRACE(source);
        auto command = std::make_unique<CopySceneCommand>(source, drop, services());
        CopySceneCommand* copy = command.get();
        ASSERT_TRUE(push(std::move(command)));
        EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Copy Scene"));
        const auto made = scene(copy->sceneId());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getUserName(), scene(source)->getUserName());
        EXPECT_EQ(made->getTags(), scene(source)->getTags());
        EXPECT_EQ(made->getType(), scene(source)->getType());
        EXPECT_EQ(made->isVisible(), false);
        EXPECT_NE(made->getUserNumber(), scene(source)->getUserNumber());
        // The copy has content of its own; if it shared the source's content id, editing one scene
        // would change the other.
        EXPECT_NE(made->getContentId(), scene(source)->getContentId());
        EXPECT_EQ(made->getLocation(), drop);
    }
    // Off scenes and scenes that are gone are not copied, and nothing is said.
    std::uint32_t off = 0;
    edit([&] { off = VeskoOperations::createSpaceScene(space, 0); });
    // The first source exists but is an Off scene, the second is an id that no scene has here.
    // Both are refused by isValid() already, before anything is pushed.
    for (const std::uint32_t source : {off, 499u}) {
        auto command = std::make_unique<CopySceneCommand>(source, drop, services());
        EXPECT_FALSE(command->isValid());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SceneCommands, DeletionDeselectsAndForgetsTheScenesAndUndoBringsThemBack)
{
    const std::uint32_t a = create(Scene::Static, at);
    const std::uint32_t b = create(Scene::Dynamic, at);
    const auto before = ProjectFileTest::snapshot(open->db());
    // Both scenes are selected and one is remembered by the painter, so that the deletion has a
    // selection to empty and a preset to drop. An empty set of scenes makes no valid command.
    engine->services().selectionManager().selectScenes(bits({a, b}), SelectionManager::ClearAndSelect);
    engine->timelineElementPainter().parameters().setRememberedUuid(Scene::presetUuid(b));
    EXPECT_FALSE(std::make_unique<DeleteSceneCommand>(Pellin::Bitvector(500), services())->isValid());
    ASSERT_TRUE(push(std::make_unique<DeleteSceneCommand>(bits({a, b}), services())));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Delete Scene"));
    EXPECT_FALSE(scene(a));
    EXPECT_FALSE(scene(b));
    EXPECT_TRUE(engine->services().selectionManager().selection(Scene::_getArrayId()).none());
    EXPECT_EQ(engine->timelineElementPainter().currentPreset(), engine->presetLibrary().defaultTemplateUuid());
    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), before);
}

TEST_F(SceneCommands, PositionsStopAtTheOutlineSkipScenesThatStayAndMergePerDrag)
{
    const std::uint32_t a = create(Scene::Static, at);
    const std::uint32_t b = create(Scene::Static, at);
    SpaceLocation elsewhere = at;
    elsewhere.position = QPointF(100, 60);
    const std::uint32_t c = create(Scene::Static, elsewhere);

    // X of three scenes, one of them there already.
    auto setX = std::make_unique<SetScenePositionCommand>(bits({a, b, c}), 100.0, true, 0.0, false);
    // Only X is set, to 100. Scenes a and b stand at X 40 and get a new position; c stands at 100
    // already and is left out, so a command for c alone has nothing to do and is invalid.
    EXPECT_EQ(setX->positions().size(), 2u);
    EXPECT_EQ(setX->positions().count(c), 0u);
    EXPECT_FALSE(SetScenePositionCommand(bits({c}), 100.0, true, 0.0, false).isValid());

    // Across the outline the move stops at it; less than a unit is no move.
    OffsetScenePositionCommand across(bits({a}), QPointF(1000.5, 0));
    ASSERT_EQ(across.positions().size(), 1u);
    // From (40, 60) the move would end at X 1040.5; the space is 400 wide, so the scene stops at
    // its right edge with Y untouched.
    EXPECT_EQ(across.positions().at(a), QPointF(400, 60));
    EXPECT_FALSE(OffsetScenePositionCommand(bits({a}), QPointF(0.4, 0.4)).isValid());

    // Two drags of one scene are one step; a drag of another is not.
    const int depth = stack().count();
    ASSERT_TRUE(push(std::make_unique<SetScenePositionCommand>(TarnelOperations::PositionMap{{a, QPointF(50, 50)}})));
    ASSERT_TRUE(push(std::make_unique<OffsetScenePositionCommand>(bits({a}), QPointF(10, 0))));
    // The first command puts a at (50, 50), the second moves it by 10 to (60, 50). They are of
    // different classes and still merge into one step, because they move the same scene.
    EXPECT_EQ(stack().count(), depth + 1);
    EXPECT_EQ(positionOf(a), QPointF(60, 50));
    ASSERT_TRUE(push(std::make_unique<SetScenePositionCommand>(TarnelOperations::PositionMap{{b, QPointF(70, 70)}})));
    EXPECT_EQ(stack().count(), depth + 2);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Scene Position"));
    // The first undo takes back b, the second the merged step of a. That one returns to (40, 60),
    // where a stood before both moves, and not to the (50, 50) in between.
    stack().undo();
    stack().undo();
    EXPECT_EQ(positionOf(a), at.position);
    EXPECT_EQ(positionOf(b), at.position);
}

TEST_F(SceneCommands, FadeTimesGoToStaticScenesInHundredthsAndTimelinesInMilliseconds)
{
    const std::uint32_t still = create(Scene::Static, at);
    const std::uint32_t dynamic = create(Scene::Dynamic, at);
    const std::uint32_t timeline = create(Scene::Timeline, at);
    // A timeline scene has no fade time, so a set holding nothing else leaves nothing to change.
    EXPECT_FALSE(SetSceneFadeTimeCommand(bits({timeline}), 1500).isValid());
    // What already has the time is left out.
    EXPECT_FALSE(SetSceneFadeTimeCommand(bits({still, dynamic}), 2000).isValid());

    // The timeline scene in the set is passed over. 1230 ms is stored as 123 in the static look
    // and as 1230 in the dynamic scene.
    ASSERT_TRUE(push(std::make_unique<SetSceneFadeTimeCommand>(bits({still, dynamic, timeline}), 1230)));
    EXPECT_EQ(staticFade(still), 123);
    EXPECT_EQ(dynamicFade(dynamic), 1230);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Scene Fade Time"));
    // The next edit of the same scenes merges: one undo goes back to the start.
    const int depth = stack().count();
    // This set lacks the timeline scene and merges all the same, as that scene was never part of
    // the change. The undo then skips 1230 and goes back to the 2000 ms the scenes were created
    // with.
    ASSERT_TRUE(push(std::make_unique<SetSceneFadeTimeCommand>(bits({still, dynamic}), 500)));
    EXPECT_EQ(stack().count(), depth);
    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(staticFade(still), 200);
    EXPECT_EQ(dynamicFade(dynamic), 2000);
}

} // namespace SceneCommandsTestFile
