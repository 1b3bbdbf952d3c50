/*
 * Switches a tag's mode by writing the event code and nothing else; the tag is found anew by its
 * id for the check and for the edit.
 */
#include "commands/set_tag_astronomical_event_command.h"

#include "archive/typed_access.h"
#include "model/core/astro_or_actual_time_tag.h"

#include <QCoreApplication>

SetTagAstronomicalEventCommand::SetTagAstronomicalEventCommand(std::uint32_t tagId, std::uint8_t eventCode,
                                                               const CommandServices& services, QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetTagAstronomicalEventCommand", "Set astronomical time"), tagId,
                     services, parent)
    , m_eventCode(eventCode)
{
}

bool SetTagAstronomicalEventCommand::isValid() const
{
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(tagId());
    // The code is unsigned, so the upper bound is the whole range check: 6 passes and 7 is
    // refused.
    return tag && m_eventCode <= AstroOrActualTimeTag::NauticalDusk && tag->getTimeKind() != m_eventCode;
}

void SetTagAstronomicalEventCommand::change()
{
    if (const auto tag = Archive::editObject<AstroOrActualTimeTag>(tagId()))
        tag->setTimeKind(m_eventCode);
}
