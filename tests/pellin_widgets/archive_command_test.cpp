// The command driver over a real project database: one transaction per run,
// every failure reported and absorbed, and the application's outcome handlers.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/app/compound_command.h"
#include "pellin_widgets/shell_test_app.h"
#include "pellin_widgets/signal_recorder.h"
#include "project_file/default_objects.h"

#include <QAction>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <stdexcept>

namespace ArchiveCommandTestFile {

using namespace ShellTest;

// Kept apart from the commands, since the stack deletes a command it drops and the steps are read
// after that.
struct Log
{
    QStringList steps;
};

// Renames group 1; fails where told.
class RenameCommand : public ArchiveCommand
{
public:
    // failAt is a step and a kind of failure, such as "redo archive" or "after other"; left empty,
    // nothing fails. The log is held by reference and must outlive the command.
    RenameCommand(Log& log, QString from, QString to, QString failAt = {}, QUndoCommand* parent = nullptr)
        : ArchiveCommand(QStringLiteral("Rename"), parent), m_log(log), m_from(std::move(from)), m_to(std::move(to)),
          m_failAt(std::move(failAt))
    {
    }

    // Set by a test before the children are collected; by default a command is valid and required.
    bool valid = true;
    bool optional = false;
    bool isValid() const override { return valid; }
    bool isOptional() const override { return optional; }

protected:
    void doRedo() override { apply(m_to, QStringLiteral("redo")); }
    void doUndo() override { apply(m_from, QStringLiteral("undo")); }
    void beforeEdit() override
    {
        // Notes whether a transaction is already open, so the plain "before" in the expected steps
        // also proves that the preparation runs ahead of the transaction.
        m_log.steps << (Archive::EditContext::contextExists() ? QStringLiteral("before in transaction")
                                                               : QStringLiteral("before"));
        // Each step is logged before it may throw, so a failing step still shows in the log.
        fail(QStringLiteral("before"));
    }
    void afterEdit() override
    {
        m_log.steps << QStringLiteral("after");
        fail(QStringLiteral("after"));
    }
    void onEditFailure() override { m_log.steps << QStringLiteral("onFailure"); }
    void finishEdit() override { m_log.steps << QStringLiteral("finally"); }

private:
    // Shared by both directions; the command's text is part of the logged step, giving "redo
    // Rename" or "undo second".
    void apply(const QString& name, const QString& step)
    {
        m_log.steps << step + QLatin1Char(' ') + text();
        Archive::editObject<Group>(1)->setUserName(name);
        // Throws only once the name has been changed, so that a failed run has an edit to roll
        // back.
        fail(step);
    }
    void fail(const QString& step)
    {
        // With failAt "redo archive" only the step "redo" matches; the same command still passes
        // through "before" unharmed.
        if (m_failAt == step + QStringLiteral(" archive"))
            throw Archive::archive_exception(Archive::FindError, 7, 5);
        if (m_failAt == step + QStringLiteral(" other"))
            throw std::runtime_error("broken");
    }

    Log& m_log;
    QString m_from, m_to, m_failAt;
};

class Commands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs = &app().script();
        ASSERT_TRUE(app().newProject());
        // Group 1 is one of the project's built-in groups.
        Archive::EditContext edit;
        // Every test starts from this committed name, so finding "Start" again later means that an
        // edit was rolled back, undone or never made.
        Archive::editObject<Group>(1)->setUserName(QStringLiteral("Start"));
        edit.commit();
        // The setup must not leave the project modified, or the tests could not tell whether their
        // own command marked it.
        app().setProjectModified(false);
    }
    void TearDown() override
    {
        // Some tests leave the project modified, and closing it then asks a question that needs a
        // scripted answer.
        app().script().answers = {QMessageBox::Discard};
        app().closeProject();
    }
    // Reads the object from the database, so a test sees what was stored and not what the command
    // believes.
    QString name() const { return Archive::findObject<Group>(1)->getUserName(); }

    Log log;
    ScriptedDialogs* dialogs = nullptr;
};

