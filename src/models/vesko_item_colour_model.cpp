#include "models/vesko_item_colour_model.h"

VeskoItemColourModel::VeskoItemColourModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

VeskoItemColourModel::~VeskoItemColourModel() = default;

int VeskoItemColourModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant VeskoItemColourModel::data(const QModelIndex&, int) const
{
    return {};
}

void VeskoItemColourModel::updateIcons()
{
}
