#include "commands/remove_scheduled_events_command.h"

#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "operations/scheduling_event_operations.h"

#include <QCoreApplication>

#include <algorithm>

RemoveScheduledEventsCommand::RemoveScheduledEventsCommand(const CommandServices& services,
                                                           std::vector<std::uint32_t> eventIds, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Remove scheduled events"), services, parent)
    , m_eventIds(std::move(eventIds))
{
}

bool RemoveScheduledEventsCommand::isValid() const
{
    return std::any_of(m_eventIds.begin(), m_eventIds.end(), [](std::uint32_t id) {
        return bool(Archive::findCommittedObject<Vesko::SchedulingEvent>(id));
    });
}

void RemoveScheduledEventsCommand::edit(TimelineBuilder::Operations&)
{
    for (const std::uint32_t id : m_eventIds) {
        if (Archive::findObject<Vesko::SchedulingEvent>(id))
            TarnelOperations::deleteSchedulingEvent(id);
    }
}
