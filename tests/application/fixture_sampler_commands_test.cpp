// The fixture sampler commands on a real project activated by the real
// engine, pushed by the sampler's property model and editor: setting one
// count of an automatic grid makes the grid explicit and undo makes it
// automatic again; an unchanged explicit count, a count of 0 or above the
// grid limit are refused before any edit; angles come into 0 to 359; the
// reset of automatic samplers is refused and its undo gives the explicit
// grid and rectangle back exactly; one activation of the editor, however
// many drags, is one undo step without text on the project's stack, and a
// cancelled activation leaves none.

#include "appengine/services/builder_wait.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "commands/reset_fixture_sampler_geometry_command.h"
#include "commands/set_fixture_sampler_angle_command.h"
#include "commands/set_fixture_sampler_position_command.h"
#include "commands/set_fixture_sampler_row_count_command.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/space_property_model.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace FixtureSamplerCommandsTestFile {

const FixtureModelKey SpotKey(32, 1, 1);

class SamplerCommands : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"));
        addFixtures(SpotKey, hall, {{10, 10}, {110, 10}, {10, 70}, {210, 130}});
        addFixtures(SpotKey, room, {{20, 20}, {80, 40}});
        hallSampler = Archive::findObject<Space>(hall)->getFixtureSampler();
        roomSampler = Archive::findObject<Space>(room)->getFixtureSampler();
        properties().setSampler(int(hallSampler));
    }
    FixtureSamplerPropertyModel& properties() { return engine->fixtureSamplerPropertyModel(); }
    static Archive::ConstObjectPtr<FixtureSampler> sampler(std::uint32_t id)
    {
        return Archive::findObject<FixtureSampler>(id);
    }
    static std::optional<FixtureSampler::Grid> gridOf(std::uint32_t id) { return sampler(id)->getGrid(); }
    static std::optional<FixtureSamplerGeometry> geometryOf(std::uint32_t id) { return sampler(id)->getGeometry(); }
    void setExplicit(std::uint32_t id, const FixtureSamplerGeometry& geometry, FixtureSampler::Grid grid)
    {
        edit([&] {
            auto editable = Archive::editObject<FixtureSampler>(id);
            editable->setGeometry(geometry);
            editable->setGrid(grid);
        });
        // The pixel matrix follows, as after any edit of the program.
        edit([&](TimelineBuilder::Operations& operations) { FixtureSamplers::refresh(id, operations); });
    }

    VeskoSelectionManager& selection() { return engine->services().selectionManager(); }
    // Selects the space alone (none: clears the spaces) and asks for the
    // pixel-grid mode as "Edit pixel grid..." does; true when it runs.
    bool enterEditor(std::uint32_t space = NoId)
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        if (space == NoId)
            selection().clearSelection(VeskoSelectionManager::Spaces);
        else
            selection().selectSpace(space, SelectionManager::ClearAndSelect);
        QAction* edit = engine->fixtureSamplerEditor().editAction();
        if (!edit->isEnabled())
            return false;
        edit->trigger();
        flushStateMachineEvents(&engine->services().stateMachine());
        return engine->services().stateMachine().currentStateName() == QStringLiteral("EditSpaceFixtureSampler");
    }
    // Commit or Cancel of the mode's tool bar.
    void leaveEditor(bool commit)
    {
        FixtureSamplerEditor& editor = engine->fixtureSamplerEditor();
        (commit ? editor.commitAction() : editor.cancelAction())->trigger();
        flushStateMachineEvents(&engine->services().stateMachine());
        EXPECT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("Select"));
    }

    std::uint32_t hallSampler = 0;
    std::uint32_t roomSampler = 0;
};

