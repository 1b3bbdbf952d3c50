// The scene property models on a project activated by the real engine, its
// change handlers following every commit: the scene properties (fade times
// in milliseconds, timeline lengths refused below the content, "Crop to
// content" as one step, Off scenes making the selection read-only,
// positions read-only across spaces, the editor's open scene shown and
// edited instead of the selection, dynamic fades merged), the scene
// editor's transition model over the live parameter editor, and the timing
// model of the timeline element editor.

#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_scene_command.h"
#include "commands/move_timeline_el_command.h"
#include "commands/operations/scene_operations.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "helpers/helper_launch_actions.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "operations/space_operations.h"
#include "property_models/scene_property_model.h"
#include "property_models/scene_transition_property_model.h"
#include "property_models/timeline_element_time_model.h"

#include <QAction>
#include <QPolygonF>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

namespace ScenePropertyModelsTestFile {

using std::chrono::milliseconds;
using Model = ScenePropertyModel;
using Flags = AbstractPropertyModel::Flags;
// create() returns this when its command is refused, so a test compares against it before using
// the id. Timeline elements have their own marker, Timeline::NoId.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// The ids a spy saw, in order.
std::vector<unsigned> idsOf(const QSignalSpy& spy)
{
    std::vector<unsigned> ids;
    // Only the first signal argument is kept, so the spied signal has to carry the property id
    // there. An argument that cannot convert comes out of toUInt as 0 and would look like property
    // 0.
    for (const QList<QVariant>& call : spy)
        ids.push_back(call.at(0).toUInt());
    return ids;
}

// Fixture with two spaces and an empty selection to start from. Its helpers come in two kinds:
// push() and create() go through the undo framework like user commands, while setStaticFade(),
// setLength(), addElement(), clearTimeline() and createOff() write inside edit() to prepare a
// state.
class SceneProperties : public AppTest::ActivatedProject
{
protected:
    // The tests read the model right after an edit or an undo, so they need the change handlers to
    // run with the commits.
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base SetUp still
        // returns to here and has to be noticed before the project is edited.
        if (HasFatalFailure())
            return;
        edit([&] {
            // The hall's outline is 4000 wide and the foyer is placed at x 5000, which keeps the
            // two apart.
            hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 3000)), NoId);
            foyer = TarnelOperations::createSpace(QPointF(5000, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), NoId);
        });
    }
    void TearDown() override
    {
        // TearDown runs even after a SetUp that failed, so the engine may not exist. The open
        // scene is closed while the project is still there, before the base class takes it down.
        if (engine)
            engine->sceneEditor()->clearCurrentScene();
        ActivatedProject::TearDown();
    }

    // These accessors dereference the engine without a check and hold only once SetUp has
    // succeeded.
    Model& model() { return engine->scenePropertyModel(); }
    SceneEditor& editor() { return *engine->sceneEditor(); }
    // The project's own undo stack. Edits inside an open scene are counted on the editor's
    // lookUndoStack() instead, as the element tests do.
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    template <class C>
    bool push(std::unique_ptr<C> command)
    {
        const bool pushed = engine->services().undoFramework().push(command);
        // Waiting here lets the callers read the archive and the models as soon as push() returns.
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed;
    }
    std::uint32_t create(std::uint8_t type, std::uint32_t space, QPointF at = QPointF(40, 60))
    {
        auto command = std::make_unique<CreateSceneCommand>(type, SpaceLocation{space, at}, 0,
                                                            engine->services().commandServices());
        // The command's ownership moves away in the next call, but the new scene's id is known
        // only after it has run, so a plain pointer is kept. It is read only after an accepted
        // push; a refused command may already be gone, hence the early return.
        CreateSceneCommand* kept = command.get();
        if (!push(std::move(command)))
            return NoId;
        return kept->sceneId();
    }
    static Archive::ConstObjectPtr<Scene> scene(std::uint32_t id) { return Archive::findObject<Scene>(id); }
    // A scene holds just the id of its content, and its type decides which array that id belongs
    // to. The scene has to exist, because the result of the lookup is dereferenced unchecked.
    static std::uint32_t contentOf(std::uint32_t sceneId) { return scene(sceneId)->getContentId(); }
    static Archive::ConstObjectPtr<Timeline> timelineOf(std::uint32_t sceneId)
    {
        // Valid for timeline and dynamic scenes, whose content is a Timeline. A static scene's
        // content id counts in the StaticScene array and would find nothing or an unrelated
        // timeline here.
        return Archive::findObject<Timeline>(contentOf(sceneId));
    }
    void select(std::initializer_list<std::uint32_t> ids)
    {
        // The set is sized to the manager's capacity for scenes, so each id must lie below that
        // capacity.
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Scenes));
        for (const std::uint32_t id : ids)
            set.set(id);
        // The new set replaces the old selection, so each select() call names the complete
        // selection.
        engine->services().selectionManager().selectScenes(set, SelectionManager::ClearAndSelect);
    }
    void setStaticFade(std::uint32_t sceneId, std::int32_t hundredths)
    {
        // Static fades are stored in hundredths of a second while the model speaks milliseconds:
        // 200 here reads as 2000 ms there.
        edit([&] { VeskoOperations::setStaticSceneFadeTime(contentOf(sceneId), hundredths); });
    }
    void setLength(std::uint32_t sceneId, std::int32_t length)
    {
        // Writes the length in milliseconds straight into the timeline, past the checks the model
        // makes, and leaves the count of the base undo stack as it was.
        edit([&] { Archive::editObject<Timeline>(contentOf(sceneId))->setLength(length); });
    }
    // An element on a row of its own, from start to end.
    std::uint32_t addElement(std::uint32_t sceneId, std::int32_t start, std::int32_t end)
    {
        // Filled in by the lambda through its reference capture; it keeps this value if the lambda
        // never gets to add the element.
        std::uint32_t index = Timeline::NoId;
        edit([&](TimelineBuilder::Operations& operations) {
            auto timeline = Archive::editObject<Timeline>(contentOf(sceneId));
            TimelineEl element;
            element.setType(TimelineElScene);
            // The row number follows the element count, so elements added one after another get
            // different rows and may overlap in time, such as 1000 to 3000 and 1000 to 4000.
            element.linkedRows.insert(FixOrGroupKey::make(5, std::uint16_t(timeline->getElementCount() + 1)));
            index = timeline->addElement(element, start, end, 0, 0, Timeline::NoId, -1,
                                         operations[contentOf(sceneId)]);
        });
        return index;
    }
    // Every element of a fresh timeline scene removed.
    void clearTimeline(std::uint32_t sceneId)
    {
        edit([&](TimelineBuilder::Operations& operations) {
            auto timeline = Archive::editObject<Timeline>(contentOf(sceneId));
            // A copy of the id set, taken before the first removal, so that removing elements
            // cannot disturb the walk over it.
            const Pellin::Bitvector ids = timeline->getElementIdSet();
            for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
                timeline->removeElement(std::uint32_t(id), operations[contentOf(sceneId)]);
        });
    }
    // A scene that switches its space off, as a saved project holds one.
    std::uint32_t createOff(std::uint32_t space)
    {
        std::uint32_t id = NoId;
        edit([&] {
            Archive::ObjectId look = Archive::INVALID_OBJECT;
            auto content = std::make_shared<StaticScene>();
            // 300 hundredths, which the model has to show as 3000 ms.
            content->getLook().setFadeTime(300);
            // The content goes in first because addObject() hands out the id that the scene then
            // stores as its content id.
            Archive::addObject(StaticScene::_getArrayId(), look, Archive::PointerBase(content));
            auto made = std::make_shared<Scene>();
            made->setType(Scene::Off);
            made->setContentId(std::uint32_t(look));
            made->setLocation(SpaceLocation{space, QPointF(10, 10)});
            // A number that no merged value may show: with a static scene selected as well, the
            // model has to give that scene's number and not 77.
            made->setUserNumber(77);
            Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(made));
            id = std::uint32_t(sceneId);
        });
        return id;
    }
    // As the tests read the flags: 3 is shown and editable, 2 shown but read-only, 1 hidden, and 0
    // hidden and disabled as well.
    Flags flags(unsigned id) { return model().flags(id); }

    std::uint32_t hall = 0;
    std::uint32_t foyer = 0;
};

