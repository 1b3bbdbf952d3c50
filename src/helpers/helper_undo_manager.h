#pragma once

// Turns everything a helper (or one of its pages) changes in the project into
// one undo step. While active its own undo stack is the active one, so
// commands pushed inside the helper can be undone there, and the archive
// records every edit committed on this thread. Finishing forwards wraps the
// recording in one EditUndoCommand on the stack below (whose first run
// changes nothing); going back or cancelling reverts the recording. Managers
// nest: a page's manager sits above its helper's.

#include "commands/edit_undo_command.h"
#include "helpers/helper_navigation.h"

#include <QString>
#include <QUndoStack>

#include <functional>

class UndoFramework;

class HelperUndoManager
{
public:
    enum class State : int
    {
        Inactive = 0,
        Paused = 1,
        Active = 2,
    };

    explicit HelperUndoManager(UndoFramework& undo);
    ~HelperUndoManager();
    HelperUndoManager(const HelperUndoManager&) = delete;
    HelperUndoManager& operator=(const HelperUndoManager&) = delete;

    // Nothing while paused.
    void activate();
    // Forward and Finish commit, Back and Cancel revert, Home reverts and
    // keeps recording. Nothing while paused.
    void finish(HelperLeaveReason reason);
    void commit();
    void cancel();
    void restart();
    // Leaves the recording open. Returns the previous state.
    State deactivate();
    void revertRecordedEdits();
    // Runs work whose committed edits this manager's recording leaves out,
    // so that neither Cancel nor the finished step's undo takes them back.
    // Only while this manager records innermost (its stack is the active
    // one); otherwise the work runs recorded as usual.
    void runUnrecorded(const std::function<void()>& work);
    // A point in the recording that revertToMark goes back to: the edits
    // committed after it are undone, the ones before stay recorded. An
    // unrecorded run in between moves the point to its end. Only while this
    // manager records innermost.
    void markRecording();
    void revertToMark();

    bool isCurrentStack() const;
    bool canUndo() const;
    bool isActive() const { return m_state == State::Active; }
    bool isPaused() const { return m_state == State::Paused; }
    // Without checks: pages pause around work that must not be recorded.
    void setPaused(bool paused) { m_state = paused ? State::Paused : State::Active; }
    void resume() { m_state = State::Active; }
    State state() const { return m_state; }

    QUndoStack& stack() { return m_stack; }
    UndoFramework& undoFramework() { return m_undo; }

    // Text of the undo step made on commit (usually the helper's title).
    QString text;
    EditUndoCommand::Callback beforeHook;
    EditUndoCommand::Callback afterHook;

private:
    // False (and logged) when the change breaks the state rules.
    bool setActive(bool active, const char* where);
    void leaveStack();
    void startRecording();
    Archive::EditUndoData stopRecording();

    State m_state = State::Inactive;
    UndoFramework& m_undo;
    QUndoStack m_stack;
    bool m_recording = false;
    // What was recorded before an unrecorded run; joined to the recording
    // when it stops (the earlier state of an object wins).
    Archive::EditUndoData m_earlier;
};
