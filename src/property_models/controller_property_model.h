#pragma once

// Which physical unit is assigned to the project's controller (controller 0)
// and what it does on the network: its name, serial number and channel
// capacity, whether it is online and directly reachable, its firmware and
// address, and which project it runs compared with the open one. Every
// property is read-only; action 2 is "Upload project...", enabled while a
// project is active.

#include "property_models/vesko_property_model.h"

#include "pellin_core/software_version.h"

#include <QString>

#include <cstdint>
#include <memory>

class NodeWatcher;
class QAction;
class VeskoServices;

class ControllerPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        DeviceName = 0,
        SerialNumber = 1,
        ChannelCapacity = 2,
        Online = 3,
        DirectlyConnected = 4,
        RunningThisProject = 5,
        CloudStatus = 6,
        InRemoteSite = 7,
        RemoteSiteName = 8,
        FirmwareVersion = 9,
        IpAddress = 10,
        RunningProjectState = 11,
        RunningProjectName = 12,
    };
    enum ProjectState : int {
        NoStatus = 0,
        NoProject = 1,
        TestPattern = 2,
        DifferentProject = 3,
        OlderVersion = 4,
        NewerVersion = 5,
        SameVersion = 6,
    };
    Q_ENUM(ProjectState)

    explicit ControllerPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~ControllerPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    QAction* action(int index) const override;

    // Reads controller 0, then offers the upload.
    void activate();
    // Forgets the unit and everything it reported; every property is
    // announced so that an attached panel clears itself.
    void deactivate();
    // Follow the open project's edits.
    void onControllerChanged();
    void onProjectProvenanceChanged();

    // The sentence the panels show for the running project's state, naming
    // the controller with the given text; empty while no state is known.
    QString projectStateText(const QString& controllerName) const;

    const NodeWatcher& watcher() const { return *m_watcher; }
    ProjectState projectState() const { return m_projectState; }

private:
    enum StatusBit : std::uint32_t {
        OnlineBit = 0x1,
        DirectBit = 0x2,
        RunningBit = 0x10,
    };

    void refreshFromController();
    void onNodeChanged();
    void updateProjectState();
    bool hasStatus(StatusBit bit) const { return (m_statusBits & bit) != 0; }
    QString deviceNameText() const;

    std::unique_ptr<NodeWatcher> m_watcher;
    QString m_deviceName;
    QString m_serialNumber;
    unsigned m_channelCapacity = 0;
    std::uint32_t m_statusBits = 0;
    SoftwareVersion m_firmware;
    QString m_ipAddress;
    ProjectState m_projectState = NoStatus;
    QString m_runningProjectName;
    std::uint32_t m_latestRevision = 0;
    std::unique_ptr<QAction> m_action;
};
