// The modes of the real engine on an activated project: each mode shows the
// title and tip of the tool or editor it drives, and the timeline element
// painter paints an element onto a timeline scene open in the scene editor
// as one undo step, driven through the engine's own mode machine.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/activate_station_painter_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/modes/move_fixtures_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_scene_command.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/space_operations.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/station_painter.h"
#include "plan/timeline_element_painter.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "property_models/array_creation_tool_property_model.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QLocale>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ModesInEngineTestFile {

// The all-ones id stands for "no object": it is handed to createSpace in SetUp, and createScene
// returns it when the command is refused, so callers compare against it before using an id.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Gives each test an activated project holding one space, and the helpers to drive the engine's
// own mode machine. Modes change through posted events followed by settle(); objects are made
// through the undo framework, so a test can count steps on its stacks.
class ModesInEngine : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside the base SetUp returns only from that function. The check
        // below stops this one from going on with an engine or project that may not be there.
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        // The space covers 0 to 400 by 0 to 300, so the point (40, 60) that createScene uses lies
        // inside it.
        edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 400, 300)), NoId); });
    }
    void TearDown() override
    {
        // The steps go before the base fixture takes the project down. Clearing an empty stack
        // does nothing, so a test that has already cleared it may still come through here.
        stack().clear();
        ActivatedProject::TearDown();
    }
    VeskoStateMachine& machine() { return engine->services().stateMachine(); }
    // postEvent only queues an event. Until the queue is flushed the old mode is still active, so
    // expectations about a mode come after this call.
    void settle() { flushStateMachineEvents(&machine()); }
    // The base stack, which is not always the active one: while the scene editor is open,
    // activeStack() gives the editor's own stack instead.
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // Creates a scene of the given type in the fixture's space as an undoable step and returns its
    // id, or NoId when the push is refused.
    std::uint32_t createScene(std::uint8_t type)
    {
        SpaceLocation at;
        at.spaceId = space;
        at.position = QPointF(40, 60);
        CommandServices services = engine->services().commandServices();
        services.withMessages(&messages);
        auto command = std::make_unique<CreateSceneCommand>(type, at, 0, services);
        // The plain pointer is taken before the push, which may take the command out of the
        // unique_ptr. It is read only after a successful push, since a refused command need not
        // exist any longer.
        CreateSceneCommand* kept = command.get();
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed ? kept->sceneId() : NoId;
    }
    // Null when no mode has put itself on the stack, as in plain selecting, so a test checks it
    // before reading the texts.
    VeskoState* top() { return machine().stateStack().top(); }

    // Set anew by each SetUp; scenes are placed in this space and its id also names the timeline
    // row painted on.
    std::uint32_t space = 0;
};

