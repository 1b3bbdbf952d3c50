#include "property_models/fixture_sampler_property_model.h"

#include "archive/array_change.h"

FixtureSamplerPropertyModel::FixtureSamplerPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

FixtureSamplerPropertyModel::~FixtureSamplerPropertyModel() = default;

void FixtureSamplerPropertyModel::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>&)
{
}
