// The fixture-array tool's steps in the running application: the real
// engine and main window, offscreen, with a project of two spaces. The
// tool's own undo stack is pushed onto the undo group, its first step and
// property steps go onto it, the workspace tool bar's Undo takes one tool
// step back without touching the project, the commit takes the tool's stack
// out and puts "Create Fixture Array" on the project's stack, and the tool
// bar's Undo and Redo take the whole array away and bring it back with its
// ids.

#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "plan/geometry/array_creation_tool.h"
#include "plan/geometry/fixture_array.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/initialise_fixture_array_command.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace FixtureArrayInProgramTestFile {

const FixtureModelKey TubeKey(33, 1, 1);

class FixtureArrayInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }

    QAction* undoAction() const { return engine->undoFramework().undoAction(); }
    QAction* redoAction() const { return engine->undoFramework().redoAction(); }
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    // The fixtures of the model, in id order.
    std::vector<std::uint32_t> tubes() const
    {
        std::vector<std::uint32_t> found;
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next()) {
            if (it->getModelId() == tubeModel)
                found.push_back(std::uint32_t(it->getObjectId()));
        }
        return found;
    }
    // The array's columns along x, 60 apart, centred on the array's position.
    static std::vector<CreateFixtureArrayCommand::Position> layout(const FixtureArray& array)
    {
        std::vector<CreateFixtureArrayCommand::Position> positions;
        for (int row = 0; row < array.rows; ++row)
            for (int column = 0; column < array.columns; ++column)
                positions.push_back({60.0 * (column - (array.columns - 1) / 2.0), 60.0 * row, array.fixtureAngle});
        return positions;
    }

    std::uint32_t tubeModel = 0;
};

TEST_F(FixtureArrayInProgram, ToolStepsUndoOnTheToolsStackAndTheCommittedArrayUndoesFromTheToolBar)
{
    tubeModel = addModel(TubeKey, 1, 3, QStringLiteral("Tube"));
    addFixtures(TubeKey, hall, {{10, 10}, {40, 10}});
    const std::vector<std::uint32_t> existing = tubes();
    ASSERT_EQ(existing.size(), 2u);
    UndoFramework& undoFramework = engine->undoFramework();
    QUndoStack* project = undoFramework.baseStack();
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();

    // The tool starts: its space and model set directly, then its stack and first step.
    model.setValues({{FixtureArray::Space, hall},
                     {FixtureArray::FixtureType, QVariant::fromValue(TubeKey)},
                     {FixtureArray::LocalPosition, QPointF(200, 100)}});
    undoFramework.pushStack(&model.undoStack());
    ASSERT_TRUE(push(std::make_unique<InitialiseFixtureArrayCommand>(engine->stateMachine(), model)));
    EXPECT_TRUE(model.setValue(FixtureArray::Width, 4));
    EXPECT_TRUE(model.setValue(FixtureArray::Height, 3));
    EXPECT_TRUE(model.setValue(FixtureArray::FixtureAngle, 90));
    EXPECT_EQ(model.undoStack().count(), 4);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Set array property: Fixture Angle"));
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 0);

    // One tool step back from the tool bar: the angle, nothing in the project.
    click(undoAction());
    EXPECT_EQ(model.fixtureArray().fixtureAngle, 0);
    EXPECT_EQ(model.fixtureArray().rows, 3);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Set array property: Height"));
    click(undoAction());
    EXPECT_EQ(model.fixtureArray().rows, 1);
    EXPECT_EQ(model.fixtureArray().fixtureCount(), 4);
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 0);

    // The commit: the tool's stack leaves, the array lands on the project's stack.
    ASSERT_TRUE(ArrayCreationTool::commitArray(undoFramework, model, services(), layout(model.fixtureArray())));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(undoFramework.activeStack(), project);
    EXPECT_EQ(project->count(), 1);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Create Fixture Array"));
    const std::vector<std::uint32_t> all = tubes();
    ASSERT_EQ(all.size(), 6u);
    std::vector<std::uint32_t> made(all.begin() + 2, all.end());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const auto placed = instance(instanceOf(made[i]));
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->getLocation().spaceId, hall);
        EXPECT_EQ(placed->getLocation().position, QPointF(200 + 60.0 * (double(i) - 1.5), 100));
    }

    click(undoAction());
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 1);
    click(redoAction());
    EXPECT_EQ(tubes(), all) << "the same ids";
    click(undoAction());
    EXPECT_EQ(tubes(), existing);
}

} // namespace FixtureArrayInProgramTestFile
