// Marking the guidance's suggestions as done or ignored on a real project's
// onboarding state: each mark is one undo step that lists the suggestion
// once, undo and redo toggle it, and a mark the suggestion already has makes
// no step.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/mark_suggestion_as_done_command.h"
#include "commands/set_suggestion_ignored_command.h"
#include "model/core/onboarding_state.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace SuggestionCommandsTestFile {

// Runs both suggestion commands through a plain QUndoStack on an opened project and reads the
// outcome back from the OnboardingState singleton in the archive. A test builds a command with
// commandServices, push() either drops it as invalid or hands it to the stack, and state() looks
// the stored object up again for the checks. The project must be open before a command or a lookup
// runs, and everything resting on it is released before it closes.
class SuggestionCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        commandServices = std::make_unique<CommandServices>(services.selectionManager());
    }
    void TearDown() override
    {
        // The handle and the stacked commands go while the project they were made on is still
        // open. Left to the members' own destruction they would outlive it, since open is reset
        // here.
        held = Archive::ConstObjectPtr<OnboardingState>();
        stack.clear();
        open.reset();
    }

    const OnboardingState& state() const
    {
        // Looked up anew on each call, so a check sees the object as the last push, undo or redo
        // left it. The mutable member keeps the handle alive behind the returned reference; the
        // next call replaces it.
        held = Archive::findObject<OnboardingState>(OnboardingState::SingletonId);
        return *held;
    }
    bool push(std::unique_ptr<ValueSwapCommand> command)
    {
        // A refused command is destroyed with its unique_ptr, and the stack stays as it was.
        if (!command->isValid())
            return false;
        // QUndoStack takes ownership and calls redo() inside push(), so the mark is already
        // applied when this returns true.
        stack.push(command.release());
        return true;
    }

    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    std::unique_ptr<CommandServices> commandServices;
    mutable Archive::ConstObjectPtr<OnboardingState> held;
    QUndoStack stack;
};

TEST_F(SuggestionCommands, AMarkIsListedOnceAndUndoRedoToggleIt)
{
    using Make = std::function<std::unique_ptr<ValueSwapCommand>(const CommandServices&, const QUuid&, bool)>;
    using List = std::function<const std::vector<QUuid>&(const OnboardingState&)>;
    struct Case
    {
        const char* text;
        Make make;
        List list;
    };
    // The list lambdas spell out their reference return type. A deduced one would copy the vector,
    // and the std::function would then return a reference to a temporary.
    const std::vector<Case> cases = {
        {"Mark Suggestion As Done",
         [](auto& s, auto& id, bool on) { return std::make_unique<MarkSuggestionAsDoneCommand>(s, id, on); },
         [](const OnboardingState& st) -> const std::vector<QUuid>& { return st.getDoneSuggestions(); }},
        {"Set Suggestion Ignored",
         [](auto& s, auto& id, bool on) { return std::make_unique<SetSuggestionIgnoredCommand>(s, id, on); },
         [](const OnboardingState& st) -> const std::vector<QUuid>& { return st.getIgnoredSuggestions(); }},
    };
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // clear() drops the steps without undoing them: the first case leaves first marked as
        // done, and the ignored list must still start empty.
        stack.clear();
        auto mark = c.make(*commandServices, first, true);
        EXPECT_EQ(mark->text(), QString::fromLatin1(c.text));
        ASSERT_TRUE(push(std::move(mark)));
        ASSERT_TRUE(push(c.make(*commandServices, second, true)));
        EXPECT_EQ(c.list(state()), (std::vector<QUuid>{first, second}));
        // Already marked: nothing to push, no step.
        EXPECT_FALSE(push(c.make(*commandServices, first, true)));
        EXPECT_EQ(stack.count(), 2);
        // Not marked: clearing is refused too; the null suggestion never counts.
        EXPECT_FALSE(c.make(*commandServices, QUuid::createUuid(), false)->isValid());
        EXPECT_FALSE(c.make(*commandServices, QUuid(), true)->isValid());
        stack.undo();
        EXPECT_EQ(c.list(state()), std::vector<QUuid>{first});
        stack.undo();
        EXPECT_TRUE(c.list(state()).empty());
        stack.redo();
        EXPECT_EQ(c.list(state()), std::vector<QUuid>{first});
        // Clearing the mark, and undoing that.
        ASSERT_TRUE(push(c.make(*commandServices, first, false)));
        // The push also discarded the undone step of second, so the stack again holds two steps:
        // marking first and clearing it.
        EXPECT_TRUE(c.list(state()).empty());
        stack.undo();
        EXPECT_EQ(c.list(state()), std::vector<QUuid>{first});
    }
}

TEST_F(SuggestionCommands, DoneAndIgnoredAreSeparateLists)
{
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(push(std::make_unique<MarkSuggestionAsDoneCommand>(*commandServices, id, true)));
    EXPECT_TRUE(state().isSuggestionMarkedAsDone(id));
    EXPECT_FALSE(state().isSuggestionIgnored(id));
    ASSERT_TRUE(push(std::make_unique<SetSuggestionIgnoredCommand>(*commandServices, id, true)));
    EXPECT_TRUE(state().isSuggestionIgnored(id));
    // Takes back the ignore step alone; the done mark came from the step before it.
    stack.undo();
    EXPECT_FALSE(state().isSuggestionIgnored(id));
    EXPECT_TRUE(state().isSuggestionMarkedAsDone(id));
}

} // namespace SuggestionCommandsTestFile
