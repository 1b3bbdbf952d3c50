#include "property_models/scene_property_model.h"

#include "pellin_core/id_change_set.h"

ScenePropertyModel::ScenePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

ScenePropertyModel::~ScenePropertyModel() = default;

void ScenePropertyModel::updateIcons()
{
}

void ScenePropertyModel::retranslate()
{
}

void ScenePropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void ScenePropertyModel::refreshSelection()
{
}
