#include "property_models/station_property_model.h"

#include "pellin_core/id_change_set.h"

StationPropertyModel::StationPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

StationPropertyModel::~StationPropertyModel() = default;

void StationPropertyModel::updateIcons()
{
}

void StationPropertyModel::retranslate()
{
}

void StationPropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void StationPropertyModel::refreshConnectionState()
{
}

void StationPropertyModel::refreshSelection()
{
}
