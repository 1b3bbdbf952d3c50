#pragma once

// Creates a station of a station model at a place on the plan ("Create
// Device"), the station painter's click. A touch station gets the first
// theme of the touch theme library with its first skin. An unknown model key
// makes the command invalid.

#include "commands/abstract_create_station_command.h"

#include "model/core/space_location.h"

#include <QUuid>

class CreateStationCommand : public AbstractCreateStationCommand
{
public:
    CreateStationCommand(const QUuid& modelKey, const SpaceLocation& location, const CommandServices& services,
                         const StationCreationContext& context, QUndoCommand* parent = nullptr);

protected:
    std::uint32_t createStationObject(const TarnelOperations::StationSpec& spec) override;
};
