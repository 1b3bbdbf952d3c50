#pragma once

// What the configure-controller helper knows of the one controller it
// configures: the node editor that follows it (its current settings and a
// pending copy), the account editor over it, and the state its pages show
// (whether the controller can be configured from here at all, its storage).
// Requests go to the controller without a nested loop.

#include "node_network/node_editor.h"
#include "node_network/node_user_editor.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class NodeController;

class ConfigureControllerHelperModel : public QObject
{
    Q_OBJECT

public:
    // The hardware type of the edition's controller.
    static constexpr std::uint8_t ControllerType = 7;
    enum StorageState : std::uint8_t { StorageGood = 0, StorageMissing = 1, StorageReadOnly = 2, StorageCorrupt = 3 };

    explicit ConfigureControllerHelperModel(NodeController& nodes, QObject* parent = nullptr);

    // The controller of that serial number (type 7); empty for none.
    void setSerialNumber(const QString& serialNumber);
    const NodeKey& nodeKey() const { return m_editor.nodeKey(); }

    NodeController& nodes() const { return m_nodes; }
    NodeEditor& editor() { return m_editor; }
    const NodeEditor& editor() const { return m_editor; }
    NodeUserEditor& userEditor() { return m_userEditor; }

    // On this computer's network and running this program's firmware: only
    // then are its users, clock, storage and advanced settings offered.
    bool isAvailable() const { return m_editor.insideSubnet() && m_editor.firmwareOk(); }
    bool usesDhcp() const;
    // The dotted address and the netmask's prefix length ("10.0.0.5/24").
    QString addressText() const;
    std::uint8_t storageState() const;
    std::uint64_t storageCapacity() const;
    bool isSntpEnabled() const;

    // Asks the controller to format its storage; done gets 0 once it took
    // the request (it then reboots), non-zero when it refused, did not
    // answer in time or could not be reached. Nothing after context is gone.
    void formatStorage(QObject* context, std::function<void(int)> done);

private:
    NodeController& m_nodes;
    NodeEditor m_editor;
    NodeUserEditor m_userEditor;
};
