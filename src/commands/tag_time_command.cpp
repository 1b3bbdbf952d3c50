/*
 * Makes the derived command's change first and then rebuilds the events of the tag's whole set, so
 * the schedule builder works from the new activation time.
 */
#include "commands/tag_time_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "operations/schedule_builder.h"

TagTimeCommand::TagTimeCommand(const QString& text, std::uint32_t tagId, const CommandServices& services,
                               QUndoCommand* parent)
    : UndoDataCommand(text, services, parent)
    , m_tagId(tagId)
{
}

void TagTimeCommand::edit(TimelineBuilder::Operations&)
{
    change();
    VeskoOperations::ScheduleBuilder().addTagSet(UsageTracker::getTagSetOfTag(m_tagId));
}
