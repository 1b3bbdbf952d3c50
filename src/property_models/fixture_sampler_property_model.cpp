#include "property_models/fixture_sampler_property_model.h"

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
