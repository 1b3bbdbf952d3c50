#pragma once

// Copies a station to a place on the plan ("Copy Device"): a clone of the
// source with its settings, theme and skins, the next free number and no
// name. A touch station's pages keep only what the new place can reach:
// items naming a space outside the new space and its sub-spaces go, and so
// do items naming a group of such a space (groups of no space stay).

#include "commands/abstract_create_station_command.h"

#include "model/core/space_location.h"

#include <cstdint>

class CopyStationCommand : public AbstractCreateStationCommand
{
public:
    CopyStationCommand(std::uint32_t sourceId, const SpaceLocation& location, const CommandServices& services,
                       const StationCreationContext& context, QUndoCommand* parent = nullptr);

protected:
    bool prepareStationData(TarnelOperations::StationSpec& spec) const override;
    std::uint32_t createStationObject(const TarnelOperations::StationSpec& spec) override;

private:
    std::uint32_t m_sourceId;
};
