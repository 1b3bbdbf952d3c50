/*
 * Exercises the undo framework without the main window, using two small commands: one records in a
 * Trace whether it was asked, run and deleted, the other adds to an int, so that the sum shows
 * which edits are in force. The push tests follow a command's ownership: it stays with the caller
 * when an enabled framework finds it invalid, and otherwise the framework takes it and keeps or
 * deletes it. The remaining tests cover the shortcuts, merging, and which stack the undo and redo
 * actions reach while a nested one is pushed.
 */
#include "appengine/services/undo_framework.h"
#include "application/fake_services.h"
#include "application/open_project.h"

#include <QAction>

#include <gtest/gtest.h>

#include <vector>

namespace UndoFrameworkTestFile {

// An edit that only records what happened to it.
struct Trace
{
    // Counted in beforeEdit, so a run whose edit then fails still counts.
    int runs = 0;
    // How often the command was asked whether it is valid.
    int asked = 0;
    bool deleted = false;
};

// Writes to a Trace held by reference, because the command may be deleted before the test reads
// the results. The Trace must outlive the command, whose destructor still writes to it.
class TracedCommand : public ArchiveCommand
{
public:
    TracedCommand(Trace& trace, bool valid) : m_trace(trace), m_valid(valid) {}
    ~TracedCommand() override { m_trace.deleted = true; }
    bool isValid() const override
    {
        ++m_trace.asked;
        return m_valid;
    }

protected:
    void beforeEdit() override { ++m_trace.runs; }
    void doRedo() override {}
    void doUndo() override {}

private:
    Trace& m_trace;
    bool m_valid;
};

// A plain command adding to a number; commands with one id merge.
class AddCommand : public QUndoCommand
{
public:
    // With the default id of -1, QUndoStack never tries to merge the command.
    AddCommand(int& target, int amount, int mergeId = -1) : m_target(target), m_amount(amount), m_id(mergeId) {}
    void redo() override { m_target += m_amount; }
    void undo() override { m_target -= m_amount; }
    int id() const override { return m_id; }
    bool mergeWith(const QUndoCommand* other) override
    {
        // The stack asks only when both ids match and after the other command has run, so just the
        // amounts are added and the target is left alone. The cast relies on no other class
        // sharing the id.
        m_amount += static_cast<const AddCommand*>(other)->m_amount;
        return true;
    }

private:
    int& m_target;
    int m_amount;
    int m_id;
};

TEST(UndoFramework, Shortcuts)
{
    UndoFramework undo;
    EXPECT_EQ(undo.undoAction()->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(undo.redoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
}

TEST(UndoFramework, AnInvalidCommandStaysWithTheCaller)
{
    UndoFramework undo;
    Trace trace;
    auto command = std::make_unique<TracedCommand>(trace, false);
    EXPECT_FALSE(undo.push(command));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(trace.runs, 0);
    EXPECT_FALSE(trace.deleted);
    EXPECT_EQ(undo.baseStack()->count(), 0);
    command.reset();
    EXPECT_TRUE(trace.deleted);
}

TEST(UndoFramework, AValidCommandPushedWhileDisabledIsDeletedUnrun)
{
    UndoFramework undo;
    undo.setEnabled(false);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(undo.undoAction()->isEnabled());
    Trace trace;
    auto command = std::make_unique<TracedCommand>(trace, true);
    EXPECT_FALSE(undo.push(command));
    EXPECT_EQ(command, nullptr);
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(trace.runs, 0);

    int value = 0;
    EXPECT_FALSE(undo.push(new AddCommand(value, 5)));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(undo.baseStack()->count(), 0);
}

// A validity check may show a message or change the selection: while
// disabled the command is dropped before it is asked, valid or not.
TEST(UndoFramework, WhileDisabledACommandIsDroppedWithoutBeingAsked)
{
    for (const bool valid : {true, false}) {
        UndoFramework undo;
        undo.setEnabled(false);
        Trace trace;
        auto command = std::make_unique<TracedCommand>(trace, valid);
        EXPECT_FALSE(undo.push(command));
        EXPECT_EQ(command, nullptr);
        EXPECT_TRUE(trace.deleted);
        EXPECT_EQ(trace.asked, 0);
        EXPECT_EQ(trace.runs, 0);
    }
    // With a project to edit, the command runs and its change is made.
    AppTest::FakeServices services;
    // The edit of an ArchiveCommand needs an open project; without one the run would fail and push
    // would answer false.
    AppTest::OpenProject project(services.flavour());
    ASSERT_TRUE(project.created);
    UndoFramework undo;
    Trace trace;
    auto command = std::make_unique<TracedCommand>(trace, true);
    EXPECT_TRUE(undo.push(command));
    EXPECT_EQ(trace.asked, 1);
    EXPECT_EQ(trace.runs, 1);
    EXPECT_EQ(undo.baseStack()->count(), 1);
    // The trace is declared after the framework and so destroyed before it. Clearing the stack
    // here deletes the command while its destructor can still write to the trace.
    undo.baseStack()->clear();
}

// A valid command whose edit fails (here: no project to edit) was reported
// and rolled back; the stack drops it and push tells the caller.
TEST(UndoFramework, ACommandWhoseEditFailsIsDroppedAndPushSaysSo)
{
    UndoFramework undo;
    Trace trace;
    std::vector<QString> reported;
    // The handler is static, shared by all archive commands, and the replacement refers to a local
    // vector, so the saved one is put back before the test ends.
    const auto saved = ArchiveCommand::archiveErrorHandler;
    ArchiveCommand::archiveErrorHandler = [&](const QString& description, const Archive::archive_exception&) {
        reported.push_back(description);
    };
    auto command = std::make_unique<TracedCommand>(trace, true);
    // The text becomes part of the reported description: "Edit" arrives as "Edit command".
    command->setText(QStringLiteral("Edit"));
    EXPECT_FALSE(undo.push(command));
    ArchiveCommand::archiveErrorHandler = saved;
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(trace.runs, 1);
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(undo.baseStack()->count(), 0);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("Edit command")});
}

TEST(UndoFramework, CommandsWithOneIdMerge)
{
    UndoFramework undo;
    int value = 0;
    // The first two share id 7 and become one step of 3; the two with -1 stay apart, giving three
    // steps and a sum of 15. Two undos take off 8 and 4 and leave 3, the third takes off the
    // merged 3 at once, and one redo brings it back whole.
    EXPECT_TRUE(undo.push(new AddCommand(value, 1, 7)));
    EXPECT_TRUE(undo.push(new AddCommand(value, 2, 7)));
    EXPECT_TRUE(undo.push(new AddCommand(value, 4, -1)));
    EXPECT_TRUE(undo.push(new AddCommand(value, 8, -1)));
    EXPECT_EQ(value, 15);
    EXPECT_EQ(undo.baseStack()->count(), 3);
    undo.undoAction()->trigger();
    undo.undoAction()->trigger();
    EXPECT_EQ(value, 3);
    undo.undoAction()->trigger();
    EXPECT_EQ(value, 0);
    undo.redoAction()->trigger();
    EXPECT_EQ(value, 3);
}

TEST(UndoFramework, NestedStacks)
{
    UndoFramework undo;
    undo.popStack(); // the project's own stack is never popped
    EXPECT_EQ(undo.stackCount(), 1);
    EXPECT_EQ(undo.activeStack(), undo.baseStack());

    int project = 0;
    int mode = 0;
    undo.push(new AddCommand(project, 1));
    QUndoStack nested;
    undo.pushStack(&nested);
    EXPECT_EQ(undo.activeStack(), &nested);
    undo.push(new AddCommand(mode, 10));
    // The action reaches the active stack only: mode goes from 10 back to 0 while project stays at
    // 1.
    undo.undoAction()->trigger();
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(project, 1);
    undo.popStack();
    EXPECT_EQ(undo.activeStack(), undo.baseStack());
    undo.undoAction()->trigger();
    EXPECT_EQ(project, 0);
    // An undone command still counts, since QUndoStack keeps it for a redo.
    EXPECT_EQ(nested.count(), 1); // left to its owner
}

TEST(UndoFramework, ANestedStackPushedWhileDisabledWaitsForEnabling)
{
    UndoFramework undo;
    undo.setEnabled(false);
    QUndoStack nested;
    undo.pushStack(&nested);
    EXPECT_FALSE(undo.isEnabled());
    // The nested stack is remembered but not yet active, so enabling has to bring in this one and
    // not the base stack.
    EXPECT_NE(undo.activeStack(), &nested);
    undo.setEnabled(true);
    EXPECT_EQ(undo.activeStack(), &nested);
    undo.popStack();
    EXPECT_EQ(undo.activeStack(), undo.baseStack());
}

} // namespace UndoFrameworkTestFile
