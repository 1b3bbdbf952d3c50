#include "property_models/station_property_model.h"

StationPropertyModel::StationPropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

StationPropertyModel::~StationPropertyModel() = default;

QVariant StationPropertyModel::value(unsigned propertyId) const
{
    return propertyId == LayoutSize ? QVariant(m_layoutSize) : QVariant();
}

void StationPropertyModel::reload()
{
    const QSize size = projectLayoutSize();
    if (size != m_layoutSize) {
        m_layoutSize = size;
        notifyValueChanged(LayoutSize);
    }
    refreshSelection();
}

void StationPropertyModel::refreshConnectionState()
{
}
