#pragma once

// The project's network nodes on the network page: the project's controller
// in the first row, then one row per remote device (object array 20) in the
// order the devices joined the list. Roles are computed on demand from the
// archive and the node controller; rows are plain pairs of ids.

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class ItemUnderMouse;
class NodeController;
class NodeKey;
class RemoteDevice;
class SpaceMetaData;

class NetworkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        ArrayRole = 257,
        ObjectIdRole = 258,
        StationRole = 259,
        NodeKeyRole = 260,
        VariantRole = 261,
        SerialNumberRole = 262,
        PresenceRole = 263,
        SpaceColourRole = 264,
        SpaceOrderRole = 265,
        HardwareTypeRole = 266,
        NumberRole = 267,
        HoveredRole = 268,
        // The connection of a row's controller in words, with its mark
        // (NodeController::connectionText); none for remote devices and for
        // an unassigned controller.
        ConnectionRole = 269,
        // True while the row's controller is connected and runs with security
        // off (no user accounts); false otherwise.
        SecurityOffRole = 270,
        // While the row's controller is connected and the last upload to it
        // did not complete (cut, or this program ended during it): that, and
        // what it still runs, in words; empty otherwise.
        UploadNoticeRole = 271,
    };

    NetworkModel(NodeController& nodes, SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse,
                 QObject* parent = nullptr);
    ~NetworkModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The open project's controller and remote devices (at activation).
    void reload();
    // No rows (a project closing).
    void clear();
    // The row of the device, -1 when it has none (the first row of the
    // device when, against the rule, it is listed twice).
    int rowOfRemoteDevice(std::int32_t deviceId) const;
    // Array 19 (the controller) or 20 (a remote device); invalid otherwise.
    QModelIndex indexOfObject(std::uint32_t arrayId, std::int32_t objectId) const;

    // Every row shows its display text again.
    void refreshAllRows();
    // Follow the open project's edits: removed devices' rows go (one
    // removal per run of rows), added devices are appended, and a
    // modification refreshes the display texts.
    void onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes);

private:
    struct Entry
    {
        std::int32_t deviceId = -1;
        // The station a touch device serves; -1 for none.
        std::int32_t stationId = -1;
    };

    void emitRoleChanged(int role);
    Entry entryOf(const RemoteDevice& device) const;
    std::uint8_t hardwareTypeOfRow(int row) const;
    QVariant numberOfRow(int row) const;
    NodeKey nodeKeyOfRow(int row) const;
    QVariant serialNumberOfRow(int row) const;
    QVariant presenceOfRow(int row) const;
    // The project's controller (or the device's own) reports the unit on its bus.
    bool isAttachedToItsController(const RemoteDevice& device) const;
    QVariant stationSpaceRole(const Entry& entry, int role) const;
    QString uploadNotice(const NodeKey& key) const;

    NodeController& m_nodes;
    SpaceMetaData& m_spaces;
    ItemUnderMouse& m_itemUnderMouse;
    // 0 while a project is active, -1 otherwise.
    std::int32_t m_controllerId = -1;
    std::vector<Entry> m_devices;
};
