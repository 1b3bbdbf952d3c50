/*
 * Supplies the key and the message wording for a cached On/Off source; storing the value is left
 * to the base class.
 */
#include "interactions/suppress_schedule_source.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"

#include <QCoreApplication>

SuppressScheduleSource::SuppressScheduleSource()
    : CachedValueInteractionSource(
          InteractionPropertyKey(VrodIntegration::suppressSchedule, InteractionProperties::ControllerArray, 0, 0))
{
}

// The flag is true for suppressed, so true is worded as the schedule being turned off.
void SuppressScheduleSource::describe(bool suppressed, QStringList& messages)
{
    appendInteractionMessage(messages, suppressed
                                           ? QCoreApplication::translate("Interactions", "Schedule was turned off")
                                           : QCoreApplication::translate("Interactions", "Schedule was turned on"));
}
