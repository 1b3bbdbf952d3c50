#pragma once

// The project's tag sets with their tags.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Tag;
class TagSet;
class TagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onTagArrayChanged(const Archive::ArrayChange<Tag>& changes);
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

};
