#pragma once

// "Select an ...": ties a remote device of the project to a physical device
// found on the network (or by address) of the same hardware type. Commit
// writes the chosen serial number with one command; the helper's edits are
// one undo step, and Cancel reverts them.

#include "helpers/helper_widget.h"

#include <cstdint>

class AssignRemoteDeviceHelperModel;
class AssignRemoteDeviceHelperPage;
class DirectConnectAddressesModel;
class FindDevicePage;
class NodeBeacon;
class NodeController;
class QAbstractItemModel;
class UndoFramework;

class AssignRemoteDeviceHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId { DevicePage = 0, FindPage = 1 };

    struct Services
    {
        NodeController& nodes;
        NodeBeacon& beacon;
        // The discovered-devices model.
        QAbstractItemModel& devices;
        DirectConnectAddressesModel& addresses;
        UndoFramework& undo;
    };

    AssignRemoteDeviceHelper(Services services, std::uint32_t deviceId, QWidget* parent = nullptr);
    ~AssignRemoteDeviceHelper() override;

    void retranslate() override;
    bool start() override;
    HelperNavigationMask enabledButtons() const override;
    bool canFinish() override;

    AssignRemoteDeviceHelperModel& model() const { return *m_model; }
    AssignRemoteDeviceHelperPage* devicePage() const { return m_devicePage; }
    FindDevicePage* findPage() const { return m_findPage; }

private:
    void createPages(Services& services);

    AssignRemoteDeviceHelperModel* m_model = nullptr;
    AssignRemoteDeviceHelperPage* m_devicePage = nullptr;
    FindDevicePage* m_findPage = nullptr;
};
