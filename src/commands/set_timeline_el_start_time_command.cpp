/*
 * Moves elements of one timeline by exchanging each held start with the element's current one.
 * isValid judges the whole request against the committed timeline, so one bad entry refuses all of
 * it. The base class opens the timeline and runs swap, which gathers the build keys in the base
 * and the changed indexes in m_changed; notify then passes those indexes to the editor.
 */
#include "commands/set_timeline_el_start_time_command.h"

#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t DaliInterfaceRow = 6;

} // namespace

SetTimelineElStartTimeCommand::SetTimelineElStartTimeCommand(std::uint32_t timelineId,
                                                             const std::map<std::uint32_t, std::int32_t>& starts,
                                                             std::int32_t mergeKey, QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("SetTimelineElStartTimeCommand", "Set Timeline Element Start Time"),
                        timelineId, mergeKey, parent)
    , m_starts(starts)
{
}

int SetTimelineElStartTimeCommand::id() const
{
    return Commands::mergeableCommandId<SetTimelineElStartTimeCommand>();
}

bool SetTimelineElStartTimeCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_starts.empty())
        return false;
    for (const auto& [index, start] : m_starts) {
        const TimelineFragment* fragment = timeline->findFragment(index);
        if (!fragment || start < 0 || start > timeline->getLength())
            return false;
        const auto& rows = fragment->getTimelineEl().linkedRows;
        if (!rows.empty() && rows.begin()->getKind() == DaliInterfaceRow)
            return false;
    }
    return true;
}

void SetTimelineElStartTimeCommand::swap(Timeline& timeline)
{
    m_changed.clear();
    for (auto& [index, start] : m_starts) {
        // Read before the set call, because this start is what the opposite run puts back. It sits
        // in the low 32 bits of the range: 0x00000BB8000003E8 gives 0x3E8, a start of 1000.
        const std::uint64_t range = timeline.getElementTimeRange(index);
        const auto current = static_cast<std::int32_t>(range & 0xFFFFFFFFu);
        std::int32_t wanted = start;
        if (timeline.setElementStartTime(index, wanted, keys()))
            m_changed.push_back(index);
        // Stored even when the set call reported no change, so the entry holds the start from
        // before this run either way.
        start = current;
    }
}

void SetTimelineElStartTimeCommand::notify(TimelineElEditCallbackInterface& callback)
{
    callback.notifyStartTimesChanged(timelineId(), m_changed);
}
