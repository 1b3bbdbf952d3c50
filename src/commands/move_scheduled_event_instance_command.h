#pragma once

// Drags one occurrence of a scheduled event to a new start ("Move Event
// instance"): a recurring event gets a per-date change keyed by the
// occurrence's series date, a one-off event a new series start. The
// occurrence keeps its length: a dated or astronomical end becomes a duration
// of the old length; an occurrence without an end keeps none.

#include "commands/event_instance_command.h"

class MoveScheduledEventInstanceCommand : public EventInstanceCommand
{
public:
    MoveScheduledEventInstanceCommand(const CommandServices& services, std::uint32_t eventId,
                                      const QDate& occurrenceDate, const QDateTime& newStart,
                                      QUndoCommand* parent = nullptr);

protected:
    void edit(TimelineBuilder::Operations& operations) override;
};
