#include "models/tag_set_simulation_proxy_model.h"

TagSetSimulationProxyModel::TagSetSimulationProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

TagSetSimulationProxyModel::~TagSetSimulationProxyModel() = default;

void TagSetSimulationProxyModel::setActiveTags(const Pellin::Bitvector& tags)
{
    m_activeTags = tags;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
