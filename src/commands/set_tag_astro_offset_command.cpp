/*
 * Writes a new offset to a tag that already follows a sun event. The check and the edit each look
 * the tag up by its id, and commands merge on type and tag alone.
 */
#include "commands/set_tag_astro_offset_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/core/astro_or_actual_time_tag.h"

#include <QCoreApplication>

SetTagAstroOffsetCommand::SetTagAstroOffsetCommand(std::uint32_t tagId, std::int64_t minutes,
                                                   const CommandServices& services, QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetTagAstroOffsetCommand", "Set astronomical offset"), tagId,
                     services, parent)
    , m_minutes(minutes)
{
}

bool SetTagAstroOffsetCommand::isValid() const
{
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(tagId());
    // The tag is tested first because the later terms read it; a tag that follows no sun event is
    // refused whatever the offset.
    return tag && tag->isAstronomical() && AstroOrActualTimeTag::isValidAstroOffset(m_minutes) &&
           tag->getAstroOffset() != m_minutes;
}

int SetTagAstroOffsetCommand::id() const
{
    return Commands::mergeableCommandId<SetTagAstroOffsetCommand>();
}

bool SetTagAstroOffsetCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetTagAstroOffsetCommand*>(other);
    // The cast gives null for another command type, and no offset is taken from the later command
    // here.
    return later && later->tagId() == tagId();
}

void SetTagAstroOffsetCommand::change()
{
    if (const auto tag = Archive::editObject<AstroOrActualTimeTag>(tagId()))
        tag->setAstroOffset(m_minutes);
}
