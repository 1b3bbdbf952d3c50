#include "property_models/scene_property_model.h"

ScenePropertyModel::ScenePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

ScenePropertyModel::~ScenePropertyModel() = default;
