// Fixture instances nudged in the running application: the real engine and
// main window, offscreen, with a project holding a hall and two drawn
// fixtures activated. The instances are selected through the application's
// selection manager, four nudges of that selection pushed at once land on the
// project's undo stack as one step, and the workspace tool bar's Undo button
// puts both instances back. On the plan a held arrow key is one step and each
// new press another.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/space_operations.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/vesko_plan_scene.h"

#include <QPolygonF>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRectF>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace PlacementUndoTestFile {

class PlacementUndo : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    // A hall in the project space with two fixtures drawn in it, as a saved project holds them.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        hallId = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 400, 300)), 0);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(std::make_shared<FixtureModel>()));
        for (const QPointF& at : {QPointF(100, 100), QPointF(200, 150)}) {
            auto lamp = std::make_shared<Fixture>();
            lamp->setModelId(modelId);
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(lamp));
            auto drawn = std::make_shared<FixtureInstance>();
            drawn->setFixtureId(fixtureId);
            drawn->setLocation(SpaceLocation{hallId, at});
            drawn->setWidth(10);
            drawn->setHeight(10);
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(drawn));
            instanceIds.push_back(std::uint32_t(instanceId));
        }
        edit.commit();
    }
    QPointF positionOf(std::uint32_t instanceId) const
    {
        return Archive::findObject<FixtureInstance>(instanceId)->getLocation().position;
    }

    std::uint32_t hallId = 0;
    std::vector<std::uint32_t> instanceIds;
};

TEST_F(PlacementUndo, FourNudgesOfTheSelectionAreOneStepThatTheToolBarUndoes)
{
    VeskoSelectionManager& selection = engine->services().selectionManager();
    Pellin::Bitvector wanted(4000);
    for (std::uint32_t id : instanceIds)
        wanted.set(id);
    selection.selectFixtureInstances(wanted, 1 | 4);
    const Pellin::Bitvector selected = selection.selection(FixtureInstance::_getArrayId());
    ASSERT_EQ(selected.count(), 2u);

    QUndoStack* stack = engine->services().undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    const int before = stack->count();
    const CommandServices services(selection);
    const QPointF nudges[] = {QPointF(1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(10, 0)};
    for (const QPointF& nudge : nudges) {
        std::unique_ptr<OffsetFixtureInstancePositionCommand> command =
            std::make_unique<OffsetFixtureInstancePositionCommand>(services, selection.selection(4), nudge);
        ASSERT_TRUE(engine->services().undoFramework().push(command));
    }
    EXPECT_EQ(stack->count(), before + 1);
    EXPECT_EQ(positionOf(instanceIds[0]), QPointF(112, 99));
    EXPECT_EQ(positionOf(instanceIds[1]), QPointF(212, 149));

    auto* undo = qobject_cast<QToolButton*>(
        engine->gui().workspaceToolBar()->widgetForAction(engine->services().undoFramework().undoAction()));
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isVisible());
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(positionOf(instanceIds[0]), QPointF(100, 100));
    EXPECT_EQ(positionOf(instanceIds[1]), QPointF(200, 150));
    EXPECT_EQ(stack->index(), before);
}

TEST_F(PlacementUndo, ArrowKeysOnThePlanNudgeTheSelectedInstancesAsOneStep)
{
    VeskoPlanScene& plan = engine->planScene();
    // A repeat is what the keyboard sends while the key is held down.
    auto press = [&](int key, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(&plan, &event);
        return event.isAccepted();
    };
    // Arrow keys move objects only in the "Select" mode.
    VeskoStateMachine& modes = engine->services().stateMachine();
    if (!modes.selectState()->active()) {
        modes.openProject();
        flushStateMachineEvents(&modes);
    }
    ASSERT_TRUE(modes.selectState()->active());
    // Nothing selected: the key is left to others.
    EXPECT_FALSE(press(Qt::Key_Right));

    Pellin::Bitvector wanted(4000);
    wanted.set(instanceIds[0]);
    engine->services().selectionManager().selectFixtureInstances(wanted, 1 | 4);
    QUndoStack* stack = engine->services().undoFramework().activeStack();
    const int before = stack->count();
    const QPointF start = positionOf(instanceIds[0]);
    // Right held (its press and a repeat) is one step, Down pressed after it another.
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_TRUE(press(Qt::Key_Right, true));
    const QPointF held = positionOf(instanceIds[0]);
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(stack->count(), before + 2);
    // Two steps right and one down, of the plan's step.
    const QPointF moved = positionOf(instanceIds[0]) - start;
    EXPECT_GT(moved.y(), 0);
    EXPECT_EQ(moved.x(), 2 * moved.y());
    EXPECT_EQ(positionOf(instanceIds[1]), QPointF(200, 150));
    stack->undo();
    EXPECT_EQ(positionOf(instanceIds[0]), held);
    stack->undo();
    EXPECT_EQ(positionOf(instanceIds[0]), start);
}

} // namespace PlacementUndoTestFile
