#include "property_models/scene_property_model.h"

ScenePropertyModel::ScenePropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

ScenePropertyModel::~ScenePropertyModel() = default;

QVariant ScenePropertyModel::value(unsigned propertyId) const
{
    return propertyId == PlanSize ? QVariant(m_planSize) : QVariant();
}

void ScenePropertyModel::reload()
{
    const QSize size = projectLayoutSize();
    if (size != m_planSize) {
        m_planSize = size;
        notifyValueChanged(PlanSize);
    }
    refreshSelection();
}