TEST_F(Commands, ASuccessfulEditMarksTheProjectModified)
{
    SignalRecorder<bool> modified;
    QObject guard;
    // The application outlives the test, so the connection hangs on the guard. The guard is
    // declared after the recorder and therefore destroyed first, which cuts the connection while
    // the recorder still exists.
    QObject::connect(&app(), &PellinApp::projectModifiedChanged, &guard, modified.slot());
    QUndoStack stack;
    // QUndoStack runs redo within push, so the edit is finished, with all its steps logged, when
    // this returns.
    stack.push(new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("Hall")));
    EXPECT_EQ(name(), QStringLiteral("Hall"));
    EXPECT_TRUE(app().project()->isModified());
    EXPECT_TRUE(PellinApp::saveProjectAction->isEnabled());
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(std::get<0>(modified.calls[0]));
    EXPECT_EQ(log.steps, (QStringList{"before", "redo Rename", "after", "finally"}));
    stack.undo();
    EXPECT_EQ(name(), QStringLiteral("Start"));
    EXPECT_TRUE(dialogs->informed.empty());
}

TEST_F(Commands, AnArchiveFailureLeavesTheDatabaseUnchangedAndIsReported)
{
    QUndoStack stack;
    // The stack owns the command and drops it during push, so this pointer must not be used
    // afterwards.
    auto* command = new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("Hall"), "redo archive");
    stack.push(command);
    EXPECT_EQ(name(), QStringLiteral("Start"));
    EXPECT_FALSE(app().project()->isModified());
    // No "after" here: that step belongs to a committed edit, while "finally" closes a failed run
    // too.
    EXPECT_EQ(log.steps, (QStringList{"before", "redo Rename", "onFailure", "finally"}));
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Edit error"));
    EXPECT_EQ(dialogs->informed[0].text, QStringLiteral("An internal error occurred when editing via Rename command"));
    // The exception was built with 7 and then 5; the report names the 5 as the array and the 7 as
    // the object.
    EXPECT_TRUE(dialogs->informed[0].informative.endsWith(QStringLiteral("Array 5 Object 7")));
    // The change never happened: nothing to undo.
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(stack.canUndo());
}

// A helper's own edit outside the undo stack: committed only when it answers
// an id, a failure rolled back and reported under the helper's context.
TEST_F(Commands, AnEditOutsideTheStackCommitsOnlyAnAnsweredId)
{
    // The returned helper always edits and then gives the chosen answer, so the answer alone
    // decides whether the edit is kept.
    const auto rename = [](const char* to, std::int64_t answer) {
        return [to, answer]() -> std::int64_t {
            Archive::editObject<Group>(1)->setUserName(QString::fromLatin1(to));
            return answer;
        };
    };
    EXPECT_EQ(ArchiveCommand::editOutsideStack(QStringLiteral("Create tags"), rename("Hall", 4)), 4);
    EXPECT_EQ(name(), QStringLiteral("Hall"));
    // The helper does set "Lobby", but its -1 discards the change without any report.
    EXPECT_EQ(ArchiveCommand::editOutsideStack(QStringLiteral("Create tags"), rename("Lobby", -1)), -1);
    EXPECT_EQ(name(), QStringLiteral("Hall")) << "nothing made: nothing committed";
    EXPECT_TRUE(dialogs->informed.empty());

    const std::int64_t failed = ArchiveCommand::editOutsideStack(QStringLiteral("Create tags"), []() -> std::int64_t {
        Archive::editObject<Group>(1)->setUserName(QStringLiteral("Lobby"));
        throw Archive::archive_exception(Archive::FindError, 7, 5);
    });
    // The same -1 as for nothing made; only the report tells a failure from it.
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(name(), QStringLiteral("Hall"));
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_TRUE(dialogs->informed[0].text.contains(QStringLiteral("Create tags")));
}

TEST_F(Commands, AnyOtherFailureIsReportedAsUnknown)
{
    QUndoStack stack;
    stack.push(new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("Hall"), "redo other"));
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0].text, QStringLiteral("An unknown error occurred when editing via:"));
    // For an unknown error the command is named in the informative text, whereas an archive error
    // names it in the main text.
    EXPECT_EQ(dialogs->informed[0].informative, QStringLiteral("Rename command"));
    EXPECT_EQ(name(), QStringLiteral("Start"));
}

TEST_F(Commands, AFailureAfterTheCommitKeepsTheEditAndMarksTheProjectModified)
{
    QUndoStack stack;
    stack.push(new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("Hall"), "after other"));
    EXPECT_EQ(name(), QStringLiteral("Hall"));
    // "onFailure" follows "after" because the exception comes from the step behind the commit, too
    // late for a rollback.
    EXPECT_EQ(log.steps, (QStringList{"before", "redo Rename", "after", "onFailure", "finally"}));
    EXPECT_TRUE(app().project()->isModified()) << "Close must still ask";
    EXPECT_EQ(stack.count(), 1) << "the committed edit stays undoable";
}

