// The undo commands' conventions on a real project database, through the real
// undo framework and its stack: the undo-data toggle keeps the ids of what
// the first redo created and brings array 37's where-used records back with
// the objects; the value swap runs one routine both ways; merging commands
// have ids of their own; a creating command announces its object once; a
// failing run changes nothing, is reported and leaves no step behind.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/mergeable_command_id.h"
#include "commands/object_created_event.h"
#include "commands/set_property_command.h"
#include "commands/undo_data_command.h"
#include "commands/value_swap_command.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "operations/group_operations.h"
#include "pellin_widgets/shell_test_app.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace UndoConventionsTestFile {

using AppTest::OpenProject;
using AppTest::ProjectBinding;

constexpr std::uint32_t Groups = 5;

// Where a run of a command is told to fail.
enum class Failure { None, EditArchive, EditOther, Before };

void failIf(Failure wanted, Failure here)
{
    if (wanted != here)
        return;
    if (here == Failure::EditArchive)
        throw Archive::archive_exception(Archive::FindError, Groups, 99);
    throw std::runtime_error("broken");
}

// Creates a group inside a user group through the model operations (a user
// number from the pool, a users entry of the parent): the undo-data toggle.
// Selects the group after each redo and deselects it before each undo.
class AddGroupCommand : public UndoDataCommand
{
public:
    AddGroupCommand(const CommandServices& services, std::uint32_t parent, Failure failure = Failure::None)
        : UndoDataCommand(QStringLiteral("Add group"), services)
        , m_parent(parent)
        , m_failure(failure)
    {
    }

    std::uint32_t groupId() const { return m_groupId; }

protected:
    void edit(TimelineBuilder::Operations& operations) override
    {
        m_groupId = TarnelOperations::createGroup({std::int32_t(m_parent), 0, QStringLiteral("Stage")});
        TarnelOperations::addGroupOperations(m_groupId, operations);
        failIf(m_failure, Failure::EditArchive);
        failIf(m_failure, Failure::EditOther);
    }
    void beforeEdit() override
    {
        failIf(m_failure, Failure::Before);
        if (runningUndo())
            services().selection().select(Groups, m_groupId, SelectionManager::Deselect);
    }
    void afterEdit() override
    {
        UndoDataCommand::afterEdit();
        announceCreated(Groups, m_groupId);
        if (!runningUndo())
            services().selection().select(Groups, m_groupId, SelectionManager::ClearAndSelect);
    }

private:
    std::uint32_t m_parent;
    Failure m_failure;
    std::uint32_t m_groupId = 0xFFFFFFFFu;
};

// Gives a group another user number, the pool following: the value swap.
class RenumberGroupCommand : public ValueSwapCommand
{
public:
    RenumberGroupCommand(const CommandServices& services, std::uint32_t group, std::uint32_t number)
        : ValueSwapCommand(QStringLiteral("Renumber group"), services)
        , m_group(group)
        , m_number(number)
    {
    }

    int id() const override { return Commands::mergeableCommandId<RenumberGroupCommand>(); }
    bool mergeNext(const QUndoCommand* other) override
    {
        // Keeps its own held number, the one from before the first edit.
        const auto* same = dynamic_cast<const RenumberGroupCommand*>(other);
        return same && same->m_group == m_group;
    }

protected:
    void swap() override
    {
        const auto group = Archive::editObject<Group>(Archive::ObjectId(m_group));
        const std::uint32_t previous = group->getUserNumber();
        UsageTracker::releaseUserNumber(Groups, previous);
        group->setUserNumber(m_number);
        UsageTracker::claimUserNumber(Groups, m_number, false);
        m_number = previous;
    }

private:
    std::uint32_t m_group;
    std::uint32_t m_number;
};

// A second merging class, for the ids.
class RenameGroupCommand : public ValueSwapCommand
{
public:
    RenameGroupCommand(const CommandServices& services, std::uint32_t group, QString name)
        : ValueSwapCommand(QStringLiteral("Rename group"), services)
        , m_group(group)
        , m_name(std::move(name))
    {
    }

    int id() const override { return Commands::mergeableCommandId<RenameGroupCommand>(); }
    bool mergeNext(const QUndoCommand*) override { return true; }

protected:
    void swap() override
    {
        const auto group = Archive::editObject<Group>(Archive::ObjectId(m_group));
        QString previous = group->getUserName();
        group->setUserName(m_name);
        m_name = std::move(previous);
    }

private:
    std::uint32_t m_group;
    QString m_name;
};