TEST_F(ModesInEngine, EachModeShowsTheTextsOfTheToolOrEditorItDrives)
{
    VeskoStateMachine& modes = machine();
    // Lent once, for the engine's life.
    EXPECT_EQ(&modes.fixturePainterState()->stateText(), &engine->fixturePainter().stateText());
    // The addresses are compared, not the words: a mode hands out the very object its tool owns,
    // so a later change of the tool's text shows without copying. Moving and painting fixtures
    // share one text in this way, as the two sampler modes below do.
    EXPECT_EQ(&modes.moveFixturesState()->stateText(), &engine->fixturePainter().stateText());
    EXPECT_EQ(&modes.fixtureArrayPainterState()->stateText(), &engine->arrayCreationToolPropertyModel().stateText());
    EXPECT_EQ(&modes.scenePainterState()->stateText(), &engine->scenePainter().stateText());
    EXPECT_EQ(&modes.stationPainterState()->stateText(), &engine->stationPainter().stateText());
    EXPECT_EQ(&modes.sceneEditorState()->stateText(), &engine->sceneEditor()->stateText());
    EXPECT_EQ(&modes.editFixtureOrderState()->stateText(), &engine->fixtureOrderEditor().stateText());
    EXPECT_EQ(&modes.editSceneFixtureSamplerState()->stateText(), &engine->fixtureSamplerEditor().stateText());
    EXPECT_EQ(&modes.editSpaceFixtureSamplerState()->stateText(), &engine->fixtureSamplerEditor().stateText());

    // What the state tool bar shows while each mode runs.
    struct Case
    {
        // Functions rather than events, because the machine takes ownership of what is posted and
        // deletes it; each post needs a fresh object. The array case has two, since the array
        // painter can be entered only from the fixture painter.
        std::vector<QEvent* (*)()> events;
        QString title;
        QString tip;
    } const cases[] = {
        {{[]() -> QEvent* { return new ActivateStationPainterEvent; }},
         "Adding devices",
         "Click on the canvas to create a device. Ctrl+click to create multiple devices. Or move the cursor with the "
         "arrow keys and press Return to create one there. Press Escape to cancel."},
        {{[]() -> QEvent* { return new ActivateScenePainterEvent; }},
         "Adding  scenes",
         "Click on the canvas to create a scene. Ctrl+click to create multiple scenes. Or move the cursor with the "
         "arrow keys and press Return to create one there. Press Escape to cancel."},
        {{[]() -> QEvent* { return new ActivateFixturePainterEvent; },
          []() -> QEvent* { return new ActivateFixtureArrayPainterEvent; }},
         "Painting fixture array...",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Each event is settled before the next is posted, so the second one meets the mode that
        // the first has entered.
        for (auto* event : c.events) {
            modes.postEvent(event());
            settle();
        }
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->stateText().titleText(), c.title);
        EXPECT_EQ(top()->stateText().tipText(), c.tip);
        // One Escape may not be enough: from the array painter the way back leads through the
        // fixture painter. The bound of three makes a mode that never leaves fail the assertion
        // below instead of looping for ever.
        for (int i = 0; i < 3 && !modes.selectState()->active(); ++i) {
            modes.exitCurrentMode();
            settle();
        }
        ASSERT_TRUE(modes.selectState()->active());
    }
    // The array tool's tip tells what keeps the array from being made, the
    // project's limit written as the locale writes numbers.
    const QLocale savedLocale;
    // A locale and the tip expected under it. The rows differ in the grouping sign only: 2,000 in
    // both English locales, 2.000 in German.
    struct Limit
    {
        QLocale locale;
        QString tip;
    };
    const Limit limits[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "No more fixtures of this type fit in the project (it holds 2,000 fixtures at most). A fixture is also "
         "outside the parent space."},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "No more fixtures of this type fit in the project (it holds 2,000 fixtures at most). A fixture is also "
         "outside the parent space."},
        {QLocale(QLocale::German, QLocale::Germany),
         "No more fixtures of this type fit in the project (it holds 2.000 fixtures at most). A fixture is also "
         "outside the parent space."},
    };
    // A capacity of 0 means no further fixture fits. The 2,000 in the tips is the project's limit
    // and does not come from this number.
    engine->arrayCreationToolPropertyModel().errorStatus().setCapacity(0);
    for (const Limit& limit : limits) {
        // The default locale has to change before the texts are rebuilt, because the number is
        // written into the tip at that moment.
        QLocale::setDefault(limit.locale);
        // The first flag brings the sentence about the limit, the second the one about the parent
        // space. With both set the second sentence says "also"; with the second alone, further
        // down, it does not.
        engine->arrayCreationToolPropertyModel().updateStatusTexts(true, true);
        EXPECT_EQ(engine->arrayCreationToolPropertyModel().stateText().tipText(), limit.tip)
            << limit.locale.name().toStdString();
    }
    // Put back before anything else runs, since the default locale belongs to the whole process.
    // The loop uses EXPECT, so a wrong tip does not skip this line.
    QLocale::setDefault(savedLocale);
    engine->arrayCreationToolPropertyModel().updateStatusTexts(false, true);
    EXPECT_EQ(engine->arrayCreationToolPropertyModel().stateText().tipText(), "A fixture is outside the parent space.");
    engine->arrayCreationToolPropertyModel().updateStatusTexts(false, false);

    // The scene editor names the scene it edits.
    const std::uint32_t scene = createScene(Scene::Timeline);
    ASSERT_NE(scene, NoId);
    // The editor is given its scene before the mode is entered; the event itself carries no scene
    // id.
    ASSERT_TRUE(engine->sceneEditor()->activate(scene));
    modes.postEvent(new ActivateSceneEditorEvent);
    settle();
    ASSERT_EQ(top(), modes.sceneEditorState());
    // The name is asked for rather than spelled out, so the check does not depend on how a new
    // scene is named.
    EXPECT_EQ(top()->stateText().titleText(), QStringLiteral("Editing %1").arg(TextUtils::sceneName(scene)));
}

