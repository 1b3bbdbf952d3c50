#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace TimelineElementPainterTestFile {

using namespace std::chrono_literals;

// The painter over a running machine with a scene open in the scene editor.
class TimelineElementPainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.start();
        flushStateMachineEvents(&machine);
        machine.openProject();
        flushStateMachineEvents(&machine);
        machine.postEvent(new ActivateSceneEditorEvent);
        flushStateMachineEvents(&machine);
    }
    void settle() { flushStateMachineEvents(&machine); }
    void key(QWidget& window, QEvent::Type type, bool repeat = false)
    {
        QKeyEvent event(type, Qt::Key_Control, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(&window, &event);
    }

    VeskoStateMachine machine;
    TimeCursor cursor;
    TimelineElementPainter painter{machine, cursor};
};

TEST_F(TimelineElementPainting, TheAddPresetActionEntersAndLeavesTheMode)
{
    QSignalSpy active(&painter, &TimelineElementPainter::activeChanged);
    EXPECT_EQ(painter.action()->text(), "Add preset");
    painter.action()->setChecked(true);
    settle();
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_TRUE(painter.singlePlacement());
    painter.action()->setChecked(false);
    settle();
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    ASSERT_EQ(active.count(), 2);
    EXPECT_TRUE(active.at(0).at(0).toBool());
    EXPECT_FALSE(active.at(1).at(0).toBool());
}

TEST_F(TimelineElementPainting, EscapeDuringADragCancelsOnlyTheDragAndASecondLeavesTheMode)
{
    painter.action()->setChecked(true);
    settle();
    cursor.setTime(1500ms, TimeCursor::Pointer);
    painter.cancelDrag();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Cancelled);
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    painter.resumeAfterCancel();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);

    machine.exitCurrentMode();
    settle();
    EXPECT_TRUE(machine.editSceneState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    EXPECT_FALSE(painter.action()->isChecked());
    // Leaving the mode takes the painter's pointer off the time cursor.
    EXPECT_FALSE(cursor.time());
    // The deactivation the unchecked action posted is discarded.
    settle();
    EXPECT_TRUE(machine.editSceneState()->active());
}

TEST_F(TimelineElementPainting, HoldingControlKeepsPaintingAndOnlyKeysOfWindowsCount)
{
    painter.action()->setChecked(true);
    settle();
    QWidget window;
    // A key of an object that is no window is not looked at.
    QObject other;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &press);
    EXPECT_TRUE(painter.singlePlacement());
    key(window, QEvent::KeyPress);
    EXPECT_FALSE(painter.singlePlacement());
    key(window, QEvent::KeyRelease);
    EXPECT_TRUE(painter.singlePlacement());
    key(window, QEvent::KeyPress, true); // an auto-repeat changes nothing
    EXPECT_TRUE(painter.singlePlacement());
    // Nothing placed yet: the mode stays.
    settle();
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    // Leaving the scene editor ends the mode too.
    machine.postEvent(new DeactivateSceneEditorEvent);
    settle();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    key(window, QEvent::KeyPress);
    EXPECT_TRUE(painter.singlePlacement()); // no longer listening
}

} // namespace TimelineElementPainterTestFile
