/*
 * Runs small state machines to check which posted events make the transitions fire and which leave
 * the active state alone. The machines work asynchronously: start() and postEvent() only queue
 * work, so a test calls processEvents() before it looks at the active states. The machine owns the
 * states made under it and the events posted to it, and a state owns the transitions added to it.
 */
#include "pellin_widgets/active_sibling_event_transition.h"
#include "pellin_widgets/confirmed_event_transition.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/state_machine_event_transition.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFinalState>
#include <QStateMachine>

#include <gtest/gtest.h>

namespace StatesTestFile {

// Registering gives two different types outside Qt's own range, so neither can be mistaken for the
// other or for a built-in event.
const int OpenProjectEvent = QEvent::registerEventType();
const int OtherEvent = QEvent::registerEventType();

TEST(PellinState, HasItsNameFromTheStart)
{
    PellinState state(QStringLiteral("ProjectOpen"));
    EXPECT_EQ(state.objectName(), "ProjectOpen");
    EXPECT_EQ(state.childMode(), QState::ExclusiveStates);
    // The parallel state is declared after its parent and so is destroyed before it, which keeps
    // the parent from deleting an object on the stack.
    PellinState parallel(QStringLiteral("Tools"), QState::ParallelStates, &state);
    EXPECT_EQ(parallel.objectName(), "Tools");
    EXPECT_EQ(parallel.childMode(), QState::ParallelStates);
    EXPECT_EQ(parallel.parentState(), &state);
}

TEST(StateMachineEventTransition, FiresOnlyForItsEventType)
{
    QStateMachine machine;
    auto* closed = new PellinState(QStringLiteral("ProjectClosed"), &machine);
    auto* open = new PellinState(QStringLiteral("ProjectOpen"), &machine);
    auto* transition = new StateMachineEventTransition(OpenProjectEvent);
    transition->setTargetState(open);
    closed->addTransition(transition);
    // The transition is made without a source; adding it to a state sets one.
    EXPECT_EQ(transition->sourceState(), closed);
    machine.setInitialState(closed);
    machine.start();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closed->active());

    // Another registered type, a built-in one and the type with value 0 must all be ignored.
    machine.postEvent(new QEvent(QEvent::Type(OtherEvent)));
    machine.postEvent(new QEvent(QEvent::Timer));
    machine.postEvent(new QEvent(QEvent::None));
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed->active());

    machine.postEvent(new QEvent(QEvent::Type(OpenProjectEvent)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(open->active());
    EXPECT_FALSE(closed->active());
}

// The transition leaves a state in one parallel region but depends on a state in the other, which
// works because both regions are active at once.
TEST(ActiveSiblingEventTransition, FiresOnlyWhileItsSiblingIsActive)
{
    QStateMachine machine;
    auto* regions = new PellinState(QStringLiteral("Arrange"), QState::ParallelStates, &machine);
    auto* editing = new QState(regions);
    auto* select = new PellinState(QStringLiteral("Select"), editing);
    auto* painter = new PellinState(QStringLiteral("Painter"), editing);
    editing->setInitialState(painter);
    auto* simulation = new QState(regions);
    auto* idle = new PellinState(QStringLiteral("Idle"), simulation);
    auto* running = new PellinState(QStringLiteral("Running"), simulation);
    simulation->setInitialState(running);
    auto* escape = new ActiveSiblingEventTransition(OtherEvent, select);
    escape->setTargetState(idle);
    running->addTransition(escape);
    auto* leavePainter = new StateMachineEventTransition(OpenProjectEvent);
    leavePainter->setTargetState(select);
    painter->addTransition(leavePainter);
    machine.setInitialState(regions);
    machine.start();
    QCoreApplication::processEvents();

    // Painter is still active in the editing region, so the event finds Select inactive and
    // Running stays.
    machine.postEvent(new QEvent(QEvent::Type(OtherEvent)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(running->active());
    // Both events are queued together and handled in order: the first moves Painter to Select, so
    // the second already finds Select active and moves Running to Idle.
    machine.postEvent(new QEvent(QEvent::Type(OpenProjectEvent)));
    machine.postEvent(new QEvent(QEvent::Type(OtherEvent)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(select->active());
    EXPECT_TRUE(idle->active());
}

TEST(ConfirmedEventTransition, AsksOnlyForItsTypeAndFiresOnlyWhenConfirmed)
{
    QStateMachine machine;
    auto* editor = new PellinState(QStringLiteral("SceneEditor"), &machine);
    auto* arrange = new PellinState(QStringLiteral("Arrange"), &machine);
    int asked = 0;
    bool answer = false;
    // The answer and the counter are captured by reference, so a later change of the answer
    // reaches the transition already in the machine.
    auto* close = new ConfirmedEventTransition(OpenProjectEvent, [&] {
        ++asked;
        return answer;
    });
    close->setTargetState(arrange);
    editor->addTransition(close);
    machine.setInitialState(editor);
    machine.start();
    QCoreApplication::processEvents();

    machine.postEvent(new QEvent(QEvent::Type(OtherEvent)));
    machine.postEvent(new QEvent(QEvent::Type(OpenProjectEvent)));
    QCoreApplication::processEvents();
    // Two events were posted but only the matching one led to a question.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(editor->active());
    // The refused event is used up; changing the answer alone moves nothing, and a new event has
    // to be posted.
    answer = true;
    machine.postEvent(new QEvent(QEvent::Type(OpenProjectEvent)));
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(arrange->active());
}

} // namespace StatesTestFile
