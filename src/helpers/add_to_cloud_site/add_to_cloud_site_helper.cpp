/*
 * Wires five pages into one path: start, device name, login when needed, progress and finish. They
 * share state through m_engine: the name page writes deviceName, the progress page runs
 * addDeviceToCloud(), and the finish page's texts are made from error and orphanDevice.
 * createPages() has to run first in the constructor, since retranslate() uses the page pointers it
 * sets.
 */
#include "helpers/add_to_cloud_site/add_to_cloud_site_helper.h"

#include "helpers/add_to_cloud_site/add_to_cloud_site_device_name_page.h"
#include "helpers/add_to_cloud_site/add_to_cloud_site_start_page.h"
#include "helpers/helper_info_page.h"
#include "helpers/helper_progress_page.h"
#include "helpers/node_login_page.h"

AddToCloudSiteHelper::AddToCloudSiteHelper(NodeController& nodes, VeskoCloudFacade& cloud, const NodeKey& key,
                                           QWidget* parent)
    : HelperWidget(parent), m_engine(nodes, cloud, key)
{
    createPages();
    showFirstPage();
    retranslate();
}

void AddToCloudSiteHelper::createPages()
{
    const HelperNavigationMask nextCancel = HelperNavigation::Next | HelperNavigation::Cancel;
    m_start = new AddToCloudSiteStartPage(*this, m_engine.watcher, m_engine.cloudFacade());
    m_start->setButtonMask(nextCancel);
    m_start->setNextHandler([this] { goToPage(DeviceNamePage); });
    addPage(StartPage, m_start);

    m_name = new AddToCloudSiteDeviceNamePage(*this, m_engine);
    m_name->setButtonMask(nextCancel);
    // The login state is read when Next is pressed, not when the pages are built, so a login made
    // in the meantime skips the login page.
    m_name->setNextHandler([this] { goToPage(m_engine.watcher.isLoggedIn() ? ProgressPage : LoginPage); });
    addPage(DeviceNamePage, m_name);

    m_login = new NodeLoginPage(*this, m_engine.nodeController());
    m_login->setButtonMask(nextCancel);
    // The login page has a watcher of its own, which must follow the same controller as the
    // engine's.
    m_login->watcher.setNodeKey(m_engine.watcher.nodeKey());
    m_login->setNextHandler([this] { goToProgress(); });
    connect(m_login, &NodeLoginPage::authenticated, this, [this] { goToProgress(); });
    addPage(LoginPage, m_login);

    m_progress = new HelperProgressPage(*this);
    m_progress->setButtonMask(HelperNavigation::Cancel);
    // Showing this page starts its work, so going back must pass over it rather than start another
    // run.
    m_progress->flags |= HelperPageFlag::SkipOnBack;
    m_progress->asyncOperation = [this](HelperProgressPage::Report report, std::function<void()> done) {
        m_engine.addDeviceToCloud(std::move(report), std::move(done));
    };
    // The outcome is known only now, so the finish page's texts are written just before it is
    // shown. The engine calls done after a failure too and leaves the reason in error, so failures
    // need no path of their own.
    connect(m_progress, &AbstractHelperProgressPage::complete, this, [this] {
        updateFinishPage();
        goToPage(FinishPage);
    });
    addPage(ProgressPage, m_progress);

    m_finish = new HelperInfoPage(*this);
    m_finish->setButtonMask(HelperNavigation::Finish);
    addPage(FinishPage, m_finish);
}

void AddToCloudSiteHelper::goToProgress()
{
    // The login's answer and its Next both lead here; only the first counts.
    if (getCurrentPage() == m_login)
        goToPage(ProgressPage);
}

void AddToCloudSiteHelper::updateFinishPage()
{
    const QString product = tr("Kivorra Control");
    const QString site = m_engine.siteName();
    // An empty error stands for success. It is also empty before any run, when retranslate() first
    // calls this, so the texts set then are provisional until the work completes.
    if (m_engine.error.isEmpty()) {
        m_finish->setTitle(tr("%1 was added to %2").arg(product, site));
        m_finish->setSubtitle(QString());
        return;
    }
    m_finish->setTitle(tr("Failed to add %1 to %2").arg(product, site));
    // In the first text %1 is the device, not the product as in the titles above. Passing the
    // three strings to one arg() call fills all places in a single pass, so a device named "%2"
    // keeps its name.
    m_finish->setSubtitle(
        m_engine.orphanDevice
            ? tr("The device %1 was created in %2 but %3 did not take its key. Remove %1 from %2 before adding "
                 "%3 again.")
                  .arg(m_engine.deviceName, site, product)
            : m_engine.error);
}

void AddToCloudSiteHelper::retranslate()
{
    setTitle(tr("Add to Remote Site"));
    // The site's name is read at this moment and is empty while there is no connection.
    m_login->setSubtitle(tr("Enter your credentials to add %1 to %2.").arg(tr("Kivorra Control"), m_engine.siteName()));
    updateFinishPage();
    HelperWidget::retranslate();
}
