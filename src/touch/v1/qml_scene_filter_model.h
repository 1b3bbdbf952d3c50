#pragma once

// The scenes of one space in number order with its off scene (number 0)
// last, or left out; the off scene stays reachable through `offScene`.

#include "touch/v1/qml_object_filter_model.h"

#include <QVariant>

namespace Touch::V1 {

class QmlSceneFilterModel : public QmlObjectFilterModel
{
    Q_OBJECT
    Q_PROPERTY(int spaceId READ spaceId WRITE setSpaceId)
    Q_PROPERTY(bool offVisible READ offVisible WRITE setOffVisible)
    Q_PROPERTY(QVariant offScene READ offScene NOTIFY modelChanged)

public:
    explicit QmlSceneFilterModel(QObject* parent = nullptr);

    int spaceId() const { return m_spaceId; }
    void setSpaceId(int id);
    bool offVisible() const { return m_offVisible; }
    void setOffVisible(bool visible);
    // The space's scene numbered 0 among all the source's rows, filtered or
    // not; undefined without one.
    QVariant offScene() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_spaceId = -1;
    bool m_offVisible = true;
};

} // namespace Touch::V1
