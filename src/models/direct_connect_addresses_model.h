#pragma once

// The controller addresses the project connects to directly, one row each.

#include <QAbstractListModel>

class DirectConnectAddressesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DirectConnectAddressesModel(QObject* parent = nullptr);
    ~DirectConnectAddressesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