TEST_F(ModesInEngine, ThePainterPaintsAnElementOnATimelineSceneOfTheOpenProjectAsOneUndoStep)
{
    // The project numbered the library's templates at activation; the
    // painter takes the remembered one, the default Colour Sequence, again.
    VeskoPresetLibrary& library = engine->presetLibrary();
    const std::uint16_t colourSequence = library.findTypeByUuid(ColourSequencePresetTemplate::staticUuid());
    // 0xFFFF is the answer for a template the library does not have.
    ASSERT_NE(colourSequence, 0xFFFF);
    TimelineElementPainter& painter = engine->timelineElementPainter();
    painter.restorePresetTemplate();
    ASSERT_EQ(painter.parameters().presetTemplateId(), colourSequence);

    const std::uint32_t scene = createScene(Scene::Timeline);
    ASSERT_NE(scene, NoId);
    // Counted after the scene was created, so that step is included. The number must stay the same
    // later, when the element lands on another stack.
    const int steps = stack().count();
    const std::uint32_t timelineId = Archive::findObject<Scene>(scene)->getContentId();
    // Kept for comparison, so the test does not rely on a new timeline being empty.
    const std::uint32_t before = Archive::findObject<Timeline>(timelineId)->getElementCount();
    ASSERT_TRUE(engine->sceneEditor()->activate(scene));
    machine().postEvent(new ActivateSceneEditorEvent);
    settle();
    ASSERT_TRUE(machine().editSceneState()->active());
    EXPECT_EQ(engine->sceneEditor()->timelineRowModel().timelineId(), std::int32_t(timelineId));

    // Here the mode is entered through the tool's own checkable action and not through an event
    // posted by the test.
    painter.action()->setChecked(true);
    settle();
    ASSERT_TRUE(machine().timelineElementPainterState()->active());
    EXPECT_EQ(top()->stateText().titleText(), "Painting timeline elements...");
    const std::uint64_t row = VeskoTimelineRowModel::spaceRowKey(space);
    ASSERT_TRUE(painter.canPlaceOnRow(row));
    // The row and the pointer are set before the click, which repeats the pointer's position.
    painter.setRow(row);
    painter.updatePointer(3000, 1.0);
    painter.placeAtClick(3000, 1.0);
    settle();

    // The element is a step of the open scene's own stack.
    QUndoStack& editing = *engine->services().undoFramework().activeStack();
    EXPECT_EQ(&editing, &engine->sceneEditor()->lookUndoStack());
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(editing.count(), 1);
    const auto timeline = Archive::findObject<Timeline>(timelineId);
    ASSERT_EQ(timeline->getElementCount(), before + 1);
    std::uint32_t made = 0;
    const Pellin::Bitvector ids = timeline->getElementIdSet();
    // Ids are visited in rising order, so the loop ends with the highest one, which is taken for
    // the new element.
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
        made = std::uint32_t(id);
    EXPECT_EQ(timeline->getElementType(made), std::uint32_t(ColourSequencePresetTemplate::ElementType));
    // One placement ends the mode; the scene editor stays.
    EXPECT_FALSE(machine().timelineElementPainterState()->active());
    EXPECT_TRUE(machine().editSceneState()->active());
    // Undone on the editor's stack; the base stack holds no step for this element.
    editing.undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(Archive::findObject<Timeline>(timelineId)->getElementCount(), before);

    // Closing the project forgets the template: the next starts with the default.
    painter.parameters().setRememberedUuid(QUuid::createUuid());
    stack().clear();
    deactivate();
    // The remembered id was just replaced by a random one, so finding the default here shows that
    // closing the project dropped it.
    EXPECT_EQ(painter.currentPreset(), library.defaultTemplateUuid());
}

} // namespace ModesInEngineTestFile
