/*
 * Adds four roles to the rows of its source, worked out from the DisplayDataCache at each call.
 * The row's array, read from the source, decides how its id is taken: ProjectCondition as a tag
 * set, ProjectValue as a tag, the cache's own array as an object. Nothing is stored for these
 * roles, so whoever sees the cache change must call the notify methods to make views read again.
 */
#include "models/tagging_proxy_model.h"

#include "model/core/project_arrays.h"
#include "models/tagging_display_data_cache.h"

TaggingProxyModel::TaggingProxyModel(Tagging::DisplayDataCache* cache, int arrayRole, int idRole, QObject* parent)
    : QIdentityProxyModel(parent), m_cache(cache), m_arrayRole(arrayRole), m_idRole(idRole)
{
}

int TaggingProxyModel::arrayOf(const QModelIndex& index) const
{
    const QVariant value = QIdentityProxyModel::data(index, m_arrayRole);
    bool ok = false;
    const int array = value.toInt(&ok);
    return value.isValid() && ok ? array : -1;
}

QVariant TaggingProxyModel::data(const QModelIndex& index, int role) const
{
    // The four roles run from 512 to 515 without a gap; one added outside this range would be
    // passed to the source.
    if (role < ArrayRole || role > TagNamesRole)
        return QIdentityProxyModel::data(index, role);
    const int array = arrayOf(index);
    if (role == ArrayRole)
        return array;
    const std::int32_t id = QIdentityProxyModel::data(index, m_idRole).toInt();
    // The check for a negative array keeps a row without a usable array (-1) from matching a cache
    // that was built for array -1.
    const bool objectRow = m_cache && array >= 0 && array == m_cache->arrayId();
    switch (role) {
    case HighlightRole:
        if (!m_cache)
            return false;
        if (array == ProjectArrays::ProjectValue)
            return m_cache->isHoveredTag(id);
        return objectRow && m_cache->objectHasHoveredTag(id);
    case CheckStateRole:
        if (!m_cache)
            return int(Qt::Unchecked);
        if (array == ProjectArrays::ProjectCondition)
            return m_cache->tagSetCheckState(id);
        if (array == ProjectArrays::ProjectValue)
            return m_cache->tagCheckState(id);
        if (objectRow)
            return m_cache->isObjectSelected(id) ? int(Qt::Checked) : int(Qt::Unchecked);
        return int(Qt::Unchecked);
    default:
        // Only TagNamesRole gets here. Without a cache objectRow is false, so the pointer isn't
        // followed.
        return objectRow ? QVariant(m_cache->tagNames(id)) : QVariant(QString());
    }
}

void TaggingProxyModel::notifyIndexChanged(const QModelIndex& index)
{
    // An invalid index is dropped, so callers may pass the result of a lookup that found no row.
    // The empty role list tells views that any role may have changed.
    if (checkIndex(index, CheckIndexOption::IndexIsValid))
        emit dataChanged(index, index, {});
}

void TaggingProxyModel::notifyRangeChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (checkIndex(topLeft, CheckIndexOption::IndexIsValid) && checkIndex(bottomRight, CheckIndexOption::IndexIsValid))
        emit dataChanged(topLeft, bottomRight, {});
}
