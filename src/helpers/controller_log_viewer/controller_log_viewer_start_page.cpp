/*
 * Tells the user why the log of the watched controller cannot be shown, or that its connection is
 * awaited. The texts are worked out again from the watcher on each node change, so they follow the
 * controller without the helper's doing.
 */
#include "helpers/controller_log_viewer/controller_log_viewer_start_page.h"

#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"

ControllerLogViewerStartPage::ControllerLogViewerStartPage(HelperWidget& helper, const NodeWatcher& watcher)
    : HelperInfoPage(helper), m_watcher(watcher)
{
    setObjectName(QStringLiteral("controllerLogViewerStartPage"));
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        retranslate();
        emit validityChanged();
    });
}

bool ControllerLogViewerStartPage::isComplete() const
{
    // The connection is left out on purpose of this test: retranslate() words a viewable but
    // unconnected controller as a wait, not as a refusal.
    return m_watcher.isDirectlyConnected() && m_watcher.isInitialised() && m_watcher.firmwareOk()
           && m_watcher.insideSubnet();
}

QString ControllerLogViewerStartPage::subtitleText() const
{
    // The first reason that applies is the one given: a controller on the wrong network with
    // different firmware is told only about the network.
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(m_watcher.typeName());
    if (!m_watcher.isOnline())
        return m_watcher.offlineText();
    if (!m_watcher.isDirectlyConnected())
        return tr("Viewing the log is not supported via cloud.");
    if (!m_watcher.insideSubnet())
        return tr("%1 is on the wrong network.").arg(m_watcher.displayName());
    if (!m_watcher.firmwareOk())
        return tr("%1 is running a different firmware version.").arg(m_watcher.displayName());
    return {};
}

void ControllerLogViewerStartPage::retranslate()
{
    // Ready but not connected (connecting, or the connection lost or cut):
    // said, rather than an empty page, and that nothing shown is lost.
    if (isComplete() && !m_watcher.isConnected()) {
        setTitle(tr("Waiting for the connection to %1...").arg(m_watcher.displayName()));
        setSubtitle(
            tr("The log is shown once %1 is connected; the lines shown before are kept.").arg(m_watcher.displayName()));
        return;
    }
    // A complete page is also connected here, as the wait returned above, so it needs no title.
    setTitle(isComplete() ? QString() : tr("The log cannot be viewed."));
    setSubtitle(subtitleText());
}