// Counts the object-created events that reach the application object.
class CreatedSpy : public QObject
{
public:
    CreatedSpy() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target != QCoreApplication::instance() || event->type() != ObjectCreatedEvent::type())
            return false;
        // A filter of the application object sees an event sent to that
        // object twice: as an application filter and as the object's own.
        // The command leaves the payload empty; the spy marks what it counted.
        auto* created = static_cast<ObjectCreatedEvent*>(event);
        if (!created->payload().isValid()) {
            created->setPayload(true);
            seen.push_back({created->arrayId(), created->objectId()});
        }
        return false;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
};

class UndoConventions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs = &ShellTest::app().script();
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        binding = std::make_unique<ProjectBinding>(
            open->db(), [](AppTest::ChangeRelays&) {}, [] {});
        binding->activate();
        Archive::EditContext edit(open->db());
        parent = TarnelOperations::createGroup({0, 0, QStringLiteral("Parent")});
        edit.commit();
    }
    void TearDown() override
    {
        // The commands' records go before the database; announcements
        // nobody delivered go with the test.
        undo().baseStack()->clear();
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), ObjectCreatedEvent::type());
        binding.reset();
        open.reset();
    }

    UndoFramework& undo() { return services.undoFramework(); }
    QUndoStack& stack() { return *undo().baseStack(); }
    CommandServices commandServices() { return CommandServices(services.selectionManager()); }
    bool selected(std::uint32_t group) { return services.selectionManager().isSelected(Groups, group); }
    static std::uint32_t groupCount() { return Archive::getArrayObjectCount(Groups); }
    static std::uint32_t numberOf(std::uint32_t group)
    {
        return Archive::findObject<Group>(Archive::ObjectId(group))->getUserNumber();
    }
    static bool numberUsed(std::uint32_t number) { return !UsageTracker::isUserNumberFree(Groups, number); }
    void run(const std::string& step)
    {
        if (step == "undo")
            stack().undo();
        else if (step == "redo")
            stack().redo();
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<ProjectBinding> binding;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    std::uint32_t parent = 0;
};

TEST_F(UndoConventions, TheToggleBringsCreatedObjectsBackUnderTheirIdsWithTheirWhereUsedRecords)
{
    const std::uint32_t before = groupCount();
    const std::uint32_t number = UsageTracker::peekUserNumber(Groups);
    auto command = std::make_unique<AddGroupCommand>(commandServices(), parent);
    AddGroupCommand* added = command.get();
    ASSERT_TRUE(undo().push(command));
    const std::uint32_t id = added->groupId();
    ASSERT_NE(id, 0xFFFFFFFFu);

    struct Step
    {
        std::string action;
        bool exists;
    };
    const Step steps[] = {{"push", true}, {"undo", false}, {"redo", true}, {"undo", false}, {"redo", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        run(step.action);
        EXPECT_EQ(added->groupId(), id) << "no id is remapped";
        EXPECT_EQ(groupCount(), before + (step.exists ? 1 : 0));
        const auto group = Archive::findObject<Group>(Archive::ObjectId(id));
        ASSERT_EQ(bool(group), step.exists);
        EXPECT_EQ(numberUsed(number), step.exists);
        EXPECT_EQ(UsageTracker::getUsers(Groups, id, Groups).count(parent), step.exists ? 1u : 0u);
        EXPECT_EQ(selected(id), step.exists);
        if (group) {
            EXPECT_EQ(group->getUserNumber(), number);
            EXPECT_EQ(group->getUserName(), QStringLiteral("Stage"));
        }
        const auto holder = Archive::findObject<Group>(Archive::ObjectId(parent));
        EXPECT_EQ(holder->contains(FixOrGroupKey::makeGroup(std::uint16_t(id))), step.exists);
    }
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(dialogs->informed.empty());
}

TEST_F(UndoConventions, TheSwapRunsOneRoutineBothWaysAndThePoolFollows)
{
    const std::uint32_t first = numberOf(parent);
    auto command = std::make_unique<RenumberGroupCommand>(commandServices(), parent, 40);
    ASSERT_TRUE(undo().push(command));
    struct Step
    {
        std::string action;
        std::uint32_t number;
    };
    const Step steps[] = {{"push", 40}, {"undo", first}, {"redo", 40}, {"undo", first}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        run(step.action);
        EXPECT_EQ(numberOf(parent), step.number);
        EXPECT_EQ(numberUsed(40), step.number == 40);
        EXPECT_EQ(numberUsed(first), step.number == first);
    }
}

TEST_F(UndoConventions, TwoSwapsOfOneClassMergeAndOneUndoRestoresTheFirstValue)
{
    const std::uint32_t first = numberOf(parent);
    auto to40 = std::make_unique<RenumberGroupCommand>(commandServices(), parent, 40);
    auto to50 = std::make_unique<RenumberGroupCommand>(commandServices(), parent, 50);
    ASSERT_TRUE(undo().push(to40));
    ASSERT_TRUE(undo().push(to50));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(numberOf(parent), 50u);
    stack().undo();
    EXPECT_EQ(numberOf(parent), first);
    for (const std::uint32_t number : {40u, 50u})
        EXPECT_FALSE(numberUsed(number)) << number;
    EXPECT_TRUE(numberUsed(first));
    stack().redo();
    EXPECT_EQ(numberOf(parent), 50u);

    // Another class never merges with it.
    auto rename = std::make_unique<RenameGroupCommand>(commandServices(), parent, QStringLiteral("Hall"));
    ASSERT_TRUE(undo().push(rename));
    EXPECT_EQ(stack().count(), 2);
}

TEST_F(UndoConventions, EveryMergingClassHasItsOwnSmallId)
{
    using SpaceName = SetPropertyCommand<Space, QString, const QString&>;
    const CommandServices context = commandServices();
    const RenumberGroupCommand renumber(context, parent, 1);
    const RenameGroupCommand rename(context, parent, {});
    const SpaceName spaceName(QStringLiteral("Set space name"), {}, QString(), &Space::getUserName, &Space::setUserName,
                              [] { return Space::_getArrayId(); });
    const std::vector<int> ids = {renumber.id(), rename.id(), spaceName.id()};
    for (const int id : ids)
        EXPECT_GE(id, 0);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[1], ids[2]);
    // The same on every call; the counter has moved past all of them.
    EXPECT_EQ(RenumberGroupCommand(context, parent, 2).id(), ids[0]);
    const int next = Commands::nextMergeableCommandId();
    for (const int id : ids)
        EXPECT_LT(id, next);
    EXPECT_EQ((UniqueInstance<int, CompressibleCommandIdTag>::nextKey), next + 1);
    // A command that never merges keeps -1.
    EXPECT_EQ(AddGroupCommand(context, parent).id(), -1);
}

