#include "property_models/space_property_model.h"

#include "pellin_core/id_change_set.h"

SpacePropertyModel::SpacePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

SpacePropertyModel::~SpacePropertyModel() = default;

void SpacePropertyModel::updateIcons()
{
}

void SpacePropertyModel::retranslate()
{
}

void SpacePropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void SpacePropertyModel::refreshSelection()
{
}
