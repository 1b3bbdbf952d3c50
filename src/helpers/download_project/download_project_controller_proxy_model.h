#pragma once

// The controllers the project can be downloaded from: the discovered
// devices of hardware type 7 that are found now (a controller the table
// still holds from a closed project's address is not); a controller that
// runs no project is listed but cannot be chosen.

#include "models/discovered_devices_filter_model.h"

class DownloadProjectControllerProxyModel : public DiscoveredDevicesFilterModel
{
    Q_OBJECT

public:
    static constexpr int ProjectUuidColumn = 5;
    static constexpr int ProjectNameColumn = 6;

    explicit DownloadProjectControllerProxyModel(NodeController& nodes, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    NodeController& m_nodes;
};
