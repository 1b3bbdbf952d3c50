/*
 * Lists the groups of one space in ascending user number. For each source row the filter reads the
 * group id, fetches that group's object from the group model and leaves the decision to the static
 * accepts, which needs no proxy. The setters store a value and re-run the filter; the base
 * constructor turns sorting on.
 */
#include "touch/v1/qml_group_sort_filter_model.h"

#include "touch/v1/qml_group.h"
#include "touch/v1/qml_group_object_model.h"

namespace Touch::V1 {

namespace {

constexpr int GroupIdRole = QmlGroupObjectModel::GroupIdRole;
constexpr int UserNumberRole = QmlGroupObjectModel::UserNumberRole;

} // namespace

QmlGroupSortFilterModel::QmlGroupSortFilterModel(QObject* parent)
    : QmlObjectFilterModel(true, parent)
{
}

QmlGroupSortFilterModel::QmlGroupSortFilterModel(QAbstractItemModel* source, uint parentSpaceId, QObject* parent)
    : QmlObjectFilterModel(true, parent)
    , m_parentSpaceId(parentSpaceId)
{
    // The space id is already stored here, so the first filtering pass uses it.
    setSourceModel(source);
}

void QmlGroupSortFilterModel::setParentSpaceId(uint id)
{
    if (id == m_parentSpaceId)
        return;
    m_parentSpaceId = id;
    invalidateFilter();
}

void QmlGroupSortFilterModel::setTemplatelessPagesVisible(bool visible)
{
    if (visible == m_templatelessPagesVisible)
        return;
    m_templatelessPagesVisible = visible;
    invalidateFilter();
}

bool QmlGroupSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With any other source, or none, every row is rejected and the list is empty.
    const auto* groups = qobject_cast<const QmlGroupObjectModel*>(sourceModel());
    if (!groups)
        return false;
    const QmlGroup* group = groups->groupObject(sourceRole(sourceRow, sourceParent, GroupIdRole).toUInt());
    if (!group)
        return false;
    return accepts(*group, m_parentSpaceId, m_templatelessPagesVisible);
}

bool QmlGroupSortFilterModel::accepts(const QmlGroup& group, uint parentSpaceId, bool templatelessPagesVisible)
{
    return group.parentSpace() == parentSpaceId && (templatelessPagesVisible || group.hasAnyPageTemplate());
}

bool QmlGroupSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Compared as numbers, so 9 comes before 10, which a text comparison would reverse. A value
    // that is no number counts as 0.
    return left.data(UserNumberRole).toUInt() < right.data(UserNumberRole).toUInt();
}

} // namespace Touch::V1
