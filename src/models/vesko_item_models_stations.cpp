#include "models/vesko_item_models_stations.h"

#include "archive/array_change.h"
#include "model/stations/station.h"
#include "models/user_named_rows.h"

namespace VeskoItemModels {

Stations::Stations(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

Stations::~Stations() = default;

void Stations::reload()
{
    UserNamedRows::load<Station>(*this);
}

void Stations::onStationArrayChanged(const Archive::ArrayChange<Station>& changes)
{
    UserNamedRows::follow(*this, changes);
}

} // namespace VeskoItemModels
