#pragma once

// Removes several scheduled events (array 52) in one step ("Remove scheduled
// events"), each with its place in the usage record of the scene or tags it
// recalls; undo brings them all back under their ids. Events that are gone
// already are skipped; refused when none of them exists.

#include "commands/undo_data_command.h"

#include <cstdint>
#include <vector>

class RemoveScheduledEventsCommand : public UndoDataCommand
{
public:
    RemoveScheduledEventsCommand(const CommandServices& services, std::vector<std::uint32_t> eventIds,
                                 QUndoCommand* parent = nullptr);

    bool isValid() const override;
    const std::vector<std::uint32_t>& eventIds() const { return m_eventIds; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::vector<std::uint32_t> m_eventIds;
};