// Follows one static scene through reading, editing, opening and deleting, counting the undo steps
// on the way. A refused write must return false and leave the count alone.
TEST_F(SceneProperties, OneStaticSceneShowsItsFadeInMillisecondsAndHidesTheDuration)
{
    const std::uint32_t still = create(Scene::Static, hall);
    ASSERT_NE(still, NoId);
    setStaticFade(still, 200);
    select({still});
    EXPECT_EQ(model().value(Model::Kind).value<Scene::Type>(), Scene::Static);
    EXPECT_EQ(model().value(Model::FadeTime).value<milliseconds>(), milliseconds(2000));
    EXPECT_EQ(flags(Model::FadeTime), Flags(3));
    // A static scene has no length, so the value is invalid, which differs from a length of zero,
    // and the field is hidden.
    EXPECT_FALSE(model().value(Model::Duration).isValid());
    EXPECT_EQ(flags(Model::Duration), Flags(1));
    // No own name: the default as placeholder.
    EXPECT_EQ(flags(Model::Name), Flags(0x103));
    EXPECT_EQ(model().value(Model::Number).toUInt(), scene(still)->getUserNumber());
    EXPECT_EQ(flags(Model::X), Flags(3));

    // A fade edit is one step and comes back through the change handlers.
    const int depth = stack().count();
    ASSERT_TRUE(model().setValue(Model::FadeTime, QVariant::fromValue(milliseconds(1500))));
    EXPECT_EQ(stack().count(), depth + 1);
    EXPECT_EQ(model().value(Model::FadeTime).value<milliseconds>(), milliseconds(1500));
    // A plain integer is accepted as milliseconds too. It equals the fade already shown, so the
    // refusal comes from the comparison and not from the type.
    EXPECT_FALSE(model().setValue(Model::FadeTime, qint64(1500))) << "nothing would change";
    // Text that gives no duration is refused before anything reaches the undo stack.
    EXPECT_FALSE(model().setValue(Model::FadeTime, QStringLiteral("soon")));
    EXPECT_EQ(stack().count(), depth + 1);
    ASSERT_TRUE(model().setValue(Model::Name, QStringLiteral("Evening")));
    EXPECT_EQ(model().value(Model::Name).toString(), QStringLiteral("Evening"));
    EXPECT_EQ(flags(Model::Name), Flags(3));
    EXPECT_FALSE(model().setValue(Model::Kind, 1)) << "read-only";
    EXPECT_FALSE(model().setValue(Model::PlanSize, QSize(1, 1)));

    // "Edit..." opens the scene in the editor; "Delete" takes it away in one step.
    QAction* edit = model().action(Model::EditAction);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit..."));
    edit->trigger();
    EXPECT_EQ(editor().currentSceneId(), int(still));
    // Nothing changed: cancelling asks nothing and leaves the editor's mode.
    ASSERT_TRUE(editor().cancelEdit());
    // Leaving the edit mode is finished by queued state machine events; they have to be handled
    // before the delete action is tried.
    flushStateMachineEvents(&engine->services().stateMachine());
    QAction* remove = model().action(Model::DeleteAction);
    EXPECT_EQ(remove->shortcuts().size(), 2);
    const int before = stack().count();
    remove->trigger();
    // The action pushes its command itself and not through the fixture's push(), so the wait has
    // to be made here.
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_FALSE(scene(still));
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Delete Scene"));
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected any more";
    // The deleted scene has dropped out of the selection, and with no scene left the model has no
    // kind to show.
    EXPECT_FALSE(model().value(Model::Kind).isValid());
}

