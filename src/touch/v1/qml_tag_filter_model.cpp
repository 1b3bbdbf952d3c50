/*
 * Keeps the source rows whose tag-set id equals the chosen one and compares them by user number,
 * reading both through the source model's roles.
 */
#include "touch/v1/qml_tag_filter_model.h"

#include "touch/tag_object_model.h"

namespace Touch::V1 {

namespace {

// The theme's tag list passes the runtime model's roles through.
constexpr int TagSetIdRole = TagObjectModel::TagSetIdRole;
constexpr int UserNumberRole = TagObjectModel::UserNumberRole;

} // namespace

QmlTagFilterModel::QmlTagFilterModel(QObject* parent)
    : QmlObjectFilterModel(true, parent)
{
}

void QmlTagFilterModel::setTagSetId(int id)
{
    if (id == m_tagSetId)
        return;
    // Stored before the filter is invalidated, because filterAcceptsRow reads it when the rows are
    // checked again.
    m_tagSetId = id;
    invalidateFilter();
}

bool QmlTagFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Caught before the cast below, which would turn -1 into 4294967295 and match a row with that
    // id.
    if (m_tagSetId == -1)
        return false;
    return sourceRole(sourceRow, sourceParent, TagSetIdRole).toUInt() == static_cast<uint>(m_tagSetId);
}

bool QmlTagFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.data(UserNumberRole).toUInt() < right.data(UserNumberRole).toUInt();
}

} // namespace Touch::V1
