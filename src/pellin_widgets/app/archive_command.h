#pragma once

// The base of every undoable edit of the project: redo and undo run the
// command's change step inside one archive edit transaction on the current
// database, commit it, and report the outcome through process-wide handlers
// that the application installs. No exception leaves redo or undo, so a
// failing edit never tears an undo stack down; a run that changed nothing
// marks the command obsolete, so that the stack drops it instead of keeping
// a step that would undo what never happened.
//
// The order of one run, which commands rely on: beforeEdit, open the
// transaction, doRedo or doUndo, commit, afterEdit, the success handler,
// finishEdit, then the state (Done after redo, Undone after undo). beforeEdit
// runs outside the transaction; it is protected like the rest, so what it
// throws is reported as an edit failure.

#include "archive/archive_error.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <functional>

class ArchiveCommand : public QUndoCommand
{
public:
    enum State : int { New = 0, Done = 1, Undone = 2 };

    explicit ArchiveCommand(QUndoCommand* parent = nullptr) : QUndoCommand(parent) {}
    ArchiveCommand(const QString& text, QUndoCommand* parent = nullptr) : QUndoCommand(text, parent) {}

    void redo() final;
    void undo() final;

    virtual bool isValid() const { return true; }

    // The undo stack offers the command pushed next with the same id; it is
    // taken in only when it continues this command's gesture (it does not
    // start a step of its own) and mergeNext accepts it.
    bool mergeWith(const QUndoCommand* other) final;
    // Set by whoever pushes the command when it begins a new undo step: an
    // edit of another gesture (a deselect, a new key press or drag, another
    // field, a pause between them) never joins the step of the one before,
    // so that each undo returns to a state the user saw.
    void setStartsStep(bool starts) { m_startsStep = starts; }
    bool startsStep() const { return m_startsStep; }
    // An invalid optional child is left out of a compound instead of invalidating it.
    virtual bool isOptional() const { return false; }

    // New until the first run ends; while a run is under way it still tells
    // how the previous run ended (New during the first redo).
    int state() const { return m_state; }
    // "%1 command" with the command's text.
    QString description() const;
    // What a failed run is reported under instead of the description: a
    // helper that makes its object with this command names the failure in
    // its own words.
    void setFailureText(const QString& text) { m_failureText = text; }
    // Where the next run tells whether its change was committed, once: the
    // undo framework learns so whether a command it pushed took effect, even
    // when the stack deletes the failed command before push returns. The
    // flag must outlive that run.
    void reportNextRunTo(bool* committed) { m_nextRunOutcome = committed; }
    // A tentative command's runs are not yet a change of the project: it lies
    // on a stack whose edits are later kept as one step below it, or reverted
    // as a whole (a helper's). The success handler is not told of them; the
    // step that keeps them tells it.
    void setTentative(bool tentative) { m_tentative = tentative; }
    bool isTentative() const { return m_tentative; }

    // After every successful run of a command that is not tentative.
    static std::function<void()> successHandler;
    // After a run that failed with an archive error: the description and the error.
    static std::function<void(const QString&, const Archive::archive_exception&)> archiveErrorHandler;
    // After a run that failed with any other exception: the description.
    static std::function<void(const QString&)> unknownErrorHandler;

    // An edit outside any undo stack (a helper making what its page then
    // edits): one transaction on the current database, committed when `work`
    // answers an id of 0 or more; a failure is reported under `context` as a
    // command's is. Answers the id, or -1.
    static std::int64_t editOutsideStack(const QString& context, const std::function<std::int64_t()>& work);

protected:
    // Whether this command takes in `next` (same id, same gesture): it then
    // stands for both in one undo step. None merges unless it says so.
    virtual bool mergeNext(const QUndoCommand* next)
    {
        (void)next;
        return false;
    }

    virtual void doRedo() = 0;
    virtual void doUndo() = 0;
    // Runs first, before the transaction is opened.
    virtual void beforeEdit() {}
    // Runs after the commit.
    virtual void afterEdit() {}
    // Runs after a failure was reported.
    virtual void onEditFailure() {}
    // Runs last on every path.
    virtual void finishEdit() {}

private:
    struct Outcome
    {
        bool committed = false;
        bool succeeded = false;
    };

    // True when the step's change was committed.
    bool run(void (ArchiveCommand::*step)());
    void edit(void (ArchiveCommand::*step)(), Outcome& outcome);
    void reportFailure(const Archive::archive_exception* failure);

    int m_state = New;
    bool* m_nextRunOutcome = nullptr;
    bool m_tentative = false;
    bool m_startsStep = false;
    QString m_failureText;
};