// The only element ends at 9000 in a timeline of 12000, so cropping has 3000 ms to take away. The
// action is visible only while the timeline reaches beyond its last element.
TEST_F(SceneProperties, CropToContentIsOfferedBeforeTheLengthAndCropsInOneStep)
{
    const std::uint32_t timeline = create(Scene::Timeline, hall);
    ASSERT_NE(timeline, NoId);
    // Whatever a new timeline scene holds is removed, so that the element added below alone
    // decides where the content ends.
    clearTimeline(timeline);
    setLength(timeline, 12000);
    ASSERT_NE(addElement(timeline, 1000, 9000), Timeline::NoId);
    select({timeline});
    EXPECT_EQ(model().value(Model::Duration).value<milliseconds>(), milliseconds(12000));
    EXPECT_EQ(flags(Model::Duration), Flags(3));
    EXPECT_EQ(flags(Model::FadeTime), Flags(1));
    QAction* crop = model().action(Model::CropAction);
    ASSERT_NE(crop, nullptr);
    EXPECT_TRUE(crop->isVisible());
    EXPECT_TRUE(crop->isEnabled());
    EXPECT_EQ(crop->text(), QStringLiteral("Crop to content"));

    const int depth = stack().count();
    crop->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(stack().count(), depth + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Timeline Length"));
    EXPECT_EQ(timelineOf(timeline)->getLength(), 9000);
    EXPECT_EQ(model().value(Model::Duration).value<milliseconds>(), milliseconds(9000));
    EXPECT_FALSE(crop->isVisible()) << "the last element ends at the end";
    // Undo brings the length back to 12000, and the action has to reappear through the change
    // handlers without a new selection.
    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(timelineOf(timeline)->getLength(), 12000);
    EXPECT_TRUE(crop->isVisible());

    // Without elements there is nothing to crop to.
    clearTimeline(timeline);
    EXPECT_FALSE(crop->isVisible());
    EXPECT_FALSE(crop->isEnabled());
}

// Checks both lower limits for a length: one second for an empty timeline, and the end of the last
// element for a filled one.
TEST_F(SceneProperties, LengthsShorterThanTheContentAreRefusedWithoutAStep)
{
    const std::uint32_t timeline = create(Scene::Timeline, hall);
    ASSERT_NE(timeline, NoId);
    clearTimeline(timeline);
    setLength(timeline, 12000);
    select({timeline});
    // An empty timeline takes no length below a second.
    const int depth = stack().count();
    EXPECT_FALSE(model().setValue(Model::Duration, QVariant::fromValue(milliseconds(900))));
    EXPECT_EQ(stack().count(), depth);
    // Exactly 1000 ms is accepted, so the limit itself is still allowed, while 900 was not.
    EXPECT_TRUE(model().setValue(Model::Duration, QVariant::fromValue(milliseconds(1000))));
    EXPECT_EQ(stack().count(), depth + 1);

    setLength(timeline, 12000);
    addElement(timeline, 0, 9000);
    // 6000 would cut the element that ends at 9000, so the write is refused even though it is well
    // above one second.
    EXPECT_FALSE(model().setValue(Model::Duration, QVariant::fromValue(milliseconds(6000))));
    // Still the one step from the accepted 1000 ms: neither the refusal nor the fixture's own
    // edits before it added to the stack.
    EXPECT_EQ(stack().count(), depth + 1);
    EXPECT_EQ(timelineOf(timeline)->getLength(), 12000);
    EXPECT_EQ(model().value(Model::Duration).value<milliseconds>(), milliseconds(12000));
}

TEST_F(SceneProperties, TwoTimelinesOfDifferentLengthsReadMixedAndCroppingThemDoesNothing)
{
    const std::uint32_t first = create(Scene::Timeline, hall);
    const std::uint32_t second = create(Scene::Timeline, hall, QPointF(80, 60));
    ASSERT_NE(second, NoId);
    for (const std::uint32_t id : {first, second})
        clearTimeline(id);
    // Different lengths, 12000 and 10000, make the merged duration invalid. The field stays
    // editable all the same, since both scenes have a length to set.
    setLength(first, 12000);
    setLength(second, 10000);
    addElement(first, 0, 9000);
    select({first, second});
    EXPECT_FALSE(model().value(Model::Duration).isValid());
    EXPECT_EQ(flags(Model::Duration), Flags(3));
    QAction* crop = model().action(Model::CropAction);
    EXPECT_TRUE(crop->isVisible()) << "either can be cropped";
    const int depth = stack().count();
    // With two timelines selected the visible action is without effect: no step is pushed, and the
    // first keeps its 12000 although its content ends at 9000.
    crop->trigger();
    EXPECT_EQ(stack().count(), depth);
    EXPECT_EQ(timelineOf(first)->getLength(), 12000);

    // A static scene with a timeline scene: mixed kinds, the duration hidden.
    const std::uint32_t still = create(Scene::Static, hall);
    select({still, first});
    EXPECT_FALSE(model().value(Model::Kind).isValid());
    // One scene without a length is enough to hide the duration, while the fade stays editable
    // although the timeline scene alone would hide it.
    EXPECT_EQ(flags(Model::Duration), Flags(1));
    EXPECT_EQ(flags(Model::FadeTime), Flags(3));
}

// Selecting an Off scene together with others takes the editing away from the whole selection, not
// just from the Off scene.
TEST_F(SceneProperties, AnOffSceneMakesTheSelectionReadOnlyAndHidesTheTagLauncher)
{
    const std::uint32_t still = create(Scene::Static, hall);
    const std::uint32_t off = createOff(hall);
    ASSERT_NE(off, NoId);
    QAction* tag = model().action(Model::TagAction);
    ASSERT_NE(tag, nullptr);
    // The model hands out the launcher's own action and not a copy, so hiding it through the
    // selection hides it wherever that action is shown.
    EXPECT_EQ(tag, engine->helperLaunchActions().action(HelperLaunchActions::TagScenesOfScene));
    select({still});
    EXPECT_TRUE(model().action(Model::DeleteAction)->isEnabled());
    EXPECT_TRUE(model().action(Model::EditAction)->isEnabled());
    EXPECT_TRUE(tag->isVisible());

    select({still, off});
    // Only the enabled bit is tested, because whether a field is shown still differs from property
    // to property.
    for (unsigned id = 0; id <= 10; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(flags(id).testFlag(AbstractPropertyModel::Enabled));
    }
    EXPECT_FALSE(model().action(Model::DeleteAction)->isEnabled());
    EXPECT_FALSE(model().action(Model::EditAction)->isEnabled());
    EXPECT_FALSE(tag->isVisible());
    // The Off scene has no number of its own.
    EXPECT_EQ(model().value(Model::Number).toUInt(), scene(still)->getUserNumber());
    // The positions do differ, x 40 against x 10, so X has no common value.
    EXPECT_FALSE(model().value(Model::X).isValid());

    select({off});
    EXPECT_EQ(model().value(Model::Kind).value<Scene::Type>(), Scene::Off);
    // createOff() gives the scene no name; the model supplies this one.
    EXPECT_EQ(model().value(Model::Name).toString(), QStringLiteral("Off"));
    EXPECT_EQ(flags(Model::X), Flags(0)) << "hidden for Off scenes alone";
    EXPECT_EQ(model().value(Model::FadeTime).value<milliseconds>(), milliseconds(3000));
}

// here and there have the same coordinates, (40, 60), but in different spaces, so it is the space
// and not the numbers that makes the position read-only.
TEST_F(SceneProperties, ScenesInDifferentSpacesShowTheirPositionReadOnly)
{
    const std::uint32_t here = create(Scene::Static, hall);
    const std::uint32_t there = create(Scene::Static, foyer);
    const std::uint32_t near = create(Scene::Static, hall, QPointF(90, 60));
    select({here, there});
    EXPECT_EQ(flags(Model::X), Flags(2));
    EXPECT_EQ(flags(Model::Y), Flags(2));
    EXPECT_FALSE(model().value(Model::Space).isValid());
    select({here, near});
    // In one space X is editable even though 40 and 90 differ. Y is 60 for both and is shown as
    // the common value.
    EXPECT_EQ(flags(Model::X), Flags(3));
    EXPECT_EQ(model().value(Model::Space).toUInt(), hall);
    EXPECT_FALSE(model().value(Model::X).isValid());
    EXPECT_EQ(model().value(Model::Y).toDouble(), 60.0);
    // Two numbers: renumbering is refused.
    EXPECT_FALSE(model().value(Model::Number).isValid());
    EXPECT_EQ(flags(Model::Number), Flags(2));
    // Refused for a selection with two numbers, where one new number would have to serve both
    // scenes.
    EXPECT_FALSE(model().setValue(Model::Number, 40));
}

// While the editor has a scene open the model shows that scene, and its
// position and fade edits act on it, not on the other selected scenes.
TEST_F(SceneProperties, WhileTheEditorHasASceneOpenTheModelShowsAndEditsThatSceneOnly)
{
    const std::uint32_t open = create(Scene::Static, hall);
    const std::uint32_t other = create(Scene::Static, hall, QPointF(200, 60));
    setStaticFade(open, 100);
    setStaticFade(other, 400);
    select({open, other});
    // 100 and 400 hundredths, so the selection reads mixed until the editor opens one of the two.
    EXPECT_FALSE(model().value(Model::FadeTime).isValid());
    ASSERT_TRUE(editor().activate(open));
    // Both scenes were selected, yet the model now holds the open one alone.
    EXPECT_EQ(model().scenes().count(), 1u);
    EXPECT_TRUE(model().scenes().test(open));
    EXPECT_EQ(model().value(Model::FadeTime).value<milliseconds>(), milliseconds(1000));
    EXPECT_EQ(model().value(Model::X).toDouble(), 40.0);

    ASSERT_TRUE(model().setValue(Model::X, 120.0));
    // The edit is in the archive at once, before commitEdit(); the commit further down only has to
    // keep it.
    EXPECT_EQ(scene(open)->getLocation().position.x(), 120.0);
    EXPECT_EQ(scene(other)->getLocation().position.x(), 200.0);
    ASSERT_TRUE(model().setValue(Model::FadeTime, QVariant::fromValue(milliseconds(5000))));
    // 5000 ms are stored as 500 hundredths, and the other scene keeps its 400.
    EXPECT_EQ(Archive::findObject<StaticScene>(contentOf(open))->getLook().getFadeTime(), 500);
    EXPECT_EQ(Archive::findObject<StaticScene>(contentOf(other))->getLook().getFadeTime(), 400);
    ASSERT_TRUE(model().offsetValue(Model::Y, 10.0));
    // The offset would have moved this scene from 60 to 70 if it had reached the whole selection.
    EXPECT_EQ(scene(other)->getLocation().position.y(), 60.0);

    ASSERT_TRUE(editor().commitEdit());
    // The editor closes the scene through queued events, and the model follows the selection again
    // only after they have run.
    flushStateMachineEvents(&engine->services().stateMachine());
    EXPECT_EQ(scene(open)->getLocation().position.x(), 120.0) << "committed";
    // Closing the scene selects it, and the model follows the selection again.
    EXPECT_EQ(model().scenes().count(), 1u);
    EXPECT_TRUE(model().scenes().test(open));
    select({open, other});
    EXPECT_EQ(model().scenes().count(), 2u);
}

// Dynamic scenes' fade times merge like every other value: two different
// ones read mixed, never the last one's.
TEST_F(SceneProperties, DynamicScenesWithDifferentFadesReadMixed)
{
    const std::uint32_t first = create(Scene::Dynamic, hall);
    const std::uint32_t second = create(Scene::Dynamic, hall, QPointF(90, 60));
    ASSERT_NE(second, NoId);
    edit([&](TimelineBuilder::Operations& operations) {
        // A dynamic scene's fade is given in milliseconds, unlike a static one's hundredths. Only
        // the second scene is changed, so the first keeps the fade it was created with.
        VeskoOperations::setDynamicSceneFadeTime(contentOf(second), 3000, operations);
    });
    select({first, second});
    EXPECT_FALSE(model().value(Model::FadeTime).isValid());
    EXPECT_EQ(flags(Model::FadeTime), Flags(3));
    // Writing while the value is mixed gives both scenes the same fade, so it reads as one value
    // afterwards.
    ASSERT_TRUE(model().setValue(Model::FadeTime, qint64(3000)));
    EXPECT_EQ(model().value(Model::FadeTime).value<milliseconds>(), milliseconds(3000));
}

// Adds the scene editor's transition model, whose fade is the live Editor's, kept in hundredths,
// and not a value of its own.
class SceneTransition : public SceneProperties
{
protected:
    SceneTransitionPropertyModel& transition() { return editor().transitionModel(); }
};

TEST_F(SceneTransition, OpeningAStaticSceneShowsTheLiveFadeNotifiedOnce)
{
    const std::uint32_t still = create(Scene::Static, hall);
    const std::uint32_t next = create(Scene::Static, hall, QPointF(90, 60));
    Editor::instance()->setFadeTime(150);
    // The spies are set up before the scene is opened, so that they catch the notifications of the
    // opening itself.
    QSignalSpy values(&transition(), &AbstractPropertyModel::valueChanged);
    QSignalSpy flagSpy(&transition(), &AbstractPropertyModel::flagsChanged);
    ASSERT_TRUE(editor().activate(still));
    // Opening loads the scene's look, its fade with it: the field shows the
    // live editor's fade from then on.
    const int live = Editor::instance()->fadeTime();
    EXPECT_EQ(transition().value(0).value<milliseconds>(), milliseconds(live * 10));
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(flagSpy.count(), 1);

    // Another static scene: the editor closes the first (no scene, 0) and
    // opens the next, whose fade the field shows again.
    values.clear();
    ASSERT_TRUE(editor().activate(next)) << "nothing was edited, so nothing is asked";
    EXPECT_EQ(Editor::instance()->fadeTime(), live);
    // One notification for the closing and one for the opening, even though both scenes end up
    // showing the same fade.
    EXPECT_EQ(values.count(), 2);
    EXPECT_EQ(transition().value(0).value<milliseconds>(), milliseconds(live * 10));
    values.clear();
    ASSERT_TRUE(editor().activate(next)) << "the open scene again";
    EXPECT_EQ(values.count(), 0) << "nothing to tell";

    // Written as hundredths, read back from the live editor.
    EXPECT_TRUE(transition().setValue(0, QVariant::fromValue(milliseconds(2345))));
    // 2345 ms becomes 234 hundredths, the last digit cut off and not rounded up. It reads back as
    // 2340 ms, which is why writing 2340 next counts as no change.
    EXPECT_EQ(Editor::instance()->fadeTime(), 234);
    EXPECT_EQ(transition().value(0).value<milliseconds>(), milliseconds(2340));
    EXPECT_FALSE(transition().setValue(0, QVariant::fromValue(milliseconds(2340)))) << "already shown";
    EXPECT_FALSE(transition().setValue(1, 100));
}

TEST_F(SceneTransition, ATimelineSceneOrAClosedEditorShowsNoFadeAndRefusesWrites)
{
    const std::uint32_t still = create(Scene::Static, hall);
    const std::uint32_t timeline = create(Scene::Timeline, hall, QPointF(90, 60));
    ASSERT_TRUE(editor().activate(still));
    // The static scene's look gave the live editor its fade; nothing below may change it.
    const int live = Editor::instance()->fadeTime();
    ASSERT_TRUE(editor().activate(timeline));
    // Without a fade to show the value is a valid zero, not an invalid one, so a reader cannot
    // tell it from a real fade of 0.
    EXPECT_EQ(transition().value(0).value<milliseconds>(), milliseconds(0));
    EXPECT_FALSE(transition().setValue(0, QVariant::fromValue(milliseconds(4000))));
    EXPECT_EQ(Editor::instance()->fadeTime(), live);
    editor().clearCurrentScene();
    EXPECT_EQ(transition().value(0).value<milliseconds>(), milliseconds(0));
    EXPECT_FALSE(transition().setValue(0, QVariant::fromValue(milliseconds(4000))));
    EXPECT_EQ(Editor::instance()->fadeTime(), live);
}

// A single write goes to two places here: the live editor and the elements selected in the
// timeline element editor.
TEST_F(SceneTransition, OnADynamicSceneAWriteAlsoFadesTheSelectedElements)
{
    const std::uint32_t dynamic = create(Scene::Dynamic, hall);
    ASSERT_NE(dynamic, NoId);
    ASSERT_TRUE(editor().activate(dynamic));
    VeskoTimelineElEditor* elements = editor().timelineElEditor();
    ASSERT_NE(elements, nullptr);
    const Pellin::Bitvector ids = timelineOf(dynamic)->getElementIdSet();
    // A new dynamic scene already holds at least one element; the rest of the test needs one to
    // select.
    ASSERT_TRUE(ids.any());
    const auto index = std::uint32_t(ids.find_first());
    // ClearFirst drops whatever opening the scene had selected, so this element alone is selected
    // for the write.
    elements->select(index, TimelineElEditor::Select | TimelineElEditor::ClearFirst);
    EXPECT_TRUE(transition().setValue(0, QVariant::fromValue(milliseconds(3000))));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(Editor::instance()->fadeTime(), 300);
    // The same three seconds in two units: 300 hundredths in the live editor, 3000 ms on the
    // element.
    EXPECT_EQ(timelineOf(dynamic)->findFragment(index)->getFade(), 3000);
}

// Fixture with an open timeline scene and two elements that share their start, 1000, but differ in
// end and in length, 2000 against 3000 ms.
class ElementTimes : public SceneProperties
{
protected:
    void SetUp() override
    {
        SceneProperties::SetUp();
        if (HasFatalFailure())
            return;
        timeline = create(Scene::Timeline, hall);
        ASSERT_NE(timeline, NoId);
        clearTimeline(timeline);
        first = addElement(timeline, 1000, 3000);
        second = addElement(timeline, 1000, 4000);
        // The scene is opened last, when its elements are in place, and it has to be open before
        // elements() and times() may be used.
        ASSERT_TRUE(editor().activate(timeline));
        ASSERT_NE(editor().timelineElEditor(), nullptr);
    }
    VeskoTimelineElEditor& elements() { return *editor().timelineElEditor(); }
    TimelineElementTimeModel& times() { return elements().timeModel(); }
    void selectElements(std::initializer_list<std::uint32_t> indexes)
    {
        // Room for the indexes 0 to 63; larger ones must not be passed.
        Pellin::Bitvector set(64);
        for (const std::uint32_t index : indexes)
            set.set(index);
        elements().setSelection(set);
    }

    std::uint32_t timeline = NoId;
    std::uint32_t first = Timeline::NoId;
    std::uint32_t second = Timeline::NoId;
};

TEST_F(ElementTimes, NothingSelectedHidesEveryTimingFieldAndACommonStartIsShownAlone)
{
    elements().clearSelection();
    for (unsigned id = 0; id <= 6; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(times().value(id).isValid());
        EXPECT_EQ(times().flags(id), Flags(1));
    }
    EXPECT_FALSE(times().setValue(TimelineElementTimeModel::Fade, 500)) << "nothing selected";

    selectElements({first, second});
    EXPECT_EQ(times().value(TimelineElementTimeModel::Start).toInt(), 1000);
    EXPECT_FALSE(times().value(TimelineElementTimeModel::End).isValid());
    EXPECT_FALSE(times().value(TimelineElementTimeModel::Length).isValid());
    for (unsigned id = 0; id <= 4; ++id)
        EXPECT_EQ(times().flags(id), Flags(3));
    // The skew fields follow the selection but stay hidden.
    EXPECT_EQ(times().value(TimelineElementTimeModel::SkewTypeProperty).value<SkewType>(), SkewTypeNone);
    EXPECT_EQ(times().flags(TimelineElementTimeModel::SkewTypeProperty), Flags(1));
    EXPECT_EQ(times().flags(TimelineElementTimeModel::SkewDirectionProperty), Flags(1));
    EXPECT_EQ(TimelineElementTimeModel::skewTypeName(3), QStringLiteral("Wave"));
    // A number without a name gives a fallback text, not an empty one.
    EXPECT_EQ(TimelineElementTimeModel::skewDirectionName(9), QStringLiteral("Unknown"));

    // One edit of both, as one step of the open scene's own stack; the same
    // again changes nothing.
    QUndoStack& sceneSteps = editor().lookUndoStack();
    const int depth = sceneSteps.count();
    EXPECT_TRUE(times().setValue(TimelineElementTimeModel::Fade, 500));
    // Two elements changed, but one step, so a single undo takes the fade back from both.
    EXPECT_EQ(sceneSteps.count(), depth + 1);
    EXPECT_EQ(times().value(TimelineElementTimeModel::Fade).toInt(), 500);
    EXPECT_FALSE(times().setValue(TimelineElementTimeModel::Fade, 500));
    EXPECT_TRUE(times().setValue(TimelineElementTimeModel::SkewTypeProperty, QVariant::fromValue(SkewTypeWave)));
    EXPECT_EQ(timelineOf(timeline)->findFragment(first)->getTimelineEl().skewType, std::uint32_t(SkewTypeWave));
    EXPECT_FALSE(times().setValue(TimelineElementTimeModel::SkewTypeProperty, QVariant::fromValue(SkewTypeWave)))
        << "no element changed";
    // The fade and the skew type made one step each; the two repeated writes made none.
    EXPECT_EQ(sceneSteps.count(), depth + 2);
    // An id past the last one checked above, 6, is refused even with elements selected.
    EXPECT_FALSE(times().setValue(7, 1));
}

// A skew edit is a kind of edit of its own: an edit of another kind between
// two skew edits (a release time, even when undone) makes them two steps.
TEST_F(ElementTimes, SkewEditsAroundAReleaseEditAreTwoUndoSteps)
{
    selectElements({first});
    QUndoStack& sceneSteps = editor().lookUndoStack();
    const int depth = sceneSteps.count();
    ASSERT_TRUE(times().setValue(TimelineElementTimeModel::SkewTypeProperty, QVariant::fromValue(SkewTypeWave)));
    ASSERT_TRUE(times().setValue(TimelineElementTimeModel::Release, 200));
    EXPECT_EQ(sceneSteps.count(), depth + 2);
    // The undone release step stays on the stack as something to redo, so the count is still depth
    // + 2.
    sceneSteps.undo();
    ASSERT_TRUE(times().setValue(TimelineElementTimeModel::SkewTypeProperty, QVariant::fromValue(SkewTypeSpread)));
    // The new push discards the undone release step and takes its place: again depth + 2. Had it
    // merged with the first skew edit, the count would be depth + 1.
    EXPECT_EQ(sceneSteps.count(), depth + 2);
    sceneSteps.undo();
    // Undoing Spread has to stop at Wave, which proves that the first skew edit kept a step of its
    // own.
    EXPECT_EQ(timelineOf(timeline)->findFragment(first)->getTimelineEl().skewType, std::uint32_t(SkewTypeWave));
}

TEST_F(ElementTimes, MovingAnElementNotifiesStartAndEndButNotLength)
{
    selectElements({first});
    // Created after the selection, so that only the move's notifications are counted.
    QSignalSpy values(&times(), &AbstractPropertyModel::valueChanged);
    ASSERT_TRUE(push(std::make_unique<MoveTimelineElCommand>(contentOf(timeline),
                                                             std::map<std::uint32_t, std::int32_t>{{first, 5000}}, -1)));
    EXPECT_EQ(times().value(TimelineElementTimeModel::Start).toInt(), 5000);
    // The move shifts the whole element: it starts at 5000, keeps its 2000 ms and so ends at 7000.
    EXPECT_EQ(times().value(TimelineElementTimeModel::End).toInt(), 7000);
    EXPECT_EQ(times().value(TimelineElementTimeModel::Length).toInt(), 2000);
    // Order and repeats both count in this comparison, so a change in how the handlers notify,
    // even a dropped duplicate of 2, fails here.
    EXPECT_EQ(idsOf(values), (std::vector<unsigned>{0, 2, 1, 2}));
}

// A selected element the timeline no longer holds is skipped, in the
// summary and in the edits.
TEST_F(ElementTimes, AMissingSelectedElementIsSkipped)
{
    // Index 40 fits into the 64 bits of the set but belongs to no element of this timeline.
    selectElements({first, 40});
    // The end is the first element's own 3000; counting the missing one as a second value would
    // have made it mixed.
    EXPECT_EQ(times().value(TimelineElementTimeModel::End).toInt(), 3000);
    // True, because the one element that exists was changed; the missing one does not make the
    // whole edit fail.
    EXPECT_TRUE(times().setValue(TimelineElementTimeModel::Release, 200));
    EXPECT_EQ(timelineOf(timeline)->findFragment(first)->getRelease(), 200);
    EXPECT_EQ(times().value(TimelineElementTimeModel::Release).toInt(), 200);
}

} // namespace ScenePropertyModelsTestFile
