#pragma once

// The group model as a theme lists it ("groupModel"): every row and role of
// the runtime's group model passed through, the role names a theme uses,
// and one "Group" object per group id, made once when the theme's context is
// built (a group added later has none) and reached through getGroup. The
// objects belong to this model, never to QML. The source is fixed at
// construction.

#include "touch/group_object_model.h"
#include "touch/touch_ids.h"

#include <QIdentityProxyModel>
#include <QList>

#include <map>
#include <memory>
#include <unordered_map>

namespace Touch::V1 {

class QmlGroup;

class QmlGroupObjectModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    // The runtime model's roles, which this model names for themes.
#ifndef Q_MOC_RUN
    using enum GroupObjectModel::Role;
#endif

    explicit QmlGroupObjectModel(Touch::GroupObjectModel* source, QObject* parent = nullptr);
    ~QmlGroupObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    int objectIdRole() const { return GroupIdRole; }
    // The group's object as a QVariant, or an empty one (undefined in QML).
    Q_INVOKABLE QVariant getGroup(uint groupId) const;
    // Each space that owns a group with any page template, once.
    Q_INVOKABLE QList<int> getSpaceIdsWithGroupTemplatePage() const;
    // The groups of the space, in ascending id order.
    QList<int> groupIdsOfSpace(SpaceId spaceId) const;
    QmlGroup* groupObject(GroupId groupId) const;

private:
    Touch::GroupObjectModel* m_source;
    std::map<GroupId, std::unique_ptr<QmlGroup>> m_groups;
    // The same objects by id without the ordered walk: lists over all groups
    // find every group's object in turn.
    std::unordered_map<GroupId, QmlGroup*> m_byId;
};

} // namespace Touch::V1
