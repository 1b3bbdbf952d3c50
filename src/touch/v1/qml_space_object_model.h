#pragma once

// The space model as a theme lists it ("spaceModel"): every row and role of
// the runtime's space model passed through, the role names a theme uses, and
// one "Space" object per space id, made once when the theme's context is
// built (a space added later has none) and reached through getSpaceObject.
// The objects belong to this model, never to QML. The source is fixed at
// construction.

#include "touch/space_object_model.h"
#include "touch/touch_ids.h"

#include <QIdentityProxyModel>

#include <map>
#include <memory>

namespace Touch::V1 {

class QmlSpace;

class QmlSpaceObjectModel : public QIdentityProxyModel
{
    Q_OBJECT
    // Read once by bindings: the spaces are fixed while a theme runs.
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    // The runtime model's roles, which this model names for themes.
#ifndef Q_MOC_RUN
    using enum SpaceObjectModel::Role;
#endif

    explicit QmlSpaceObjectModel(Touch::SpaceObjectModel* source, QObject* parent = nullptr);
    ~QmlSpaceObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    int count() const { return rowCount(); }
    int objectIdRole() const { return SpaceIdRole; }
    // The space's object as a QVariant, or an empty one (undefined in QML).
    Q_INVOKABLE QVariant getSpaceObject(uint spaceId) const;
    QmlSpace* spaceObject(SpaceId spaceId) const;

private:
    Touch::SpaceObjectModel* m_source;
    std::map<SpaceId, std::unique_ptr<QmlSpace>> m_spaces;
};

} // namespace Touch::V1
