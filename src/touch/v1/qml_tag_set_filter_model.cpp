/*
 * Accepts a source row only when its control-panel-editable role and its included role both read
 * true.
 */
#include "touch/v1/qml_tag_set_filter_model.h"

#include "touch/tag_set_object_model.h"

namespace Touch::V1 {

namespace {

// The theme's tag-set list passes the runtime model's roles through.
constexpr int ControlPanelEditableRole = TagSetObjectModel::ControlPanelEditableRole;
// True means the set is included, so the value is used without negation.
constexpr int NotExcludedRole = TagSetObjectModel::IncludedRole;

} // namespace

QmlTagSetFilterModel::QmlTagSetFilterModel(QObject* parent)
    : QmlObjectFilterModel(false, parent)
{
}

bool QmlTagSetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // An empty variant reads as false, so a row lacking either value is hidden.
    return sourceRole(sourceRow, sourceParent, ControlPanelEditableRole).toBool()
           && sourceRole(sourceRow, sourceParent, NotExcludedRole).toBool();
}

} // namespace Touch::V1