TEST_F(UndoConventions, ACreatedObjectIsAnnouncedOnTheFirstRedoOnly)
{
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), ObjectCreatedEvent::type());
    CreatedSpy spy;
    auto command = std::make_unique<AddGroupCommand>(commandServices(), parent);
    AddGroupCommand* added = command.get();
    ASSERT_TRUE(undo().push(command));
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0], (std::make_pair(Groups, added->groupId())));
    for (const char* step : {"undo", "redo", "undo", "redo"}) {
        run(step);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    }
    EXPECT_EQ(spy.seen.size(), 1u);
}

// A failing run leaves nothing behind: the transaction goes as a whole (the
// group, its number and its parent's entry), the application's handlers
// report it naming the command, the stack drops the command and push
// answers false. What beforeEdit throws is reported the same way instead of
// leaving push.
TEST_F(UndoConventions, AFailingRunChangesNothingIsReportedAndLeavesNoStep)
{
    struct Case
    {
        Failure failure;
        QString text;
        QString informative;
    };
    const Case cases[] = {
        {Failure::EditArchive, "An internal error occurred when editing via Add group command", {}},
        {Failure::EditOther, "An unknown error occurred when editing via:", "Add group command"},
        {Failure::Before, "An unknown error occurred when editing via:", "Add group command"},
    };
    const std::uint32_t before = groupCount();
    const std::uint32_t number = UsageTracker::peekUserNumber(Groups);
    const std::size_t members = Archive::findObject<Group>(Archive::ObjectId(parent))->getMembers().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.informative.toStdString() + c.text.toStdString());
        dialogs = &ShellTest::app().script();
        auto command = std::make_unique<AddGroupCommand>(commandServices(), parent, c.failure);
        EXPECT_NO_THROW(EXPECT_FALSE(undo().push(command)));
        EXPECT_FALSE(command);
        EXPECT_EQ(groupCount(), before);
        EXPECT_FALSE(numberUsed(number));
        EXPECT_EQ(Archive::findObject<Group>(Archive::ObjectId(parent))->getMembers().size(), members);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_FALSE(stack().canUndo());
        ASSERT_EQ(dialogs->informed.size(), 1u);
        EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Edit error"));
        EXPECT_EQ(dialogs->informed[0].text, c.text);
        if (!c.informative.isEmpty())
            EXPECT_EQ(dialogs->informed[0].informative, c.informative);
    }
}

} // namespace UndoConventionsTestFile
