/*
 * Turns a model key and a place into the station spec held by the base class, then creates the
 * station from a spec in createStationObject.
 */
#include "commands/create_station_command.h"

#include "touch/station_model_library.h"

#include <QCoreApplication>

CreateStationCommand::CreateStationCommand(const QUuid& modelKey, const SpaceLocation& location,
                                           const CommandServices& services, const StationCreationContext& context,
                                           QUndoCommand* parent)
    : AbstractCreateStationCommand(QCoreApplication::translate("CreateStationCommand", "Create Device"), services,
                                   context, parent)
{
    // Without a model library or a match for the key, no model is set.
    const StationModel* model = context.models ? context.models->findModel(modelKey) : nullptr;
    if (model)
        setModel(*model);
    spec().location = location;
}

std::uint32_t CreateStationCommand::createStationObject(const TarnelOperations::StationSpec& spec)
{
    const std::uint32_t id = TarnelOperations::createStation(spec);
    // The theme is applied by id, so the station must be created first; without a theme library
    // this step is skipped.
    if (context().themes)
        TarnelOperations::applyDefaultTouchTheme(id, *context().themes);
    return id;
}
