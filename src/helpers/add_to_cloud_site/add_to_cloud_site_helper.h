#pragma once

// "Add to Remote Site": adds the project's controller to the Remote Site the
// project is connected to. Says whether the controller qualifies, asks for
// the device's name, logs in to the controller when needed, creates the
// device and hands its key to the controller, and tells the outcome. When
// the controller does not take the key, the finish page names the device
// left behind in the site so that the user can remove it there.

#include "helpers/add_to_cloud_site/add_to_cloud_site_helper_engine.h"
#include "helpers/helper_widget.h"

class AddToCloudSiteDeviceNamePage;
class AddToCloudSiteStartPage;
class HelperInfoPage;
class HelperProgressPage;
class NodeController;
class NodeKey;
class NodeLoginPage;
class VeskoCloudFacade;

class AddToCloudSiteHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, DeviceNamePage = 1, LoginPage = 2, ProgressPage = 3, FinishPage = 4 };

    AddToCloudSiteHelper(NodeController& nodes, VeskoCloudFacade& cloud, const NodeKey& key,
                         QWidget* parent = nullptr);

    void retranslate() override;

    AddToCloudSiteHelperEngine& engine() { return m_engine; }
    AddToCloudSiteStartPage* startPage() const { return m_start; }
    AddToCloudSiteDeviceNamePage* deviceNamePage() const { return m_name; }
    NodeLoginPage* loginPage() const { return m_login; }
    HelperInfoPage* finishPage() const { return m_finish; }

private:
    void createPages();
    void updateFinishPage();
    void goToProgress();

    AddToCloudSiteHelperEngine m_engine;
    AddToCloudSiteStartPage* m_start = nullptr;
    AddToCloudSiteDeviceNamePage* m_name = nullptr;
    NodeLoginPage* m_login = nullptr;
    HelperProgressPage* m_progress = nullptr;
    HelperInfoPage* m_finish = nullptr;
};
