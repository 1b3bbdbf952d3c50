/*
 * Shows a header that follows the watcher: a node change or a language change sets both of its
 * lines again through updateHeader().
 */
#include "helpers/configure_remote_device/configure_remote_device_start_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

ConfigureRemoteDeviceStartPage::ConfigureRemoteDeviceStartPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this))
{
    setObjectName(QStringLiteral("configureRemoteDeviceStartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &ConfigureRemoteDeviceStartPage::updateHeader);
    retranslate();
}

void ConfigureRemoteDeviceStartPage::retranslate()
{
    updateHeader();
}

void ConfigureRemoteDeviceStartPage::updateHeader()
{
    const bool online = m_watcher.isOnline();
    // Blank when online: the helper moves on to the menu then, so the page has nothing left to
    // explain.
    m_header->setTitle(online ? QString() : tr("The device cannot be configured"));
    // A missing serial number is tested before the online state, because without a unit "not
    // online" would point the user to the wrong cause.
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        m_header->setSubtitle(tr("A device has not been assigned."));
    else
        m_header->setSubtitle(online ? QString() : tr("The device is not online."));
}
