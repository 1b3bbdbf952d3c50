#pragma once

// Which physical unit is assigned to the project's controller (controller 0)
// and what it does on the network: its name, serial number and channel
// capacity, whether it is online and directly reachable, its firmware and
// address, and which project it runs compared with the open one. Every
// property is read-only; the actions start the unit's helpers (through a
// launcher that tests replace), open its web pages and log out of it.

#include "property_models/vesko_property_model.h"

#include "cloud/cloud_device_status.h"
#include "pellin_core/software_version.h"

#include <QString>
#include <QUrl>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class NodeWatcher;
struct NodeInfo;
class QAction;
class NodeController;
class QMenu;
class RemoteSiteStatus;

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
        // The unit runs this project and holds overrides for it that were
        // not applied (as its status reports them).
        HoldsOverrides = 5,
        CloudStatus = 6,
        InRemoteSite = 7,
        RemoteSiteName = 8,
        FirmwareVersion = 9,
        IpAddress = 10,
        RunningProjectState = 11,
        RunningProjectName = 12,
        // The connection in words with its mark (NodeController::connectionText);
        // none without an assigned controller.
        Connection = 13,
        // "Security is disabled..." while the online unit holds no user
        // accounts; none otherwise.
        Security = 14,
    };
    enum ProjectState : int {
        NoStatus = 0,
        NoProject = 1,
        TestPattern = 2,
        DifferentProject = 3,
        OlderVersion = 4,
        NewerVersion = 5,
        SameVersion = 6,
        // The last upload to it did not complete (cut, or the program ended
        // during it): it runs what it ran before.
        UnfinishedUpload = 7,
    };
    Q_ENUM(ProjectState)
    enum Action : int {
        ChangeControllerAction = 0,
        BeaconAction = 1,
        UploadProjectAction = 2,
        ReloadFirmwareAction = 3,
        ConfigureControllerAction = 4,
        ViewLogAction = 5,
        ViewWebInterfaceAction = 6,
        ConfigureRemoteSiteAction = 7,
        AddToRemoteSiteAction = 8,
        LogInAction = 9,
        LogOutAction = 10,
        AuthenticationMenuAction = 11,
        DownloadAndApplyAction = 12,
        ConfigureInputsAction = 13,
    };
    // The helpers the unit's actions start.
    enum class Helper {
        AuthenticateUser,
        AssignController,
        AddToCloudSite,
        UploadProject,
        ConfigureController,
        ReloadFirmware,
        ViewLog,
        DownloadAndApplyOverrides,
        ConfigureInputs,
    };
    // Starts one helper with its arguments and returns when it ends (helpers
    // are modal).
    using HelperLauncher = std::function<void(Helper helper, const QVariantList& arguments)>;

    // The controllers found on the network and the project's remote-site
    // connection; both outlive the model.
    ControllerPropertyModel(NodeController& nodes, RemoteSiteStatus& remoteSite, QObject* parent = nullptr);
    ~ControllerPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    // The actions' icons from the current theme; Upload project shows the
    // dirty icon while the unit runs anything but this project's save.
    void updateIcons() override;
    QAction* action(int index) const override;

    void setHelperLauncher(HelperLauncher launcher) { m_launcher = std::move(launcher); }
    // The selected unit's beacon, offered among the controller's actions.
    void setBeaconAction(QAction* beacon) { m_beacon = beacon; }
    QMenu* authenticationMenu() const { return m_authenticationMenu.get(); }
    QUrl webInterfaceUrl() const { return m_webInterfaceUrl; }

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
    // The connection's words and mark, and why it is not reached when
    // another unit answers at its address.
    void refreshConnection();
    // What a controller that did not take the last upload holds, in words.
    QString unfinishedUploadText(const QString& controllerName) const;
    enum StatusBit : std::uint32_t {
        OnlineBit = 0x1,
        DirectBit = 0x2,
        CloudSiteBit = 0x4,
        RemoteSiteBit = 0x8,
        RunningBit = 0x10,
        OverridesBit = 0x20,
    };

    void refreshFromController();
    void onNodeChanged();
    void makeActions();
    void updateActions();
    void launch(Helper helper, const QVariantList& arguments);
    void uploadProject();
    void openWebInterface();
    QVariant nodeKeyArgument() const;
    void updateProjectState();
    void updateUploadIcon();
    void updateRemoteSite(const NodeInfo& info);
    void onRemoteSiteConnectionChanged();
    bool hasStatus(StatusBit bit) const { return (m_statusBits & bit) != 0; }
    QString deviceNameText() const;
    // Its session, up before in this run, is not up now, and no cloud site
    // reaches it instead.
    bool lostOnLocalNetwork() const;

    NodeController& m_nodes;
    RemoteSiteStatus& m_remoteSite;
    std::unique_ptr<NodeWatcher> m_watcher;
    QString m_deviceName;
    QString m_serialNumber;
    unsigned m_channelCapacity = 0;
    std::uint32_t m_statusBits = 0;
    SoftwareVersion m_firmware;
    QString m_ipAddress;
    Cloud::DeviceStatus m_cloudStatus;
    QString m_remoteSiteName;
    ProjectState m_projectState = NoStatus;
    QString m_connectionText;
    bool m_withoutSecurity = false;
    QString m_runningProjectName;
    std::uint32_t m_latestRevision = 0;
    QUrl m_webInterfaceUrl;
    HelperLauncher m_launcher;
    std::array<QAction*, ConfigureInputsAction + 1> m_actions{};
    QAction* m_switchUser = nullptr;
    QAction* m_beacon = nullptr;
    std::unique_ptr<QMenu> m_authenticationMenu;
};
