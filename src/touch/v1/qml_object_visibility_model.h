#pragma once

// Marks the rows of an object list whose object id (read from the source
// role `objectIdRole`) is in a set of visible objects, such as the spaces
// and tag sets whose events the schedule shows.

#include "pellin_core/id_set.h"

#include <QIdentityProxyModel>
#include <QVariant>

namespace Touch::V1 {

class QmlObjectVisibilityModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant visibleObjects READ visibleObjects WRITE setVisibleObjects)
    Q_PROPERTY(uint objectIdRole READ objectIdRole WRITE setObjectIdRole)

public:
    static constexpr int IsVisibleRole = 356;

    explicit QmlObjectVisibilityModel(QObject* parent = nullptr);

    QVariant visibleObjects() const;
    // A value that is not a bit set is ignored; any other replaces the set.
    void setVisibleObjects(const QVariant& value);
    uint objectIdRole() const { return m_objectIdRole; }
    // Views learn the new role at their next read.
    void setObjectIdRole(uint role) { m_objectIdRole = role; }

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Pellin::Bitvector m_visible;
    uint m_objectIdRole = 0;
};

} // namespace Touch::V1