// An automatic grid: the row count set to 5 keeps the fitted column count
// and makes the grid explicit; undo makes it automatic again, redo explicit
// again; the same count again is refused, and a run of row counts merges.
TEST_F(SamplerCommands, RowsOnAnAutomaticGridMakeItExplicitAndUndoMakesItAutomaticAgain)
{
    ASSERT_FALSE(gridOf(hallSampler));
    const FixtureSampler::Grid fitted = FixtureSamplers::defaultGridSize(hallSampler);
    ASSERT_NE(fitted.rows, 5);
    const auto before = snapshot();
    ASSERT_TRUE(properties().setValue(FixtureSamplerPropertyModel::RowCount, 5));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Row Count"));
    ASSERT_TRUE(gridOf(hallSampler));
    EXPECT_EQ(*gridOf(hallSampler), (FixtureSampler::Grid{5, fitted.columns}));
    EXPECT_EQ(properties().value(FixtureSamplerPropertyModel::RowCount).toUInt(), 5u);

    EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::RowCount, 5)) << "unchanged explicit count";
    EXPECT_EQ(stack().count(), 1);
    for (int rows : {6, 7, 8})
        EXPECT_TRUE(properties().setValue(FixtureSamplerPropertyModel::RowCount, rows));
    EXPECT_EQ(stack().count(), 1) << "merged";
    EXPECT_EQ(gridOf(hallSampler)->rows, 8);

    undo();
    EXPECT_FALSE(gridOf(hallSampler)) << "automatic again";
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    redo();
    EXPECT_EQ(*gridOf(hallSampler), (FixtureSampler::Grid{8, fitted.columns}));

    // On an automatic grid even the fitted count is accepted: it makes the grid explicit.
    undo();
    ASSERT_TRUE(properties().setValue(FixtureSamplerPropertyModel::ColumnCount, fitted.columns));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Column Count"));
    EXPECT_EQ(*gridOf(hallSampler), fitted);
}

// Counts of 0, above the grid limit, negative, beyond 16 bits or no number
// are refused before any edit; so are counts while no sampler is shown.
TEST_F(SamplerCommands, BadCountsAreRefusedBeforeAnyEdit)
{
    const auto before = snapshot();
    const std::vector<QVariant> bad = {
        0, FixtureSamplerCommand::MaxGridCount + 1, -1, 65536, 70000, QStringLiteral("many"), QVariant()};
    for (const QVariant& count : bad) {
        SCOPED_TRACE(count.toString().toStdString());
        EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::RowCount, count));
        EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::ColumnCount, count));
    }
    // Commands built directly are refused the same way.
    for (std::uint16_t count : {std::uint16_t(0), std::uint16_t(FixtureSamplerCommand::MaxGridCount + 1)})
        EXPECT_FALSE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(hallSampler, count)));
    EXPECT_FALSE(push(std::make_unique<SetFixtureSamplerRowCountCommand>(999, 4))) << "no such sampler";
    properties().setSampler(-1);
    EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::RowCount, 4));
    EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::Angle, 40));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(differences(snapshot(), before), Keys{});
}

