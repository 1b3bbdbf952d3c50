#pragma once

// Drags the end edge of one occurrence of a scheduled event ("Set event
// instance end"): the end becomes the new date and clock time (a sun-event
// or duration end included). An end not after the occurrence's start is
// refused.

#include "commands/event_instance_command.h"

class SetEventInstanceEndCommand : public EventInstanceCommand
{
public:
    SetEventInstanceEndCommand(const CommandServices& services, std::uint32_t eventId, const QDate& occurrenceDate,
                               const QDateTime& newEnd, QUndoCommand* parent = nullptr);

protected:
    void edit(TimelineBuilder::Operations& operations) override;

    bool acceptsDrag(const Vesko::SchedulingEvent& event, AstronomicalEventCalculator& calculator) const override;
};
