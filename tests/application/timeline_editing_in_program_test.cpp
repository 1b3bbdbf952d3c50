// The timeline editing model in the running application (offscreen): a
// timeline scene of the open project shown by the scene editor's row model,
// elements placed and dragged through the engine's undo framework by an
// element editor bound to that row model, and the drags taken back with the
// main window's Undo button, the row model following each step precisely.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/test_timeline_el_editor.h"
#include "archive/typed_access.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_timeline_length_command.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/space_operations.h"
#include "widgets/scene/timeline/timeline_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace TimelineEditingInProgramTestFile {

using Hit = TimelineRowModel::HitResult;

class TimelineEditingInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        edit([this] {
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
            SpaceLocation at;
            at.spaceId = 0;
            sceneId = VeskoOperations::createTimelineScene(at);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(60000);
        });
    }

    // The engine's undo framework, the row model told of every change.
    bool push(std::unique_ptr<TimelineElCommand> command)
    {
        command->setCallback(&engine->sceneEditor()->timelineRowModel());
        return engine->services().undoFramework().push(command);
    }
    std::uint32_t place(std::int32_t start, std::int32_t end)
    {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElColour);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(row));
        element.start = start;
        element.end = end;
        auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
        CreateTimelineElementsCommand* made = command.get();
        EXPECT_TRUE(push(std::move(command)));
        return made->indexes().front();
    }
    std::pair<std::int64_t, std::int64_t> span(std::uint32_t index) const
    {
        const TimelineFragment* fragment = Archive::findObject<Timeline>(timelineId)->findFragment(index);
        return fragment ? std::make_pair(std::int64_t(fragment->getStart()), std::int64_t(fragment->getEnd()))
                        : std::make_pair(std::int64_t(-1), std::int64_t(-1));
    }
    void clickUndo()
    {
        QToolButton* button = workspaceButton(engine->services().undoFramework().undoAction());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    const std::uint64_t row = VeskoTimelineRowModel::spaceRowKey(0);
};

