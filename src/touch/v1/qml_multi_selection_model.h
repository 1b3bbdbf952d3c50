#pragma once

// Marks the rows of any list model whose id (the row's role 256, such as the
// value of a choice list) is in a selected set, and lets the theme toggle
// single ids. The set never grows here: the theme sizes it.

#include "pellin_core/id_set.h"

#include <QIdentityProxyModel>
#include <QVariant>

namespace Touch::V1 {

class QmlMultiSelectionModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant selectionStatus READ selectionStatus WRITE setSelectionStatus NOTIFY selectionStatusChanged)

public:
    static constexpr int IsSelectedRole = 356;

    explicit QmlMultiSelectionModel(QObject* parent = nullptr);

    QVariant selectionStatus() const;
    // A value that is not a bit set is ignored; any other replaces the set
    // (and notifies, even when equal).
    void setSelectionStatus(const QVariant& value);
    // Ignored for an id outside the set; nothing happens when unchanged.
    Q_INVOKABLE void setSelected(int id, bool status);
    const Pellin::Bitvector& selection() const { return m_selection; }

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void selectionStatusChanged();

private:
    Pellin::Bitvector m_selection;
};

} // namespace Touch::V1
