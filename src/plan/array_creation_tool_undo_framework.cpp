/*
 * Keeps the tool's undo stack on the shared undo framework while the painter state is active, and
 * turns the model's array into one creating command. A commit arrives either from the state's
 * signal or through commitAndComplete; both go through commit, which checks the array, and then
 * commitArray, which swaps the stacks. They differ in the event posted after success. Cancelling
 * creates nothing and just posts the ending.
 */
#include "plan/array_creation_tool_undo_framework.h"

#include "appengine/services/commit_and_complete_fixture_array_painter_event.h"
#include "appengine/services/ending_fixture_array_painter_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "plan/geometry/fixture_array_commit.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/initialise_fixture_array_command.h"

#include <memory>

ArrayCreationToolUndoFramework::ArrayCreationToolUndoFramework(UndoFramework& undo, CommandServicesSource commands,
                                                               VeskoStateMachine& modes,
                                                               ArrayCreationToolPropertyModel& model)
    : m_undoFramework(undo)
    , m_commands(std::move(commands))
    , m_modes(modes)
    , m_model(model)
{
    // Without a painter state nothing is connected: the stack is not pushed from here, and commits
    // come from direct calls alone.
    if (FixtureArrayPainterState* state = modes.fixtureArrayPainterState()) {
        connect(state, &CommittableState::committed, this, &ArrayCreationToolUndoFramework::onCommitted);
        connect(state, &CommittableState::cancelled, this, &ArrayCreationToolUndoFramework::postEnding);
        connect(state, &QState::activeChanged, this, &ArrayCreationToolUndoFramework::onActiveChanged);
    }
}

ArrayCreationToolUndoFramework::~ArrayCreationToolUndoFramework() = default;

void ArrayCreationToolUndoFramework::onActiveChanged(bool active)
{
    UndoFramework& undo = m_undoFramework;
    if (active) {
        undo.pushStack(&m_model.undoStack());
        return;
    }
    // A commit took the stack off already: nothing else is popped then.
    undo.popStack(&m_model.undoStack());
    // The model keeps this stack for the next array, so the steps of the finished or cancelled one
    // must not stay on it.
    m_model.undoStack().clear();
}

bool ArrayCreationToolUndoFramework::isActive() const
{
    return m_model.undoStackActive();
}

bool ArrayCreationToolUndoFramework::initialise()
{
    auto command = std::make_unique<InitialiseFixtureArrayCommand>(m_modes, m_model);
    return m_undoFramework.push(command);
}

bool ArrayCreationToolUndoFramework::commit()
{
    // Counts beyond the room left, or fixtures outside the space, never
    // reach the creating command.
    const FixtureArrayErrorStatus& status = m_model.errorStatus();
    // A refusal at this point leaves the tool's stack where it is, so there is nothing to put
    // back.
    if (status.exceeded() || status.outside())
        return false;
    return commitArray(m_undoFramework, m_model, m_commands(), commitPositions(m_model.elements()));
}

// Positions pass through unchanged. Angles lose their fraction in the cast, 359.9 becoming 359;
// the inner remainder keeps its sign, so -20 stays -20 until 360 is added.
std::vector<CreateFixtureArrayCommand::Position>
ArrayCreationToolUndoFramework::commitPositions(const std::vector<FixtureArray::Element>& elements)
{
    std::vector<CreateFixtureArrayCommand::Position> positions;
    positions.reserve(elements.size());
    for (const FixtureArray::Element& element : elements) {
        // Instances store 0 to 359: 370 is 10, -20 is 340.
        const int angle = ((int(element.angle) % 360) + 360) % 360;
        positions.push_back({element.x, element.y, std::uint16_t(angle)});
    }
    return positions;
}

// The order matters: the tool's stack has to be off before the push, or the creating command would
// land among the tool's own steps. The positions are moved into the command, so after a refusal
// the caller has to build them again, as commit does from the model.
bool ArrayCreationToolUndoFramework::commitArray(UndoFramework& undo, ArrayCreationToolPropertyModel& model,
                                                 const CommandServices& services,
                                                 std::vector<CreateFixtureArrayCommand::Position> positions)
{
    // Only the tool's own stack is taken off, and only when it is on top.
    const bool toolStackActive = undo.isStackPushed(&model.undoStack());
    undo.popStack(&model.undoStack());
    auto command = std::make_unique<CreateFixtureArrayCommand>(
        services, fixtureArrayCommitParameters(model.fixtureArray()), std::move(positions));
    if (undo.push(command))
        return true;
    // Uses the answer taken before the pop: a stack that was not pushed to begin with is not added
    // now.
    if (toolStackActive)
        undo.pushStack(&model.undoStack());
    return false;
}

void ArrayCreationToolUndoFramework::commitAndComplete()
{
    // The event is posted after a successful commit alone; otherwise the painter goes on running
    // with the array still open to edits.
    if (commit())
        m_modes.postEvent(new CommitAndCompleteFixtureArrayPainterEvent());
}

// A cancel comes straight here without a commit. The array's steps are dropped later, when the
// state turns inactive.
void ArrayCreationToolUndoFramework::postEnding()
{
    m_modes.postEvent(new EndingFixtureArrayPainterEvent());
}

void ArrayCreationToolUndoFramework::onCommitted()
{
    if (commit())
        postEnding();
}
