/*
 * Narrows a scene model to one space and orders it by scene number, reading rows through the
 * runtime model's roles. The setters rerun the filter only when a value really changes, while
 * offScene() bypasses filter and sort and searches the source directly.
 */
#include "touch/v1/qml_scene_filter_model.h"

#include "touch/scene_object_model.h"

namespace Touch::V1 {

namespace {

// The theme's scene list passes the runtime model's roles through.
constexpr int SceneRole = SceneObjectModel::SceneRole;
constexpr int NumberRole = SceneObjectModel::NumberRole;
constexpr int SpaceIdRole = SceneObjectModel::SpaceIdRole;

} // namespace

QmlSceneFilterModel::QmlSceneFilterModel(QObject* parent)
    : QmlObjectFilterModel(true, parent)
{
}

void QmlSceneFilterModel::setSpaceId(int id)
{
    if (id == m_spaceId)
        return;
    m_spaceId = id;
    invalidateFilter();
}

void QmlSceneFilterModel::setOffVisible(bool visible)
{
    if (visible == m_offVisible)
        return;
    m_offVisible = visible;
    invalidateFilter();
}

QVariant QmlSceneFilterModel::offScene() const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return {};
    const uint space = static_cast<uint>(m_spaceId);
    for (int row = 0, rows = source->rowCount(); row < rows; ++row) {
        const QModelIndex index = source->index(row, 0);
        if (index.data(SpaceIdRole).toUInt() == space && index.data(NumberRole).toUInt() == 0)
            return index.data(SceneRole);
    }
    return {};
}

bool QmlSceneFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // -1 means that no space is chosen. Without this test it would become 4294967295 in the
    // comparison below and match a row with that space id.
    if (m_spaceId == -1)
        return false;
    if (!m_offVisible && sourceRole(sourceRow, sourceParent, NumberRole).toUInt() == 0)
        return false;
    return sourceRole(sourceRow, sourceParent, SpaceIdRole).toUInt() == static_cast<uint>(m_spaceId);
}

bool QmlSceneFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Ascending numbers, the off scene (0) after all others.
    const uint a = left.data(NumberRole).toUInt();
    const uint b = right.data(NumberRole).toUInt();
    // Equal numbers must give false both ways, as a sort needs: (2, 5) and (3, 0) are true, (0,
    // 3), (5, 2) and (0, 0) are false.
    return a != 0 && a != b && (b == 0 || a < b);
}

} // namespace Touch::V1
