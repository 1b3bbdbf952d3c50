// The library's shared undo stack with its actions, and actions that follow
// the states of a real state machine.

#include "pellin_widgets/state_action.h"
#include "pellin_widgets/undo_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace UndoControllerTestFile {

// A command with a text and no effect, enough for counting and naming steps. The stack owns it
// once pushed.
class Step : public QUndoCommand
{
public:
    explicit Step(const QString& text) : QUndoCommand(text) {}
    void redo() override {}
    void undo() override {}
};

// The controller is a single shared instance, so steps left by another test would count here; the
// stack is emptied before and after. Of 25 pushed steps 20 remain.
TEST(UndoControllerTest, KeepsAtMostTwentySteps)
{
    UndoController& controller = UndoController::instance();
    controller.clear();
    for (int i = 0; i < 25; ++i)
        controller.undoStack()->push(new Step(QStringLiteral("Step %1").arg(i)));
    EXPECT_EQ(controller.undoStack()->count(), 20);
    controller.clear();
}

TEST(UndoControllerTest, TheUndoToolTipNamesTheStepAndTheShortcut)
{
    UndoController& controller = UndoController::instance();
    QAction* undo = controller.undoAction();
    // Asking twice gives the same action, so its state is shared by the places that show it.
    EXPECT_EQ(controller.undoAction(), undo);
    controller.undoStack()->push(new Step(QStringLiteral("Rename")));
    // The tip follows the newest step on the stack. The shortcut is compared in its native form,
    // which differs between platforms.
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo Rename   ") +
                                   QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText));
    EXPECT_EQ(controller.redoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    controller.clear();
}

TEST(UndoControllerTest, APostedClearEventEmptiesTheSharedStack)
{
    UndoController& controller = UndoController::instance();
    controller.undoStack()->push(new Step(QStringLiteral("One")));
    // The event goes to a second controller, yet the stack of the shared instance is emptied: both
    // work on the same one.
    UndoController other;
    QCoreApplication::postEvent(&other, new ClearUndoStackEvent);
    // Delivers the events posted to this object at once, so no event loop is needed. Posting gave
    // the event away to Qt.
    QCoreApplication::sendPostedEvents(&other);
    EXPECT_EQ(controller.undoStack()->count(), 0);
}

// A machine with states A and B, moved by events of two registered types.
struct Machine
{
    // The event types must be registered before the transitions that compare against them are
    // made. Start is asynchronous, so processing the events here means a new Machine is already in
    // B.
    Machine()
    {
        a = new QState(&machine);
        b = new QState(&machine);
        machine.setInitialState(b);
        toA = static_cast<QEvent::Type>(QEvent::registerEventType());
        toB = static_cast<QEvent::Type>(QEvent::registerEventType());
        addTransition(b, a, toA);
        addTransition(a, b, toB);
        machine.start();
        QCoreApplication::processEvents();
    }
    void addTransition(QState* from, QState* to, QEvent::Type type)
    {
        struct TypeTransition : QAbstractTransition
        {
            explicit TypeTransition(QEvent::Type t) : type(t) {}
            bool eventTest(QEvent* e) override { return e->type() == type; }
            void onTransition(QEvent*) override {}
            QEvent::Type type;
        };
        auto* transition = new TypeTransition(type);
        transition->setTargetState(to);
        from->addTransition(transition);
    }
    // Owns both states and, through them, the transitions; the plain pointers below are valid as
    // long as it lives.
    QStateMachine machine;
    QState* a;
    QState* b;
    QEvent::Type toA, toB;
};

TEST(StateActionTest, TogglingPostsAndEnteringTheStateChecksWithoutPosting)
{
    // Declared before the action, so the states outlive the action that follows them.
    Machine m;
    StateAction action(m.a);
    action.setEventTypes(m.toA, m.toB);
    ASSERT_TRUE(action.isCheckable());
    std::vector<QEvent::Type> announced;
    std::vector<bool> inAWhenAnnounced;
    QObject::connect(&action, &StateAction::aboutToPostEvent, [&](QEvent::Type type) {
        announced.push_back(type);
        // Records whether A was active at the moment of the announcement, which cannot be told
        // afterwards.
        inAWhenAnnounced.push_back(m.machine.configuration().contains(m.a));
    });

    // The machine starts in B, so the action is unchecked and this is a real toggle: it posts toA,
    // and the event still has to be processed before A is active.
    action.setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(announced, (std::vector<QEvent::Type>{m.toA}));
    EXPECT_TRUE(m.machine.configuration().contains(m.a));

    action.setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(announced.back(), m.toB);
    EXPECT_TRUE(m.machine.configuration().contains(m.b));
    // Each announced before its event moved the machine.
    EXPECT_EQ(inAWhenAnnounced, (std::vector<bool>{false, true}));

    // Entered from elsewhere: the action follows, posting nothing.
    announced.clear();
    // Posted straight to the machine, past the action. Entering A checks the action, and this
    // check must not announce or post toA again.
    m.machine.postEvent(new QEvent(m.toA));
    QCoreApplication::processEvents();
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(announced.empty());
}

// QEvent::None has the value 0 and means there is no event for switching off, so the action cannot
// be a toggle.
TEST(StateActionTest, OffTypeZeroIsNotCheckable)
{
    Machine m;
    StateAction action(m.a);
    action.setEventTypes(m.toA, QEvent::None);
    EXPECT_FALSE(action.isCheckable());
}

} // namespace UndoControllerTestFile
