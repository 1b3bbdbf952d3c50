#pragma once

// The project's remote devices on the network page.

#include <QAbstractListModel>

class VeskoAppEngine;

class NetworkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NetworkModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~NetworkModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};