// What the preparation throws is reported like a failing edit and never
// leaves the stack's push; nothing was edited, so the stack drops the command.
TEST_F(Commands, AFailingPreparationIsReportedAndTheStackDropsTheCommand)
{
    struct Case
    {
        const char* failAt;
        QString text;
        // Left empty where the informative text is not compared.
        QString informative;
    };
    const Case cases[] = {
        {"before archive", "An internal error occurred when editing via Rename command", {}},
        {"before other", "An unknown error occurred when editing via:", "Rename command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        // Fetched again for each case, as the check below expects one report per case and not a
        // running total.
        dialogs = &app().script();
        log.steps.clear();
        QUndoStack stack;
        EXPECT_NO_THROW(stack.push(new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("Hall"), c.failAt)));
        // No "redo" step: a failed preparation ends the run before the edit is attempted.
        EXPECT_EQ(log.steps, (QStringList{"before", "onFailure", "finally"}));
        EXPECT_EQ(name(), QStringLiteral("Start"));
        EXPECT_FALSE(app().project()->isModified());
        EXPECT_EQ(stack.count(), 0);
        ASSERT_EQ(dialogs->informed.size(), 1u);
        EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Edit error"));
        EXPECT_EQ(dialogs->informed[0].text, c.text);
        if (!c.informative.isEmpty())
            EXPECT_EQ(dialogs->informed[0].informative, c.informative);
    }
}

TEST_F(Commands, ACommandRunInsideAnOpenTransactionFailsAndIsReported)
{
    RenameCommand command(log, QStringLiteral("Start"), QStringLiteral("Hall"));
    {
        // Held open around the redo so that the command meets a transaction it did not start. It
        // is never committed, and the block ends it before the name is read.
        Archive::EditContext open;
        command.redo();
    }
    // The state is Done although the edit failed, so it must not be read as a sign of success.
    EXPECT_EQ(command.state(), ArchiveCommand::Done);
    EXPECT_EQ(name(), QStringLiteral("Start"));
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Edit error"));
    EXPECT_EQ(log.steps.count(QStringLiteral("finally")), 1);
}

TEST_F(Commands, ACompoundUndoesItsChildrenLastToFirst)
{
    CompoundCommand compound(QStringLiteral("Both"));
    // Passing the compound as parent makes it the owner of both commands, in the order of their
    // creation.
    auto* first = new RenameCommand(log, QStringLiteral("Start"), QStringLiteral("One"), {}, &compound);
    auto* second = new RenameCommand(log, QStringLiteral("One"), QStringLiteral("Two"), {}, &compound);
    // Both commands are called "Rename" at first; separate texts let the log tell them apart.
    first->setText(QStringLiteral("first"));
    second->setText(QStringLiteral("second"));
    ASSERT_TRUE(compound.collectChildren());
    compound.redo();
    EXPECT_EQ(name(), QStringLiteral("Two"));
    log.steps.clear();
    compound.undo();
    // The name depends on the order: undoing second gives "One" and then first gives "Start",
    // while the opposite order would end at "One".
    EXPECT_EQ(name(), QStringLiteral("Start"));
    // The filter keeps only the steps containing "undo", leaving out the surrounding "before",
    // "after" and "finally" of each child.
    EXPECT_EQ(log.steps.filter(QStringLiteral("undo")), (QStringList{"undo second", "undo first"}));
    EXPECT_EQ(compound.state(), 2);
}

TEST_F(Commands, CollectingChildrenDropsOptionalInvalidOnesAndFailsOnRequiredOnes)
{
    {
        CompoundCommand compound;
        auto* invalid = new RenameCommand(log, {}, {}, {}, &compound);
        invalid->valid = false;
        // A valid sibling, which is not kept either: one invalid required child leaves the whole
        // collection empty.
        new RenameCommand(log, {}, {}, {}, &compound);
        EXPECT_FALSE(compound.collectChildren());
        EXPECT_TRUE(compound.children().empty());
    }
    CompoundCommand compound;
    auto* optional = new RenameCommand(log, {}, {}, {}, &compound);
    optional->valid = false;
    optional->optional = true;
    auto* kept = new RenameCommand(log, {}, {}, {}, &compound);
    ASSERT_TRUE(compound.collectChildren());
    // The dropped child does not fail the collection, and the valid one remains as the same
    // object.
    EXPECT_EQ(compound.children(), (std::vector<QUndoCommand*>{kept}));
}

} // namespace ArchiveCommandTestFile
