#pragma once

// Deletes the first occurrence of a recurring scheduled event (array 52)
// ("Delete event instance"): the series starts at its second occurrence and a
// counted series counts one fewer. Refused before anything changes: a missing
// event, an invalid rule, and a series with fewer than two occurrences.

#include "commands/undo_data_command.h"

#include <cstdint>

class DeleteFirstInstanceCommand : public UndoDataCommand
{
public:
    DeleteFirstInstanceCommand(const CommandServices& services, std::uint32_t eventId, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_eventId;
};
