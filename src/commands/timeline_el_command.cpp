/*
 * Carries out the shared run of the timeline element commands. beforeEdit waits for the builder
 * where needed and marks the editor's command as active, runOn applies the derived step to the
 * opened timeline, afterEdit reports the change and queues the build keys, and finishEdit clears
 * the active mark again. Redo and undo differ only in the step handed to runOn.
 */
#include "commands/timeline_el_command.h"

#include "archive/typed_access.h"
#include "model/programming/timeline.h"
#include "operations/operation_messages.h"
#include "programming/timeline_builder.h"

namespace {

// One waiter shared by all commands; while it is empty, beforeEdit uses the builder's own wait.
std::function<void()>& idleWaiter()
{
    static std::function<void()> waiter;
    return waiter;
}

} // namespace

TimelineElCommand::TimelineElCommand(const QString& text, std::uint32_t timelineId, std::int32_t mergeKey,
                                     QUndoCommand* parent)
    : ArchiveCommand(text, parent)
    , m_timelineId(timelineId)
    , m_mergeKey(mergeKey)
{
}

void TimelineElCommand::setIdleWaiter(std::function<void()> waiter)
{
    idleWaiter() = std::move(waiter);
}

bool TimelineElCommand::mergeNext(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const TimelineElCommand*>(other);
    // An id of -1 is ruled out explicitly, since two commands that do not merge would otherwise
    // have equal ids.
    return command && command->id() == id() && id() != -1 && m_mergeKey != NoMerge
           && command->m_timelineId == m_timelineId && command->m_mergeKey == m_mergeKey;
}

Archive::ConstObjectPtr<Timeline> TimelineElCommand::committedTimeline() const
{
    return Archive::findCommittedObject<Timeline>(m_timelineId);
}

void TimelineElCommand::refuse(const QString& text, const QString& detail) const
{
    if (!m_messages)
        return;
    TarnelOperations::OperationMessages::Message message;
    message.title = this->text();
    message.text = text;
    message.detail = detail;
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    m_messages->show(message);
}

void TimelineElCommand::runOn(void (TimelineElCommand::*step)(Timeline&))
{
    const auto timeline = Archive::editObject<Timeline>(m_timelineId);
    if (!timeline)
        return;
    // Taken before the step, which may stretch the timeline.
    const std::int32_t before = timeline->getLength();
    (this->*step)(*timeline);
    // Restored after the elements are, so that none reaches past it.
    if (m_swappedLength && *m_swappedLength != timeline->getLength())
        timeline->setLength(*m_swappedLength);
    // Example: a redo that stretches 60000 to 65000 keeps 60000. Undo puts 60000 back and keeps
    // 65000, which the next redo sets again.
    m_swappedLength = before;
}

void TimelineElCommand::doRedo()
{
    runOn(&TimelineElCommand::redoOn);
}

void TimelineElCommand::doUndo()
{
    runOn(&TimelineElCommand::undoOn);
}

void TimelineElCommand::beforeEdit()
{
    if (removesFrameArrays()) {
        if (idleWaiter())
            idleWaiter()();
        else
            TimelineBuilder::waitUntilIdle(nullptr);
    }
    if (m_callback)
        m_callback->notifyCommandActive(true);
}

void TimelineElCommand::afterEdit()
{
    if (m_callback)
        notify(*m_callback);
    // The builder empties what it is handed; the command keeps its keys.
    TimelineOperations queued = m_keys;
    TimelineBuilder::queueTimelineOperations(m_timelineId, queued);
}

void TimelineElCommand::finishEdit()
{
    if (m_callback)
        m_callback->notifyCommandActive(false);
}
