#pragma once

// Drags the start edge of one occurrence of a scheduled event ("Set event
// instance start"): the start becomes the new clock start; a duration end
// changes so that the end stays where it was, an explicit end stays as it is.
// A start not before the occurrence's end is refused.

#include "commands/event_instance_command.h"

class SetEventInstanceStartCommand : public EventInstanceCommand
{
public:
    SetEventInstanceStartCommand(const CommandServices& services, std::uint32_t eventId, const QDate& occurrenceDate,
                                 const QDateTime& newStart, QUndoCommand* parent = nullptr);

protected:
    void edit(TimelineBuilder::Operations& operations) override;

    bool acceptsDrag(const Vesko::SchedulingEvent& event, AstronomicalEventCalculator& calculator) const override;
};
