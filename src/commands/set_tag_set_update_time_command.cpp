/*
 * Writes a new update time into a tag set and then hands that set to the schedule builder, both
 * inside one edit. The check admits only sets whose type and class both fit, and the edit relies
 * on that when it fetches the set as an UpdateTimeTagSet.
 */
#include "commands/set_tag_set_update_time_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/core/update_time_tag_set.h"
#include "operations/schedule_builder.h"

#include <QCoreApplication>

SetTagSetUpdateTimeCommand::SetTagSetUpdateTimeCommand(std::uint32_t tagSetId, const QTime& updateTime,
                                                       const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("SetTagSetUpdateTimeCommand", "Set tag set update time"), services,
                      parent)
    , m_tagSetId(tagSetId)
    , m_updateTime(updateTime)
{
}

bool SetTagSetUpdateTimeCommand::isValid() const
{
    const auto tagSet = Archive::findObject<TagSet>(m_tagSetId);
    if (!tagSet || !m_updateTime.isValid())
        return false;
    const std::uint8_t type = tagSet->getType();
    // The type number alone does not prove the class, and getUpdateTime needs the derived one; the
    // cast gives null for a set of another class.
    const auto* timed = dynamic_cast<const UpdateTimeTagSet*>(tagSet.get());
    // A time the set already has would be an undo step that changes nothing.
    return (type == TagSet::Season || type == TagSet::TypeOfDay) && timed && timed->getUpdateTime() != m_updateTime;
}

int SetTagSetUpdateTimeCommand::id() const
{
    return Commands::mergeableCommandId<SetTagSetUpdateTimeCommand>();
}

bool SetTagSetUpdateTimeCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetTagSetUpdateTimeCommand*>(other);
    return later && later->m_tagSetId == m_tagSetId;
}

void SetTagSetUpdateTimeCommand::edit(TimelineBuilder::Operations&)
{
    const Archive::ObjectPtr<UpdateTimeTagSet> tagSet{Archive::getMod(TagSet::_getArrayId(), m_tagSetId)};
    if (!tagSet)
        return;
    // Set before the builder runs, so that the events are built from the new time and not the old
    // one.
    tagSet->setUpdateTime(m_updateTime);
    VeskoOperations::ScheduleBuilder().addTagSet(m_tagSetId);
}