// Angles entered in the property model come into 0 to under 360; of two
// samplers, one already explicit at the angle, only the other changes;
// undo makes the automatic one automatic again and leaves the other.
TEST_F(SamplerCommands, AnglesAreBroughtIntoOneTurnAndOnlySamplersThatDifferChange)
{
    struct Case
    {
        double entered;
        double stored;
    };
    for (const Case& c : {Case{-90, 270}, Case{725, 5}, Case{360, 0}, Case{-720.5, 359.5}}) {
        SCOPED_TRACE(c.entered);
        ASSERT_TRUE(properties().setValue(FixtureSamplerPropertyModel::Angle, c.entered));
        EXPECT_EQ(geometryOf(hallSampler)->angle, c.stored);
    }
    EXPECT_FALSE(properties().setValue(FixtureSamplerPropertyModel::Angle, std::numeric_limits<double>::infinity()));
    while (stack().canUndo())
        undo();
    EXPECT_FALSE(geometryOf(hallSampler));

    const FixtureSamplerGeometry room{QPointF(150, 150), QSizeF(300, 300), 30};
    setExplicit(roomSampler, room, {4, 4});
    const auto before = snapshot();
    Pellin::Bitvector both(1830);
    both.set(hallSampler);
    both.set(roomSampler);
    auto command = std::make_unique<SetFixtureSamplerAngleCommand>(both, 30);
    EXPECT_EQ(command->samplerCount(), 1u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Sampler Angle"));
    const FixtureSamplerGeometry fitted = FixtureSamplers::defaultRect(hallSampler);
    ASSERT_TRUE(geometryOf(hallSampler));
    EXPECT_EQ(geometryOf(hallSampler)->angle, 30);
    EXPECT_EQ(geometryOf(hallSampler)->position, fitted.position) << "the fitted centre";
    EXPECT_EQ(*geometryOf(roomSampler), room);
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    Pellin::Bitvector onlyRoom(1830);
    onlyRoom.set(roomSampler);
    EXPECT_FALSE(push(std::make_unique<SetFixtureSamplerAngleCommand>(onlyRoom, 30))) << "already at the angle";
}

// Best fit: refused while every shown sampler is automatic; on an explicit
// sampler both parts become automatic and undo gives them back exactly.
TEST_F(SamplerCommands, ResetIsRefusedForAutomaticSamplersAndItsUndoRestoresExactly)
{
    QAction* bestFit = properties().action(FixtureSamplerPropertyModel::BestFitAction);
    ASSERT_NE(bestFit, nullptr);
    ASSERT_TRUE(bestFit->isEnabled());
    bestFit->trigger();
    EXPECT_EQ(stack().count(), 0) << "all automatic";

    const FixtureSamplerGeometry set{QPointF(12.5, 40.25), QSizeF(333.5, 97), 12.75};
    setExplicit(hallSampler, set, {3, 9});
    const auto before = snapshot();
    bestFit->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Reset Fixture Sampler Geometry"));
    EXPECT_FALSE(gridOf(hallSampler));
    EXPECT_FALSE(geometryOf(hallSampler));
    undo();
    EXPECT_EQ(*geometryOf(hallSampler), set);
    EXPECT_EQ(*gridOf(hallSampler), (FixtureSampler::Grid{3, 9}));
    EXPECT_EQ(differences(snapshot(), before), Keys{});
}

// One edit of the pixel grid with many drags is one step without text on
// the project's stack; undo makes the sampler automatic as it was, redo
// brings the last drag back; a cancelled edit and one without edits leave
// no step. The edit runs in the mode "EditSpaceFixtureSampler", entered by
// the editor's "Edit pixel grid..." for the one selected space, which is
// selected again, alone, when the mode ends.
TEST_F(SamplerCommands, AnEditorActivationIsOneStepWithoutTextAndCancellingLeavesNone)
{
    FixtureSamplerEditor& editor = engine->fixtureSamplerEditor();
    UndoFramework& undoFramework = engine->services().undoFramework();
    QUndoStack* project = undoFramework.baseStack();
    const auto before = snapshot();

    EXPECT_FALSE(editor.moveSampler(QPointF(1, 1))) << "not editing";
    EXPECT_FALSE(enterEditor()) << "no space selected";
    EXPECT_EQ(undoFramework.activeStack(), project);
    ASSERT_TRUE(enterEditor(hall));
    EXPECT_EQ(editor.samplerId(), hallSampler);
    EXPECT_EQ(undoFramework.activeStack(), &editor.undoStack());
    EXPECT_FALSE(selection().isSelected(VeskoSelectionManager::Spaces, hall)) << "deselected while edited";
    for (int x : {100, 110, 120})
        EXPECT_TRUE(editor.moveSampler(QPointF(x, 50)));
    EXPECT_TRUE(editor.resizeSampler(QPointF(125, 55), QSizeF(90, 60)));
    EXPECT_TRUE(editor.resizeSampler(QPointF(126, 56), QSizeF(91, 61)));
    EXPECT_EQ(editor.undoStack().count(), 2) << "each kind of drag merged";
    EXPECT_EQ(geometryOf(hallSampler)->size, QSizeF(91, 61));
    EXPECT_EQ(project->count(), 0);
    leaveEditor(true);
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(undoFramework.activeStack(), project);
    EXPECT_EQ(editor.undoStack().count(), 0);
    ASSERT_EQ(project->count(), 1);
    EXPECT_TRUE(project->text(0).isEmpty());
    EXPECT_EQ(selection().selection(VeskoSelectionManager::Spaces).count(), 1u);
    EXPECT_TRUE(selection().isSelected(VeskoSelectionManager::Spaces, hall)) << "selected again, alone";
    const auto edited = snapshot();

    undo();
    EXPECT_FALSE(geometryOf(hallSampler));
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    redo();
    EXPECT_EQ(geometryOf(hallSampler)->position, QPointF(126, 56));
    EXPECT_EQ(differences(snapshot(), edited), Keys{});

    // Cancel after drags and a row change: everything put back, no step.
    ASSERT_TRUE(enterEditor(hall));
    EXPECT_TRUE(editor.moveSampler(QPointF(400, 400)));
    ASSERT_TRUE(properties().setValue(FixtureSamplerPropertyModel::RowCount, 7));
    leaveEditor(false);
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(undoFramework.activeStack(), project);
    EXPECT_EQ(project->count(), 1);
    EXPECT_EQ(differences(snapshot(), edited), Keys{});

    // Drags and a row change committed: one step whose undo restores all.
    ASSERT_TRUE(enterEditor(hall));
    EXPECT_TRUE(editor.moveSampler(QPointF(300, 200)));
    EXPECT_TRUE(editor.moveSampler(QPointF(310, 210)));
    ASSERT_TRUE(properties().setValue(FixtureSamplerPropertyModel::RowCount, 7));
    leaveEditor(true);
    TimelineBuilder::waitUntilIdle(nullptr);
    ASSERT_EQ(project->count(), 2);
    EXPECT_EQ(gridOf(hallSampler)->rows, 7);
    undo();
    EXPECT_EQ(differences(snapshot(), edited), Keys{});
    redo();
    EXPECT_EQ(geometryOf(hallSampler)->position, QPointF(310, 210));

    ASSERT_TRUE(enterEditor(hall));
    EXPECT_FALSE(editor.moveSampler(QPointF(310, 210))) << "where it is already";
    leaveEditor(true);
    EXPECT_EQ(project->count(), 2) << "nothing edited, no step";
    EXPECT_FALSE(editor.isActive());
}

// Leaving the editor with Commit while the undo framework holds pushes (an
// edit waits for the timeline builder) keeps the edits as one project step:
// it enters the stack once the wait ends, and its undo makes the sampler
// automatic as it was.
TEST_F(SamplerCommands, ACommitWhilePushesAreHeldBecomesOneStepOnceTheWaitEnds)
{
    FixtureSamplerEditor& editor = engine->fixtureSamplerEditor();
    QUndoStack* project = engine->services().undoFramework().baseStack();
    const auto before = snapshot();
    ASSERT_TRUE(enterEditor(hall));
    EXPECT_TRUE(editor.moveSampler(QPointF(100, 50)));
    EXPECT_TRUE(editor.resizeSampler(QPointF(125, 55), QSizeF(90, 60)));

    BuilderWait& wait = engine->builderWait();
    // The builder's queue as the test decides, so the wait lasts until it is emptied.
    int pending = 1;
    wait.setPendingCount([&] { return pending; });
    wait.whenIdle([] {});
    ASSERT_TRUE(engine->services().undoFramework().pushesHeld());
    leaveEditor(true);
    EXPECT_FALSE(editor.isActive());
    EXPECT_EQ(project->count(), 0) << "nothing enters the stack under the waiting edit";

    pending = 0;
    for (int turn = 0; turn < 1000 && wait.isWaiting(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(wait.isWaiting());
    wait.setPendingCount({});
    TimelineBuilder::waitUntilIdle(nullptr);
    ASSERT_EQ(project->count(), 1);
    EXPECT_TRUE(project->text(0).isEmpty());
    EXPECT_EQ(geometryOf(hallSampler)->size, QSizeF(90, 60));
    const auto edited = snapshot();
    undo();
    EXPECT_FALSE(geometryOf(hallSampler));
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    redo();
    EXPECT_EQ(differences(snapshot(), edited), Keys{});
}

// The edit action follows the selection in "Select": one space enables it,
// two or none disable it.
TEST_F(SamplerCommands, TheEditActionNeedsExactlyOneSelectedSpace)
{
    flushStateMachineEvents(&engine->services().stateMachine());
    QAction* edit = engine->fixtureSamplerEditor().editAction();
    EXPECT_EQ(edit->text(), QStringLiteral("Edit pixel grid..."));
    selection().selectSpace(hall, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(engine->fixtureSamplerEditor().stateText().titleText(),
              QStringLiteral("Editing matrix for %1...").arg(TextUtils::spaceName(hall)));
    selection().selectSpace(room, SelectionManager::Select);
    EXPECT_FALSE(edit->isEnabled()) << "two spaces";
    selection().clearSelection(VeskoSelectionManager::Spaces);
    EXPECT_FALSE(edit->isEnabled());
    // The space view offers the same action.
    EXPECT_EQ(engine->spacePropertyModel().action(SpacePropertyModel::PixelGridAction), edit);
}

// In the scene editor the action follows the edited scene: a dynamic
// scene's space shows it and chooses that space; static and timeline scenes
// hide it; no scene chooses none.
TEST_F(SamplerCommands, TheSceneEditorsDynamicSceneShowsTheEditAction)
{
    flushStateMachineEvents(&engine->services().stateMachine());
    std::map<std::uint8_t, std::uint32_t> scenes;
    edit([&] {
        for (std::uint8_t type : {Scene::Static, Scene::Dynamic, Scene::Timeline}) {
            auto scene = std::make_shared<Scene>();
            scene->setType(type);
            scene->setLocation(SpaceLocation{room, QPointF(10, 10)});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
            scenes[type] = std::uint32_t(id);
        }
    });
    FixtureSamplerEditor& editor = engine->fixtureSamplerEditor();
    SceneEditor& scenesEditor = *engine->sceneEditor();
    const struct
    {
        std::uint8_t type;
        bool visible;
    } table[] = {{Scene::Dynamic, true}, {Scene::Static, false}, {Scene::Timeline, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(int(row.type));
        scenesEditor.setCurrentScene(int(scenes[row.type]), row.type, Pellin::Bitvector(2000));
        EXPECT_EQ(editor.editAction()->isVisible(), row.visible);
        EXPECT_EQ(editor.spaceId(), room);
        EXPECT_EQ(editor.samplerId(), roomSampler);
    }
    scenesEditor.clearCurrentScene();
    EXPECT_FALSE(editor.editAction()->isVisible());
    EXPECT_EQ(editor.spaceId(), FixtureSamplerEditor::NoId);
}

// Deleting the sampler while it is shown resets the editor to no space.
TEST_F(SamplerCommands, DeletingTheShownSamplerResetsTheEditor)
{
    flushStateMachineEvents(&engine->services().stateMachine());
    FixtureSamplerEditor& editor = engine->fixtureSamplerEditor();
    selection().selectSpace(hall, SelectionManager::ClearAndSelect);
    ASSERT_EQ(editor.spaceId(), hall);
    edit([&] {
        Archive::removeObject(FixtureSampler::_getArrayId(), Archive::getMod(FixtureSampler::_getArrayId(), hallSampler));
    });
    EXPECT_EQ(editor.spaceId(), FixtureSamplerEditor::NoId);
    EXPECT_EQ(editor.samplerId(), FixtureSamplerEditor::NoId);
    EXPECT_FALSE(editor.editAction()->isEnabled());
}

// The property model shows the sampler the pixel-grid editor works on: before
// an edit nothing (edits refused, "Best fit" disabled); during it the grid
// in force, the fitted one of an automatic sampler; a commit that changes
// another sampler tells the panel nothing; the end clears it again.
TEST_F(SamplerCommands, TheEditorsSamplerIsShownWithItsGridInForceAndOthersLeaveItAlone)
{
    using Model = FixtureSamplerPropertyModel;
    properties().setSampler(-1);
    QAction* bestFit = properties().action(FixtureSamplerPropertyModel::BestFitAction);
    ASSERT_NE(bestFit, nullptr);
    EXPECT_EQ(bestFit->text(), QStringLiteral("Best fit"));
    EXPECT_FALSE(bestFit->isEnabled());
    EXPECT_FALSE(properties().value(Model::RowCount).isValid());
    EXPECT_FALSE(properties().setValue(Model::RowCount, 4));

    ASSERT_TRUE(enterEditor(hall));
    EXPECT_TRUE(bestFit->isEnabled());
    const FixtureSampler::Grid fitted = FixtureSamplers::defaultGridSize(hallSampler);
    EXPECT_EQ(properties().value(Model::RowCount).toUInt(), fitted.rows);
    EXPECT_EQ(properties().value(Model::ColumnCount).toUInt(), fitted.columns);
    EXPECT_EQ(properties().value(Model::Angle).toDouble(), FixtureSamplers::defaultRect(hallSampler).angle);

    QSignalSpy values(&properties(), &AbstractPropertyModel::valueChanged);
    setExplicit(roomSampler, FixtureSamplerGeometry{QPointF(150, 150), QSizeF(300, 300), 30}, {4, 4});
    EXPECT_EQ(values.count(), 0) << "another sampler";
    ASSERT_TRUE(properties().setValue(Model::Angle, 45));
    EXPECT_EQ(properties().value(Model::Angle).toDouble(), 45.0);
    ASSERT_TRUE(properties().setValue(Model::Angle, 360));
    EXPECT_EQ(geometryOf(hallSampler)->angle, 0);
    EXPECT_EQ(properties().value(Model::Angle).toDouble(), 0.0);

    leaveEditor(false);
    EXPECT_FALSE(bestFit->isEnabled());
    EXPECT_FALSE(properties().value(Model::RowCount).isValid());
}

} // namespace FixtureSamplerCommandsTestFile
