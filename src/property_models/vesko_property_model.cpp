/*
 * Gives models that follow neither theme nor selection empty bodies to inherit, and reads the
 * project's layout size, with (-1, -1), an invalid QSize, standing for a missing layout.
 */
#include "property_models/vesko_property_model.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "pellin_core/id_change_set.h"

VeskoPropertyModel::VeskoPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

VeskoPropertyModel::~VeskoPropertyModel() = default;

QSize VeskoPropertyModel::projectLayoutSize()
{
    const auto layout = Archive::findObject<Layout>(0, 0);
    return layout ? layout->getProperties().size : QSize(-1, -1);
}

void VeskoPropertyModel::updateIcons()
{
}

void VeskoPropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void VeskoPropertyModel::refreshSelection()
{
}
