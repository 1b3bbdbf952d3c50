#pragma once

// The project's tag sets with their tags.

#include <QAbstractListModel>

class TagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
