/*
 * Shows whether discovery can start and, if not, the first reason that stands in the way.
 * isComplete() and subtitleText() test the same conditions, one for the title and the page's
 * validity, the other for the explanation. Each change of the watched node refreshes the texts and
 * then announces that the validity may have changed. Without a watcher the page stays incomplete.
 */
#include "helpers/rdm_discovery/rdm_discovery_start_page.h"

#include "helpers/helper_widget.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

RdmDiscoveryStartPage::RdmDiscoveryStartPage(HelperWidget& helper, NodeWatcher* watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this))
{
    setObjectName(QStringLiteral("rdmDiscoveryStartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    if (m_watcher)
        connect(m_watcher, &NodeWatcher::nodeChanged, this, [this] {
            retranslate();
            emit validityChanged();
        });
    retranslate();
}

// A condition added here needs its own text in subtitleText(), or the page would say that
// discovery cannot start and still ask the user to press Discover.
bool RdmDiscoveryStartPage::isComplete() const
{
    return m_watcher && !m_watcher->nodeKey().getSerialNumber().isEmpty() && m_watcher->isOnline()
           && m_watcher->isDirectlyConnected() && m_watcher->insideSubnet() && m_watcher->firmwareOk()
           && !m_watcher->isBusy();
}

QString RdmDiscoveryStartPage::subtitleText() const
{
    // Has to come first, as the lines below use the watcher without a null test.
    if (!m_watcher || m_watcher->nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(m_watcher ? m_watcher->typeName() : QString());
    const QString name = m_watcher->displayName();
    // The order decides which reason is shown when several apply: a controller that is offline and
    // also busy is reported as offline.
    if (!m_watcher->isOnline())
        return m_watcher->offlineText();
    if (!m_watcher->isDirectlyConnected())
        return tr("RDM discovery is not supported via cloud.");
    if (!m_watcher->insideSubnet())
        return tr("%1 is on the wrong network.").arg(name);
    if (!m_watcher->firmwareOk())
        return tr("%1 is running a different firmware version.").arg(name);
    if (m_watcher->isBusy())
        return tr("%1 is currently performing a file transfer.").arg(name);
    return tr("Press Discover to start.");
}

void RdmDiscoveryStartPage::retranslate()
{
    m_header->setTitle(isComplete() ? tr("RDM discovery is ready to start.") : tr("RDM discovery cannot be started."));
    m_header->setSubtitle(subtitleText());
    setNextButtonText(tr("Discover"));
}
