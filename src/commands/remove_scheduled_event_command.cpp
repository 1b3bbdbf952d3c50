#include "commands/remove_scheduled_event_command.h"

#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "operations/scheduling_event_operations.h"

#include <QCoreApplication>

RemoveScheduledEventCommand::RemoveScheduledEventCommand(const CommandServices& services, std::uint32_t eventId,
                                                         QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Remove scheduled event"), services, parent)
    , m_eventId(eventId)
{
}

bool RemoveScheduledEventCommand::isValid() const
{
    return bool(Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId));
}

void RemoveScheduledEventCommand::edit(TimelineBuilder::Operations&)
{
    TarnelOperations::deleteSchedulingEvent(m_eventId);
}
