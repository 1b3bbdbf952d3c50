#pragma once

// Removes a scheduled event (array 52) with its place in the usage record of
// the scene or tags it recalls and the opening periods and tag event lists
// that name it ("Remove scheduled event"); undo brings all of them back under
// the event's id. A missing event is refused before anything changes.

#include "commands/undo_data_command.h"

#include <cstdint>

class RemoveScheduledEventCommand : public UndoDataCommand
{
public:
    RemoveScheduledEventCommand(const CommandServices& services, std::uint32_t eventId, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_eventId;
};
