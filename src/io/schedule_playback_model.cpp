/*
 * Narrows the scheduling model to what the tag engine can act on, by asking it for the set of a
 * tag.
 */
#include "io/schedule_playback_model.h"

#include "io/abstract_tag_engine.h"
#include "model/core/scheduling_event.h"

SchedulePlaybackModel::SchedulePlaybackModel(AstronomicalEventCalculator& calculator, const AbstractTagEngine& tags)
    : VeskoSchedulingModel(calculator), m_tags(&tags)
{
}

std::int32_t SchedulePlaybackModel::tagSetOfTag(std::uint32_t tagId) const
{
    const std::uint32_t set = m_tags->getTagSetOfTag(tagId);
    // Ids beyond the signed range, 0xFFFFFFFF among them, become -1, which acceptsEvent reads as
    // no set.
    return set > 0x7FFFFFFFu ? -1 : static_cast<std::int32_t>(set);
}

bool SchedulePlaybackModel::acceptsEvent(const Scheduling::Event& event) const
{
    const auto* scheduled = dynamic_cast<const Vesko::SchedulingEvent*>(&event);
    if (!scheduled)
        return false;
    return scheduled->getDataObjectArray() != TagKind || tagSetOfTag(scheduled->getDataObjectId()) >= 0;
}
