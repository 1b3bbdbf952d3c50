/*
 * Passes its source through and answers ActiveRole itself from a bit set indexed by tag id. Of the
 * methods that change this set, updateActiveTags alone emits dataChanged; after the others, views
 * show the new state once something else makes them read again.
 */
#include "models/tag_set_simulation_proxy_model.h"

TagSetSimulationProxyModel::TagSetSimulationProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

TagSetSimulationProxyModel::~TagSetSimulationProxyModel() = default;

void TagSetSimulationProxyModel::setSourceModel(QAbstractItemModel*)
{
}

void TagSetSimulationProxyModel::attachSource(QAbstractItemModel* source)
{
    // Goes straight to the base class, because the override above ignores its argument.
    QIdentityProxyModel::setSourceModel(source);
}

QVariant TagSetSimulationProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != ActiveRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    if (!index.parent().isValid())
        return false;
    bool ok = false;
    const unsigned id = index.data(Qt::UserRole).toUInt(&ok);
    // An id beyond the set's size counts as inactive; the size is checked before the bit is read.
    return ok && id < m_activeTags.size() && m_activeTags.test(id);
}

void TagSetSimulationProxyModel::loadActiveTags(const Pellin::Bitvector& tags)
{
    m_activeTags = tags;
}

void TagSetSimulationProxyModel::clearActiveTags()
{
    m_activeTags.reset();
}

void TagSetSimulationProxyModel::updateActiveTags(const Pellin::Bitvector& tags)
{
    m_activeTags = tags;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex tagSet = index(row, 0);
        const int tags = rowCount(tagSet);
        // For a set without tags the range would end at row -1, which is no valid index.
        if (tags > 0)
            emit dataChanged(index(0, 0, tagSet), index(tags - 1, 0, tagSet), {ActiveRole});
    }
}