TEST_F(TimelineEditingInProgram, DragsOnAProjectTimelineAreUndoneWithTheMainWindowsUndo)
{
    SceneEditor& scenes = *engine->sceneEditor();
    ASSERT_TRUE(scenes.activate(sceneId));
    TimelineRowModel& rows = scenes.timelineRowModel();
    ASSERT_EQ(rows.timelineId(), std::int32_t(timelineId));
    ASSERT_TRUE(rows.rowIndexOf(row));
    EXPECT_EQ(rows.timelineLength(), 60000);

    const std::uint32_t first = place(1000, 2000);
    const std::uint32_t second = place(3000, 4000);
    AppTest::TestTimelineElEditor editor(
        &rows, [this](std::unique_ptr<TimelineElCommand> command) { return push(std::move(command)); });
    QSignalSpy changed(&rows, &TimelineRowModel::elementsChanged);
    QSignalSpy reset(&rows, &TimelineRowModel::modelReset);

    // Grab the first element's body at 10 px per second and move it 500 ms.
    constexpr double scale = 0.01;
    const auto body = rows.hitTest(row, 1500, scale);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (Hit{std::int32_t(first), 1500, Hit::Body}));
    editor.beginDrag(*body);
    EXPECT_EQ(editor.dragTo(380, scale), 1500); // the anchor falls on the 500 ms grid
    editor.finishDrag();
    EXPECT_EQ(span(first), std::make_pair(std::int64_t(1500), std::int64_t(2500)));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Timeline Element"));

    // The second one's end edge dragged left stops at 100 ms.
    const auto edge = rows.hitTest(row, 3990, 0.1);
    ASSERT_TRUE(edge);
    EXPECT_EQ(*edge, (Hit{std::int32_t(second), 4000, Hit::EndEdge}));
    editor.beginDrag(*edge);
    EXPECT_EQ(editor.dragTo(-5000, 0.1), 3100);
    editor.finishDrag();
    EXPECT_EQ(span(second), std::make_pair(std::int64_t(3000), std::int64_t(3100)));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Timeline Element End Time"));
    EXPECT_EQ(editor.finished.size(), 2u);
    // Each change was reported precisely, never by a reset, also once the
    // project's change deliveries have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(rows.nextStart(row, 2500), 3000);

    clickUndo();
    EXPECT_EQ(span(second), std::make_pair(std::int64_t(3000), std::int64_t(4000)));
    EXPECT_EQ(rows.elementEnd(second), 4000);
    clickUndo();
    EXPECT_EQ(span(first), std::make_pair(std::int64_t(1000), std::int64_t(2000)));
    EXPECT_EQ(rows.elementStart(first), 1000);
    EXPECT_EQ(rows.hitTest(row, 1500, scale), (std::optional<Hit>(Hit{std::int32_t(first), 1500, Hit::Body})));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(TimelineEditingInProgram, TheSceneEditorsTimescaleShowsTheWholeTimelineAfterEachLengthChange)
{
    SceneEditor& scenes = *engine->sceneEditor();
    TimescaleModel& timescale = scenes.timescale();
    EXPECT_EQ(timescale.length().count(), 0);
    EXPECT_EQ(timescale.end().count(), 0);
    ASSERT_TRUE(scenes.activate(sceneId));
    EXPECT_EQ(timescale.length().count(), 60000);
    EXPECT_EQ(timescale.start().count(), 0);
    EXPECT_EQ(timescale.end().count(), 60000);
    timescale.zoom(std::chrono::milliseconds(30000), -3);
    EXPECT_LT(timescale.end() - timescale.start(), std::chrono::milliseconds(60000));

    std::unique_ptr<SetTimelineLengthCommand> longer = std::make_unique<SetTimelineLengthCommand>(timelineId, 90000);
    ASSERT_TRUE(engine->services().undoFramework().push(longer));
    QCoreApplication::processEvents();
    EXPECT_EQ(timescale.length().count(), 90000);
    EXPECT_EQ(timescale.start().count(), 0);
    EXPECT_EQ(timescale.end().count(), 90000);
    clickUndo();
    QCoreApplication::processEvents();
    EXPECT_EQ(timescale.length().count(), 60000);
    EXPECT_EQ(timescale.end().count(), 60000);

    // No timeline: an empty window of the minimum span.
    scenes.clearCurrentScene();
    EXPECT_EQ(timescale.length().count(), 0);
    EXPECT_EQ(timescale.end().count(), 1000);
}

// Delete in the timeline with a preset selected and its scene selected too:
// the timeline takes the key before any Delete of the window (two live
// window shortcuts on one key make Qt drop it as ambiguous). One Delete
// deletes the preset, not the scene.
TEST_F(TimelineEditingInProgram, OneDeleteInTheTimelineDeletesTheSelectedPresetAndNotItsScene)
{
    SceneEditor& scenes = *engine->sceneEditor();
    ASSERT_TRUE(scenes.activate(sceneId));
    QCoreApplication::processEvents();
    const std::uint32_t element = place(1000, 2000);
    engine->services().selectionManager().select(VeskoSelectionManager::Scenes, sceneId, SelectionManager::Select);
    VeskoTimelineElEditor* elements = scenes.timelineElEditor();
    ASSERT_NE(elements, nullptr);
    elements->select(element, TimelineElEditor::Select | TimelineElEditor::ClearFirst);
    QCoreApplication::processEvents();
    ASSERT_TRUE(elements->deleteAction()->isEnabled());
    TimelineWidget* area = nullptr;
    for (TimelineWidget* candidate : engine->gui().findChildren<TimelineWidget*>())
        if (candidate->isVisible())
            area = candidate;
    ASSERT_NE(area, nullptr);
    area->setFocus(Qt::MouseFocusReason);
    const int steps = engine->services().undoFramework().activeStack()->count();

    QTest::keyClick(area, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(-1), std::int64_t(-1)));
    EXPECT_TRUE(Archive::findCommittedObject<Scene>(sceneId));
    EXPECT_EQ(engine->services().undoFramework().activeStack()->count(), steps + 1);
}

} // namespace TimelineEditingInProgramTestFile
