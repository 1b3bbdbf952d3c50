#pragma once

// The opening times of the project's open/closed tag set, as the week's
// periods.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class TagSet;
class OpeningTimesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit OpeningTimesModel(QObject* parent = nullptr);
    ~OpeningTimesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

signals:
    void itemsChanged();
};
