/*
 * Translates the schedule's event number and seconds into the tag's code and minutes once, at
 * construction, so the check and the edit compare and store the same pair. The edit writes the
 * event before the offset.
 */
#include "commands/set_tag_astro_time_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "scheduling/event/astro_time.h"

#include <QCoreApplication>


// The division drops odd seconds toward zero: 90 gives 1 minute, -90 gives -1 and -59 gives 0.
SetTagAstroTimeCommand::SetTagAstroTimeCommand(std::uint32_t tagId, int scheduleEventKind, std::int64_t offsetSeconds,
                                               const CommandServices& services, QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetTagAstroTimeCommand", "Set astronomical time"), tagId, services,
                     parent)
    , m_eventCode(tagEventCode(scheduleEventKind))
    , m_minutes(offsetSeconds / 60)
{
}

std::uint8_t SetTagAstroTimeCommand::tagEventCode(int scheduleEventKind)
{
    // The schedule's sun events end before None; anything else is clock time.
    if (scheduleEventKind < 0 || scheduleEventKind >= int(Scheduling::AstroType::None))
        return AstroOrActualTimeTag::FixedTime;
    // Only values from 0 up to just below None get here, so the cast stays among the sun events.
    return Scheduling::fromAstroType(Scheduling::AstroType(scheduleEventKind));
}

bool SetTagAstroTimeCommand::isValid() const
{
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(tagId());
    if (!tag)
        return false;
    return tag->getTimeKind() != m_eventCode || tag->getAstroOffset() != m_minutes;
}

int SetTagAstroTimeCommand::id() const
{
    return Commands::mergeableCommandId<SetTagAstroTimeCommand>();
}

bool SetTagAstroTimeCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetTagAstroTimeCommand*>(other);
    return later && later->tagId() == tagId();
}

void SetTagAstroTimeCommand::change()
{
    const auto tag = Archive::editObject<AstroOrActualTimeTag>(tagId());
    if (!tag)
        return;
    // Setting the kind starts the offset again at 0, so the offset has to follow; the other way
    // round it would be lost.
    tag->setTimeKind(m_eventCode);
    tag->setAstroOffset(m_minutes);
}
