#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/state_machine_event_transition.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFinalState>
#include <QStateMachine>

#include <gtest/gtest.h>

namespace StatesTestFile {

const int OpenProjectEvent = QEvent::registerEventType();
const int OtherEvent = QEvent::registerEventType();

TEST(PellinState, HasItsNameFromTheStart)
{
    PellinState state(QStringLiteral("ProjectOpen"));
    EXPECT_EQ(state.objectName(), "ProjectOpen");
    EXPECT_EQ(state.childMode(), QState::ExclusiveStates);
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
    EXPECT_EQ(transition->sourceState(), closed);
    machine.setInitialState(closed);
    machine.start();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closed->active());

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

} // namespace StatesTestFile
