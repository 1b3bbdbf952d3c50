// One undo step over edits already committed outside any command, as a
// helper or the scene editor makes them while the archive records: pushed
// through the real undo framework, one undo takes every edit of the recording
// back (the where-used records of array 37 included), one redo puts them all
// back under the same ids; the callables run where the builder needs them.

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/edit_undo_command.h"
#include "model/core/group.h"
#include "operations/group_operations.h"
#include "pellin_widgets/shell_test_app.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace EditUndoCommandTestFile {

using AppTest::OpenProject;
using AppTest::ProjectBinding;

// The number space the usage tracker is asked about when a test checks whether a group's user
// number is free or taken.
constexpr std::uint32_t Groups = 5;

class EditUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that a test can check at its end which dialogs the shell was asked to show.
        dialogs = &ShellTest::app().script();
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        binding = std::make_unique<ProjectBinding>(
            open->db(), [](AppTest::ChangeRelays&) {}, [] {});
        binding->activate();
        // Both groups are committed before any test starts recording, so they belong to no
        // command: an undo goes back to this state and no further.
        edit([&] {
            kept = TarnelOperations::createGroup({0, 0, QStringLiteral("Kept")});
            dropped = TarnelOperations::createGroup({0, 0, QStringLiteral("Dropped")});
        });
    }
    void TearDown() override
    {
        // The commands go first, while the project their recordings were made in is still open.
        // The binding was built over the open project's database, so it goes before the project
        // does.
        stack().clear();
        binding.reset();
        open.reset();
    }

    // Each call is a transaction of its own. A recording that calls it three times therefore holds
    // three commits, which one undo step has to take back together.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext transaction;
        work();
        transaction.commit();
    }
    // The recording as the builder hands it to a new command.
    static std::unique_ptr<EditUndoCommand> record(const std::function<void()>& edits)
    {
        // Edits count only if they are committed inside the callable, because the recording is
        // stopped as the command is constructed from it.
        Archive::startRecordingEdits();
        edits();
        return std::make_unique<EditUndoCommand>(Archive::stopRecordingEdits());
    }
    QUndoStack& stack() { return *services.undoFramework().baseStack(); }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<ProjectBinding> binding;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    std::uint32_t kept = 0;
    std::uint32_t dropped = 0;
};

TEST_F(EditUndo, ARecordingWithoutEditsLeavesTheStackAsItWas)
{
    auto command = record([] {});
    EXPECT_FALSE(command->isValid());
    // A command without edits is turned away: push returns false and the stack gains no step that
    // would undo nothing.
    EXPECT_FALSE(services.undoFramework().push(command));
    EXPECT_EQ(stack().count(), 0);
    // Reading is no edit either.
    auto read = record([&] { EXPECT_TRUE(Archive::findObject<Group>(Archive::ObjectId(kept))); });
    EXPECT_FALSE(read->isValid());
}

// Three committed edits: a rename, a new group (its number claimed from the
// pool) and a deleted group (its number released).
TEST_F(EditUndo, OneUndoTakesTheWholeRecordingBackAndOneRedoPutsItBack)
{
    const std::uint32_t keptNumber = Archive::findObject<Group>(Archive::ObjectId(kept))->getUserNumber();
    // Read before the recording, because the group cannot be looked up for its number once it is
    // deleted.
    const std::uint32_t droppedNumber = Archive::findObject<Group>(Archive::ObjectId(dropped))->getUserNumber();
    std::uint32_t added = 0;
    auto command = record([&] {
        edit([&] { Archive::editObject<Group>(Archive::ObjectId(kept))->setUserName(QStringLiteral("Renamed")); });
        edit([&] { added = TarnelOperations::createGroup({0, 0, QStringLiteral("Added")}); });
        edit([&] {
            TarnelOperations::GroupUndoData removal;
            TimelineBuilder::Operations operations;
            TarnelOperations::deleteGroup(removal, dropped, 0, operations);
        });
    });
    // Read while the new group exists; after the first undo there is no object left to ask.
    const std::uint32_t addedNumber = Archive::findObject<Group>(Archive::ObjectId(added))->getUserNumber();
    QStringList calls;
    command->setText(QStringLiteral("Configure"));
    // The callables log "before" or "after" and add " empty" when they are handed a record without
    // edits. The plain words expected below thus prove the record's content as well as the order
    // of the calls.
    command->setBeforeCallback([&](const Archive::EditUndoData& record) {
        calls << QStringLiteral("before") + (record.empty() ? QStringLiteral(" empty") : QString());
    });
    command->setAfterCallback([&](const Archive::EditUndoData& record) {
        calls << QStringLiteral("after") + (record.empty() ? QStringLiteral(" empty") : QString());
    });
    ASSERT_TRUE(command->isValid());
    ASSERT_TRUE(services.undoFramework().push(command));

    struct Step
    {
        std::string action;
        bool edited;
        QStringList calls;
    };
    // The push finds the edits already committed, so its row expects "after" alone, while undo and
    // redo expect both calls. The second undo shows that a redo leaves a step that can be taken
    // back again.
    const Step steps[] = {
        {"push", true, {"after"}},
        {"undo", false, {"before", "after"}},
        {"redo", true, {"before", "after"}},
        {"undo", false, {"before", "after"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // The "push" row runs nothing here: the push above has already happened, and its row only
        // checks the state it left.
        if (step.action == "undo")
            stack().undo();
        else if (step.action == "redo")
            stack().redo();
        EXPECT_EQ(calls, step.calls);
        calls.clear();
        EXPECT_EQ(Archive::findObject<Group>(Archive::ObjectId(kept))->getUserName(),
                  step.edited ? QStringLiteral("Renamed") : QStringLiteral("Kept"));
        EXPECT_EQ(bool(Archive::findObject<Group>(Archive::ObjectId(added))), step.edited);
        EXPECT_EQ(!Archive::findObject<Group>(Archive::ObjectId(dropped)), step.edited);
        // The numbers follow the groups: the added group's number is taken only while the edits
        // stand, the dropped group's only while they are undone, and the kept group's throughout.
        EXPECT_EQ(UsageTracker::isUserNumberFree(Groups, addedNumber), !step.edited);
        EXPECT_EQ(UsageTracker::isUserNumberFree(Groups, droppedNumber), step.edited);
        EXPECT_FALSE(UsageTracker::isUserNumberFree(Groups, keptNumber));
        // Group 0 lists the other groups by key. No edit above names it, yet its membership has to
        // go back and forth with the rest, so it is fetched anew at every step.
        const auto all = Archive::findObject<Group>(0);
        EXPECT_EQ(all->contains(FixOrGroupKey::makeGroup(std::uint16_t(added))), step.edited);
        EXPECT_EQ(all->contains(FixOrGroupKey::makeGroup(std::uint16_t(dropped))), !step.edited);
    }
    // The last step was an undo, so the single command lies ahead of the stack's position: there
    // is no undo text, and the redo text is the command's own.
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QString());
    EXPECT_EQ(stack().redoText(), QStringLiteral("Configure"));
    EXPECT_TRUE(dialogs->informed.empty());
}

} // namespace EditUndoCommandTestFile
