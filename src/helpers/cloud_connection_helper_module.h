#pragma once

// The Remote Site pages any helper can host: the overview of the actions,
// the portal, the log-in (with two-factor authentication) and the site
// choice, with a wait while the sites are fetched. Every change is made on a
// copy of the host's connection; the host takes the result in its finish
// handler and stores it where it belongs. Pages follow the configurator's
// state.

#include "helpers/helper_module.h"

#include <functional>
#include <memory>

class CloudConnection;
class CloudConnectionConfigurator;
class CloudLoginPage;
class ConfigureCloudConnectionPage;
class OnlineCloudProviderLibrary;
class SelectCloudPortalPage;
class SelectCloudSitePage;
class VersionedSettings;
class WaitForPredicatePage;

class CloudConnectionHelperModule : public HelperModule
{
    Q_OBJECT

public:
    enum PageKey : unsigned { OverviewPage = 0, PortalPage = 1, LoginPage = 2, SitesWaitPage = 3, SitePage = 4 };

    // The portal and log-in pages remember the last domain and user name in
    // settings.
    CloudConnectionHelperModule(HelperWidget& host, const OnlineCloudProviderLibrary& providers,
                                VersionedSettings& settings);
    ~CloudConnectionHelperModule() override;

    void createPages() override;
    // Works on a fresh copy of the host's connection, from the overview.
    void start(const std::shared_ptr<CloudConnection>& connection);
    // True closes the host through its own finish (or cancel); false keeps it.
    void setFinishHandler(std::function<bool()> handler) { m_finishHandler = std::move(handler); }
    void setCancelHandler(std::function<bool()> handler) { m_cancelHandler = std::move(handler); }
    const std::shared_ptr<CloudConnection>& currentConnection() const;
    void retranslate();

    CloudConnectionConfigurator* configurator() const { return m_configurator; }
    ConfigureCloudConnectionPage* overviewPage() const { return m_overview; }
    SelectCloudPortalPage* portalPage() const { return m_portal; }
    CloudLoginPage* loginPage() const { return m_login; }
    WaitForPredicatePage* waitPage() const { return m_wait; }
    SelectCloudSitePage* sitePage() const { return m_site; }

private:
    void onStateChanged(int state);
    bool cancelFlow();

    VersionedSettings& m_settings;
    CloudConnectionConfigurator* m_configurator;
    ConfigureCloudConnectionPage* m_overview = nullptr;
    SelectCloudPortalPage* m_portal = nullptr;
    CloudLoginPage* m_login = nullptr;
    WaitForPredicatePage* m_wait = nullptr;
    SelectCloudSitePage* m_site = nullptr;
    std::function<bool()> m_finishHandler;
    std::function<bool()> m_cancelHandler;
};
