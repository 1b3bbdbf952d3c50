#include "property_models/device_name_property_model.h"

#include "pellin_core/id_change_set.h"

DeviceNamePropertyModel::DeviceNamePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

DeviceNamePropertyModel::~DeviceNamePropertyModel() = default;

void DeviceNamePropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void DeviceNamePropertyModel::refreshSelection()
{
}
