#pragma once

// The one door through which every undoable edit enters the undo history.
// A command is asked whether it is valid and then pushed onto the active
// stack, which runs it. Modes and dialogs with a history of their own push
// a nested stack on top and pop it again; Undo and Redo follow the top stack.
// While disabled, nothing is pushed and Undo and Redo do nothing.
//
// Undo steps follow the user's gestures: a command merges with the one below
// it (same id, its mergeWith accepting) only when it continues that one's
// gesture. An ended gesture (endStep: a deselect, a new press of a key or
// button, the focus moving), an undo or redo in between, another stack, or a
// pause longer than `stepPause` since the last push make the next archive
// command start a step of its own. A plain undo command merges as the stack
// lets it.

#include "commands/generic_command.h"
#include "pellin_widgets/app/archive_command.h"

#include <QList>
#include <QPointer>
#include <QUndoGroup>
#include <QUndoStack>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

class QAction;

class UndoFramework
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Edits further apart than this never share an undo step.
    static constexpr std::chrono::milliseconds stepPause{1000};

    UndoFramework();
    ~UndoFramework();
    UndoFramework(const UndoFramework&) = delete;
    UndoFramework& operator=(const UndoFramework&) = delete;

    // While the framework is disabled the command is deleted unrun (false)
    // without being asked whether it is valid: its validity check may show
    // messages or change the selection, which must not happen for a command
    // that is dropped anyway. Otherwise an invalid command is refused (false)
    // and stays with the caller, a valid one runs on the active stack: true
    // when its change was committed, false when the run failed (the failure
    // is reported and the stack drops the command). A generic command (a
    // tool's own step) is asked the same way.
    template <typename Command>
    bool push(std::unique_ptr<Command>& command)
    {
        static_assert(std::is_base_of_v<ArchiveCommand, Command> || std::is_base_of_v<GenericCommand, Command>);
        if (!command)
            return false;
        if (!isEnabled()) {
            command.reset();
            return false;
        }
        if (m_pushesHeld)
            return false;
        if (!command->isValid())
            return false;
        // The stack runs the command at once; an archive command's run that
        // failed was reported and rolled back, and the stack drops the
        // obsolete command, so the edit did not happen. A generic step
        // reports no failure.
        bool committed = true;
        if constexpr (std::is_base_of_v<ArchiveCommand, Command>)
            command->reportNextRunTo(&committed);
        return push(static_cast<QUndoCommand*>(command.release())) && committed;
    }
    // A plain undo command, without the validity question; always taken.
    bool push(QUndoCommand* command);

    // Whether what is pushed onto a nested stack already changes the project
    // (Kept), or only once its owner keeps it as one step on the stack below
    // (Tentative, a helper's recording, which may still revert it all). The
    // archive commands pushed onto a tentative stack do not mark the project
    // changed; the step that keeps them does.
    enum class StackEdits : int {
        Kept = 0,
        Tentative = 1,
    };

    // The stack is not owned; pushed while disabled it stays inactive.
    void pushStack(QUndoStack* stack, StackEdits edits = StackEdits::Kept);
    // Never pops the project's own stack; the popped stack is left as it is.
    void popStack();
    // Takes this stack out of the group wherever it lies, and nothing else:
    // a tool that may end twice (a commit, then its mode's exit) never takes
    // another mode's stack. Nothing for a stack that is not pushed.
    void popStack(QUndoStack* stack);
    bool isStackPushed(const QUndoStack* stack) const { return m_stacks.contains(stack); }
    bool isTentative(const QUndoStack* stack) const { return m_tentativeStacks.contains(stack); }

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // The gesture of the last edit has ended: the next command pushed begins
    // an undo step of its own. Ignored while a push runs (a command that
    // changes the selection as it runs ends nothing).
    void endStep();
    // What times the pauses between edits: the steady clock unless a test
    // gives its own.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // While held (an edit waits for the timeline builder) every push is
    // refused: a command stays with its caller unasked, a plain one is
    // deleted. Nothing enters the stack under the waiting command.
    void setPushesHeld(bool held) { m_pushesHeld = held; }
    bool pushesHeld() const { return m_pushesHeld; }

    QAction* undoAction() const { return m_undoAction.get(); }
    QAction* redoAction() const { return m_redoAction.get(); }
    QUndoStack* baseStack() { return &m_baseStack; }
    QUndoStack* activeStack() const { return m_group.activeStack(); }
    // The group of every pushed stack: its index and text signals follow the
    // active stack, whichever that is.
    const QUndoGroup& group() const { return m_group; }
    int stackCount() const { return m_stacks.size(); }

    void updateIcons();

private:
    std::unique_ptr<QAction> m_undoAction;
    std::unique_ptr<QAction> m_redoAction;
    QUndoGroup m_group;
    QUndoStack m_baseStack;
    QUndoStack m_disabledStack;
    QList<QUndoStack*> m_stacks;
    QList<const QUndoStack*> m_tentativeStacks;
    bool m_pushesHeld = false;

    // Whether the command about to be pushed onto `stack` continues the
    // last push's gesture.
    bool continuesStep(const QUndoStack* stack, std::chrono::steady_clock::time_point now) const;

    Clock m_clock = [] { return std::chrono::steady_clock::now(); };
    bool m_stepEnded = true;
    bool m_pushing = false;
    QPointer<QUndoStack> m_lastStack;
    int m_lastIndex = -1;
    std::chrono::steady_clock::time_point m_lastPush;
};
