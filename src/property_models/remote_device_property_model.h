#pragma once

// The properties of the selected remote devices (button panels, remote IO
// units, Ethernet-DMX nodes, touch apps): what the project stores of them
// (device number, hardware type, serial number, the DMX nodes' hold-last-look
// switch) and what controller discovery knows of the matching physical
// devices (known on the network, addressed correctly, firmware, address).
// The values follow the selection, the remote-device array and the node
// table. Its actions pick a different physical device, reload the device's
// firmware, configure it, flash it (the selected-device beacon's action,
// handed in) and delete the selected devices; helpers start through a
// launcher that tests replace.

#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include "pellin_core/id_set.h"

#include <QHostAddress>
#include <QString>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>

class NodeController;
class QAction;
class RemoteDevice;

class RemoteDevicePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        DeviceCount = 0,
        DeviceNumber = 1,
        SingleDeviceRow = 2,
        HardwareType = 3,
        SerialNumber = 4,
        DeviceNodeKey = 5,
        MatchCount = 6,
        Known = 7,
        AddressedCorrectly = 8,
        Firmware = 9,
        IpAddress = 10,
        HoldLastLook = 11,
        // A device reached through a controller rather than on the network:
        // the controller (its display name) whose status reports it attached
        // (a touch station's panel without a serial number of its own, once
        // the project it runs carries the station; a DALI unit joined to its
        // bus); empty when none does, invalid for a mixed selection or a
        // device with a node of its own.
        HostController = 12,
    };
    enum Action : int {
        ChangeDeviceAction = 0,
        BeaconAction = 1,
        ReloadFirmwareAction = 2,
        ConfigureDeviceAction = 3,
        DeleteAction = 4,
    };
    // The touch-app device: no serial number, nothing to reload or configure.
    static constexpr std::uint8_t TouchAppType = 113;
    // The Ethernet-DMX node with the hold-last-look switch.
    static constexpr std::uint8_t DmxNodeType = 114;

    using FirmwareBytes = std::array<std::uint8_t, 4>;
    // The selected devices merged, and what the node table knows of them.
    struct Summary
    {
        int count = 0;
        // Node records merged.
        int matchCount = 0;
        CommonValue<int> number;
        CommonValue<std::uint8_t> type;
        CommonValue<QString> serial;
        CommonValue<bool> known;
        CommonValue<bool> addressed;
        CommonValue<FirmwareBytes> firmware;
        CommonValue<QHostAddress> address;
        CommonValue<bool> holdLastLook;
        CommonValue<QString> host;
    };
    // The helpers the device's actions start.
    enum class Helper {
        AssignDevice,
        ReloadFirmware,
        ConfigureDevice,
    };
    // Starts one helper with its arguments and returns when it ends (helpers
    // are modal).
    using HelperLauncher = std::function<void(Helper helper, const QVariantList& arguments)>;

    // The controllers found on the network outlive the model.
    RemoteDevicePropertyModel(const PropertyEditServices& services, NodeController& nodes, QObject* parent = nullptr);
    ~RemoteDevicePropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // The device number (one device selected) and hold last look; every
    // other id is refused.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit that touched the remote devices.
    void refreshSelection() override;

    // The selected-device beacon's checkable "Beacon" (action 1); not owned.
    void setBeaconAction(QAction* beacon) { m_beacon = beacon; }
    void setHelperLauncher(HelperLauncher launcher) { m_launcher = std::move(launcher); }
    const Summary& summary() const { return m_summary; }

    // The devices of the id set (array 20 of the current database) merged in
    // ascending id, with their nodes as the table holds them.
    static Summary summarise(const Pellin::Bitvector& devices, const NodeController& nodes);
    // The display name of the controller that reports the device (a touch
    // station's panel, a DALI unit) attached; empty when it does not.
    static QString attachedHost(const RemoteDevice& device, const NodeController& nodes);

private:
    void createActions();
    void update();
    void refresh();
    void onNodesChanged();
    void updateChangeDeviceText();
    bool exactlyOne() const { return m_summary.count == 1; }
    bool isTouchApp() const;
    bool isSerialIdentified() const;
    // The one selected device's id; all ones unless exactly one is selected.
    std::uint32_t singleDevice() const;
    void launchForOne(Helper helper);
    bool setNumber(unsigned number);
    bool setHoldLastLook(bool hold);
    QVariant nodeKeyValue() const;

    PropertyEditServices m_services;
    NodeController& m_nodes;
    Summary m_summary;
    std::array<QAction*, DeleteAction + 1> m_actions{};
    QAction* m_beacon = nullptr;
    HelperLauncher m_launcher;
};
