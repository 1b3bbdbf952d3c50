#include "property_models/fixture_sampler_property_model.h"

#include "archive/array_change.h"

FixtureSamplerPropertyModel::FixtureSamplerPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

FixtureSamplerPropertyModel::~FixtureSamplerPropertyModel() = default;

void FixtureSamplerPropertyModel::updateIcons()
{
}

void FixtureSamplerPropertyModel::retranslate()
{
}

void FixtureSamplerPropertyModel::onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>&)
{
}
