#include "property_models/remote_device_property_model.h"

#include "pellin_core/id_change_set.h"

RemoteDevicePropertyModel::RemoteDevicePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

RemoteDevicePropertyModel::~RemoteDevicePropertyModel() = default;

void RemoteDevicePropertyModel::updateIcons()
{
}

void RemoteDevicePropertyModel::retranslate()
{
}

void RemoteDevicePropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void RemoteDevicePropertyModel::refreshSelection()
{
}
