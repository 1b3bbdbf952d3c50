#include "helpers/cloud_connection_helper_module.h"

#include "cloud/cloud_connection.h"
#include "helpers/cloud_connection_configurator.h"
#include "helpers/cloud_login_page.h"
#include "helpers/configure_cloud_connection_page.h"
#include "helpers/select_cloud_portal_page.h"
#include "helpers/select_cloud_site_page.h"
#include "helpers/helper_widget.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"

CloudConnectionHelperModule::CloudConnectionHelperModule(HelperWidget& host,
                                                         const OnlineCloudProviderLibrary& providers,
                                                         VersionedSettings& settings)
    : HelperModule(host, &host)
    , m_settings(settings)
    , m_configurator(new CloudConnectionConfigurator(&providers, this))
{
    createPages();
    connect(m_configurator, &CloudConnectionConfigurator::stateChanged, this,
            [this](CloudConnectionConfigurator::State state) { onStateChanged(state); });
    retranslate();
}

CloudConnectionHelperModule::~CloudConnectionHelperModule() = default;

void CloudConnectionHelperModule::createPages()
{
    m_overview = createPage<ConfigureCloudConnectionPage>(OverviewPage, *m_configurator);
    m_overview->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_overview->setFinishHandler([this] { return m_finishHandler ? m_finishHandler() : true; });
    m_overview->setCancelHandler([this] { return m_cancelHandler ? m_cancelHandler() : true; });

    m_portal = createPage<SelectCloudPortalPage>(PortalPage, *m_configurator, m_settings);
    connect(m_portal, &SelectCloudPortalPage::activated, m_portal, &SelectCloudPortalPage::accept);
    m_portal->setNextHandler([this] { m_portal->accept(); });
    m_portal->setCancelHandler([this] { return cancelFlow(); });

    m_login = createPage<CloudLoginPage>(LoginPage, *m_configurator, m_settings);
    connect(m_login, &CloudLoginPage::activated, m_login, &CloudLoginPage::submit);
    m_login->setNextHandler([this] { m_login->submit(); });
    m_login->setFinishHandler([this] {
        m_login->submit();
        return false;
    });
    m_login->setCancelHandler([this] { return cancelFlow(); });

    m_wait = createPage<WaitForPredicatePage>(SitesWaitPage);
    m_wait->setButtonMask(HelperNavigation::Cancel);
    m_wait->flags |= HelperPageFlag::SkipOnBack;
    // The configurator's next state leaves this page; the wait itself never ends.
    m_wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>([] { return false; }));
    m_wait->setCancelHandler([this] { return cancelFlow(); });
    // A service that never answers returns to the overview without a change.
    connect(m_wait, &WaitForPredicatePage::timedOut, this, [this] { cancelFlow(); });

    m_site = createPage<SelectCloudSitePage>(SitePage, *m_configurator);
    m_site->setFinishHandler([this] {
        m_site->accept();
        goBackToPage(OverviewPage);
        return false;
    });
    m_site->setCancelHandler([this] { return cancelFlow(); });
}

void CloudConnectionHelperModule::start(const std::shared_ptr<CloudConnection>& connection)
{
    if (connection)
        m_configurator->setConnection(std::shared_ptr<CloudConnection>(connection->clone()));
    goToPage(OverviewPage);
}

const std::shared_ptr<CloudConnection>& CloudConnectionHelperModule::currentConnection() const
{
    return m_configurator->currentConnection();
}

void CloudConnectionHelperModule::retranslate()
{
    m_configurator->retranslate();
    m_wait->text = tr("Getting sites...");
    m_overview->setFinishButtonText(tr("Commit"));
}

void CloudConnectionHelperModule::onStateChanged(int state)
{
    if (state >= CloudConnectionConfigurator::SelectPortal && state <= CloudConnectionConfigurator::SelectSite)
        goToPage(unsigned(state));
    else if (state == CloudConnectionConfigurator::Idle)
        goBackToPage(OverviewPage);
}

bool CloudConnectionHelperModule::cancelFlow()
{
    m_configurator->cancel();
    return false;
}
