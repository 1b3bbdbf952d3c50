#include "property_models/vesko_property_model.h"

#include "pellin_core/id_change_set.h"

VeskoPropertyModel::VeskoPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

VeskoPropertyModel::~VeskoPropertyModel() = default;

void VeskoPropertyModel::updateIcons()
{
}

void VeskoPropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void VeskoPropertyModel::refreshSelection()
{
}
