/*
 * Changes the length of one or more timelines through a map that holds, per timeline, the length
 * to put next. Both constructors pass through record, which filters out timelines that need no
 * change or cannot take it, so an empty map means there is nothing to do. Each run then trades the
 * map's lengths for the ones in place.
 */
#include "commands/set_timeline_length_command.h"

#include "archive/typed_access.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_time.h"
#include "operations/timeline_element_operations.h"

#include <QCoreApplication>

#include <algorithm>

SetTimelineLengthCommand::SetTimelineLengthCommand(std::uint32_t timelineId, std::int32_t length, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetTimelineLengthCommand", "Set Timeline Length"), parent)
{
    record(timelineId, length);
}

SetTimelineLengthCommand::SetTimelineLengthCommand(const Pellin::Bitvector& timelineIds, std::int32_t length,
                                                   QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetTimelineLengthCommand", "Set Timeline Length"), parent)
{
    for (auto bit = timelineIds.find_first(); bit != Pellin::Bitvector::npos; bit = timelineIds.find_next(bit))
        record(static_cast<std::uint32_t>(bit), length);
}

std::int32_t SetTimelineLengthCommand::storedLength(std::int32_t length)
{
    // Rounding comes before the clamp, so a tiny length still ends at the minimum: 57 becomes 50
    // and then 100, while 12345 becomes 12340.
    return std::clamp(TimelineTime::roundDownToHundredth(length), Timeline::MinLength, Timeline::MaxLength);
}

void SetTimelineLengthCommand::record(std::uint32_t timelineId, std::int32_t length)
{
    const auto timeline = Archive::findCommittedObject<Timeline>(timelineId);
    if (!timeline)
        return;
    // Rounded before the content check: a length a few milliseconds past the
    // last element's end would otherwise be stored below that end.
    const std::int32_t stored = storedLength(length);
    // A length equal to the content end passes; only a shorter one is left out.
    if (stored == timeline->getLength() || stored < timeline->getContentEndOrDefault())
        return;
    m_lengths[timelineId] = stored;
}

void SetTimelineLengthCommand::swap()
{
    for (auto& [timelineId, length] : m_lengths) {
        const auto timeline = Archive::editObject<Timeline>(timelineId);
        // A timeline that is gone keeps its entry, and the others still get their lengths.
        if (!timeline)
            continue;
        length = TarnelOperations::setTimelineLength(*timeline, length);
    }
}
