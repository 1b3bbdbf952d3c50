#include "models/vesko_item_models_groups.h"

#include "archive/array_change.h"

namespace VeskoItemModels {

Groups::Groups(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

Groups::~Groups() = default;

int Groups::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant Groups::data(const QModelIndex&, int) const
{
    return {};
}


void Groups::onGroupArrayChanged(const Archive::ArrayChange<Group>&)
{
}

} // namespace VeskoItemModels
