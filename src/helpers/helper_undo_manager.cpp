#include "helpers/helper_undo_manager.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "helpers/helper_contract.h"
#include "pellin_widgets/app/archive_command.h"

#include <memory>

namespace {

const char* const undoManagerSource = "helpers/helper_undo_manager";

// Every recorded object is again the very object it was before the recording:
// what a nested page's manager reverted is recorded here too, edit and
// reversal alike, and must not become a step that changes nothing.
bool changesNothing(const Archive::EditUndoData& recorded)
{
    const Archive::UndoSnapshot* snapshot = recorded.getSnapshot();
    if (!snapshot)
        return true;
    try {
        for (const auto& [arrayId, objects] : *snapshot)
            for (const auto& [objectId, saved] : objects)
                if (Archive::get(arrayId, objectId, 0).object() != saved.object())
                    return false;
    } catch (const Archive::archive_exception&) {
        return false; // keep the step: undo decides what it can restore
    }
    return true;
}

} // namespace

HelperUndoManager::HelperUndoManager(UndoFramework& undo) : m_undo(undo) {}

HelperUndoManager::~HelperUndoManager()
{
    if (isActive() && isCurrentStack())
        cancel();
    if (isActive()) {
        // Destroyed under a nested manager's stack: the flows never do this.
        HelperContract::broken("!state.isActive()", undoManagerSource);
        m_state = State::Inactive;
    }
    if (m_recording && m_state != State::Active) {
        // A helper never started or paused at its end: what it recorded is not kept.
        revertRecordedEdits();
    }
}

bool HelperUndoManager::setActive(bool active, const char* where)
{
    if (isPaused()) {
        HelperContract::broken("!isPaused()", where);
        return false;
    }
    if (active == isActive()) {
        HelperContract::broken(active ? "!isActive()" : "isActive()", where);
        return false;
    }
    m_state = active ? State::Active : State::Inactive;
    return true;
}

bool HelperUndoManager::isCurrentStack() const
{
    return isActive() && m_undo.activeStack() == &m_stack;
}

bool HelperUndoManager::canUndo() const
{
    return isCurrentStack() && m_stack.canUndo();
}

void HelperUndoManager::activate()
{
    if (isPaused() || !setActive(true, undoManagerSource))
        return;
    // Nothing counts as a change of the project before the helper keeps it.
    m_undo.pushStack(&m_stack, UndoFramework::StackEdits::Tentative);
    startRecording();
}

void HelperUndoManager::finish(HelperLeaveReason reason)
{
    if (isPaused())
        return;
    if (!isCurrentStack()) {
        HelperContract::broken("isCurrentStack()", undoManagerSource);
        return;
    }
    switch (reason) {
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Finish:
        commit();
        break;
    case HelperLeaveReason::Home:
        restart();
        break;
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        cancel();
        break;
    }
}

void HelperUndoManager::leaveStack()
{
    m_undo.popStack();
    m_stack.clear();
}

void HelperUndoManager::commit()
{
    leaveStack();
    setActive(false, undoManagerSource);
    if (!m_recording)
        return;
    Archive::EditUndoData recorded = stopRecording();
    if (changesNothing(recorded))
        return;
    auto command = std::make_unique<EditUndoCommand>(std::move(recorded));
    command->setText(text);
    command->setBeforeCallback(beforeHook);
    command->setAfterCallback(afterHook);
    // A recording without edits makes an invalid command: no empty step.
    m_undo.push(command);
}

void HelperUndoManager::cancel()
{
    leaveStack();
    setActive(false, undoManagerSource);
    revertRecordedEdits();
}

void HelperUndoManager::restart()
{
    revertRecordedEdits();
    m_stack.clear();
    startRecording();
}

HelperUndoManager::State HelperUndoManager::deactivate()
{
    const State previous = m_state;
    leaveStack();
    setActive(false, undoManagerSource);
    return previous;
}

void HelperUndoManager::startRecording()
{
    try {
        Archive::startRecordingEdits(0);
        m_recording = true;
    } catch (const Archive::archive_exception& error) {
        // No project open: there is nothing to record.
        qCInfo(helperLog, "Helper edits not recorded: %s", error.what());
        m_recording = false;
    }
}

Archive::EditUndoData HelperUndoManager::stopRecording()
{
    m_recording = false;
    Archive::EditUndoData latest = Archive::stopRecordingEdits(0);
    if (m_earlier.empty())
        return latest;
    Archive::EditUndoData earlier = std::move(m_earlier);
    m_earlier = Archive::EditUndoData();
    if (latest.empty())
        return earlier;
    for (const auto& [array, objects] : *latest.getSnapshot())
        for (const auto& [object, before] : objects)
            earlier.snapshot()[array].try_emplace(object, before);
    return earlier;
}

void HelperUndoManager::runUnrecorded(const std::function<void()>& work)
{
    if (!m_recording || !isCurrentStack()) {
        work();
        return;
    }
    Archive::EditUndoData before = stopRecording();
    work();
    m_earlier = std::move(before);
    startRecording();
}

void HelperUndoManager::markRecording()
{
    if (!m_recording || !isCurrentStack())
        return;
    m_earlier = stopRecording();
    startRecording();
}

void HelperUndoManager::revertToMark()
{
    if (!m_recording || !isCurrentStack())
        return;
    // Only what came after the mark is taken back: the earlier part waits aside.
    Archive::EditUndoData earlier = std::move(m_earlier);
    m_earlier = Archive::EditUndoData();
    revertRecordedEdits();
    m_earlier = std::move(earlier);
    // A revert that failed before the recording stopped keeps recording.
    if (!m_recording)
        startRecording();
}

void HelperUndoManager::revertRecordedEdits()
{
    if (!m_recording)
        return;
    try {
        Archive::EditContext transaction(0);
        const Archive::EditUndoData recorded = stopRecording();
        Archive::undoEdit(recorded, 0);
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(QStringLiteral("Helper"), error);
    } catch (...) {
        if (ArchiveCommand::unknownErrorHandler)
            ArchiveCommand::unknownErrorHandler(QStringLiteral("Helper"));
    }
}
