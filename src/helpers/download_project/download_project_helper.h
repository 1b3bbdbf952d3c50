#pragma once

// "Download Project": copies the project a controller on the local network
// runs into a project file and, if the user wishes, opens it. The user
// picks the controller from the live list of discovered controllers (or
// finds it by its address, with the dialog and grammar of the find page), logs
// in when needed, chooses where to save and watches the transfer; a failed
// download can be retried into the same path. The addresses typed on the
// find card are remembered, as the find page keeps a project's, and looked
// at again each time the helper opens.

#include "helpers/download_project/download_project_controller_proxy_model.h"
#include "helpers/download_project/download_project_helper_model.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_widget.h"

class DialogService;
class DiscoveredDevicesModel;
class DownloadProjectControllerPage;
class DownloadProjectFailedPage;
class DownloadProjectProgressPage;
class DownloadProjectSavePathPage;
class DownloadProjectSucceededPage;
class NodeController;
class NodeLoginPage;
class VersionedSettings;

class DownloadProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        ControllerPage = 0,
        LoginPage = 1,
        SavePathPage = 2,
        ProgressPage = 3,
        FailedPage = 4,
        SucceededPage = 5,
    };

    // The typed addresses, the newest last, at most MaxRememberedAddresses.
    static constexpr const char* AddressesKey = "Network/DownloadProjectAddresses";
    static constexpr qsizetype MaxRememberedAddresses = 8;

    struct Services
    {
        NodeController& nodes;
        DiscoveredDevicesModel& devices;
        DialogService& dialogs;
        // Where the save page remembers the last path.
        VersionedSettings& settings;
        // The header a download without one gets (see the model).
        DownloadProjectHelperModel::HeaderMaker header = {};
    };

    explicit DownloadProjectHelper(const Services& services, QWidget* parent = nullptr);
    ~DownloadProjectHelper() override;

    void retranslate() override;
    void defaultNext(HelperPageId id) override;

    DownloadProjectHelperModel& model() { return m_model; }
    DownloadProjectControllerProxyModel& controllers() { return m_controllers; }
    DownloadProjectControllerPage* controllerPage() const { return m_controllerPage; }
    NodeLoginPage* loginPage() const { return m_login; }
    DownloadProjectSavePathPage* savePathPage() const { return m_savePath; }
    DownloadProjectProgressPage* progressPage() const { return m_progress; }
    DownloadProjectFailedPage* failedPage() const { return m_failed; }
    DownloadProjectSucceededPage* succeededPage() const { return m_succeeded; }
    // The address input of the controller page's find card.
    FindDevicePage::AddressInputDialog* addressDialog() const { return m_addressDialog; }

private:
    void createPages(const Services& services);
    void onControllerChosen(const QModelIndex& index);
    void onLoggedIn();
    void createAddressDialog();
    // Looks at the address and keeps it for the next opening.
    void lookAtTyped(const QString& address);

    VersionedSettings& m_settings;

    DownloadProjectHelperModel m_model;
    DownloadProjectControllerProxyModel m_controllers;
    DownloadProjectControllerPage* m_controllerPage = nullptr;
    NodeLoginPage* m_login = nullptr;
    DownloadProjectSavePathPage* m_savePath = nullptr;
    DownloadProjectProgressPage* m_progress = nullptr;
    DownloadProjectFailedPage* m_failed = nullptr;
    DownloadProjectSucceededPage* m_succeeded = nullptr;
    FindDevicePage::AddressInputDialog* m_addressDialog = nullptr;
};
