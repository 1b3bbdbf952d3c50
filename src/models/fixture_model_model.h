#pragma once

// The fixture models the open project uses.

#include <QAbstractListModel>

class FixtureModelModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FixtureModelModel(QObject* parent = nullptr);
    ~FixtureModelModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
