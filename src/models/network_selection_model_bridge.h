#pragma once

// The selection model of the network list: the controller row (array 19) and
// the remote-device rows (array 20) selected through the application's
// selection manager. The two kinds never share a selection: selecting the
// controller replaces a device selection and the other way round, and a
// range over both selects the kind of the last row taken.

#include "pellin_core/id_set.h"
#include "pellin_widgets/selection/selection_model_bridge.h"

class NetworkModel;
class VeskoSelectionManager;

class NetworkSelectionModelBridge : public SelectionModelBridge
{
    Q_OBJECT

public:
    // `viewModel` is the network model or a proxy over it.
    NetworkSelectionModelBridge(NetworkModel& network, VeskoSelectionManager& manager, QAbstractItemModel* viewModel,
                                QObject* parent = nullptr);
    ~NetworkSelectionModelBridge() override;

protected:
    bool handlesArray(std::uint32_t arrayId) const override;
    QModelIndex indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const override;
    void selectIndex(const QModelIndex& index, int flags) override;
    void beginIndexes() override;
    bool addIndex(const QModelIndex& index) override;
    void selectIndexes(int& flags) override;
    void clearObjects() override;

private:
    NetworkModel& m_network;
    VeskoSelectionManager& m_manager;
    Pellin::Bitvector m_controllers;
    Pellin::Bitvector m_devices;
};
