#pragma once

// The controllers and devices found on the network and through the cloud, for
// the device pages.

#include <QAbstractListModel>

class NodeController;
class VeskoCloudFacade;

class DiscoveredDevicesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    DiscoveredDevicesModel(NodeController& nodes, VeskoCloudFacade& cloud, QObject* parent = nullptr);
    ~DiscoveredDevicesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    NodeController& m_nodes;
    VeskoCloudFacade& m_cloud;
};
