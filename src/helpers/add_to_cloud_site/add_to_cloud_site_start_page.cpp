#include "helpers/add_to_cloud_site/add_to_cloud_site_start_page.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "cloud/cloud_connection.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"

#include <memory>

AddToCloudSiteStartPage::AddToCloudSiteStartPage(HelperWidget& helper, NodeWatcher& watcher, VeskoCloudFacade& cloud)
    : HelperInfoPage(helper), m_watcher(watcher), m_cloud(cloud)
{
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &AddToCloudSiteStartPage::refresh);
    connect(&m_cloud, &RemoteSiteStatus::connectedToSiteChanged, this, &AddToCloudSiteStartPage::refresh);
    refresh();
}

bool AddToCloudSiteStartPage::siteReady() const
{
    const std::shared_ptr<CloudConnection>& connection = m_cloud.connection();
    return connection && connection->isConnected() && !connection->siteId().isEmpty();
}

bool AddToCloudSiteStartPage::isComplete() const
{
    return reason().isEmpty() && m_watcher.isInitialised();
}

QString AddToCloudSiteStartPage::reason() const
{
    const QString name = m_watcher.displayName();
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(m_watcher.typeName());
    if (!m_watcher.isOnline())
        return m_watcher.offlineText();
    if (m_watcher.isInCloudSite() || m_watcher.nodeInfo().cloudLinkState != 0)
        return tr("%1 has already been added to a Remote Site.").arg(name);
    if (!m_watcher.insideSubnet())
        return tr("%1 is on the wrong network.").arg(name);
    if (!m_watcher.firmwareOk())
        return tr("%1 is running a different firmware version.").arg(name);
    if (!siteReady())
        return tr("%1 is not connected to a Remote Site.").arg(tr("Kivorra"));
    return {};
}

void AddToCloudSiteStartPage::retranslate()
{
    HelperInfoPage::retranslate();
    refresh();
}

void AddToCloudSiteStartPage::refresh()
{
    const QString type = m_watcher.typeName();
    setTitle(isComplete() ? tr("%1 is ready to be added to a Remote Site").arg(type)
                          : tr("%1 cannot be added to a Remote Site").arg(type));
    setSubtitle(reason());
    emit validityChanged();
}
