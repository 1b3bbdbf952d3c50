/*
 * Runs one job of the shared model, discovery or readdressing, and turns its signals into progress
 * and completion. Activation queues the start, run() marks the page as running and calls the
 * model, and finish() ends it. The m_running flag decides whether a signal counts: the model's
 * signals reach this page even when it has no run of its own, and are then ignored.
 */
#include "helpers/rdm_discovery/rdm_discovery_progress_page.h"

#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "node_network/node_watcher.h"
#include "text_utils/text_utils.h"

RdmDiscoveryProgressPage::RdmDiscoveryProgressPage(HelperWidget& helper, RdmDiscoveryHelperModel& model, Work work)
    : AbstractHelperProgressPage(helper), m_model(model), m_work(work)
{
    setObjectName(work == Work::Discover ? QStringLiteral("rdmDiscoveryProgressPage")
                                         : QStringLiteral("rdmReaddressProgressPage"));
    connect(&m_model, &RdmDiscoveryHelperModel::discoveryProgress, this, &RdmDiscoveryProgressPage::onProgress);
    connect(&m_model, work == Work::Discover ? &RdmDiscoveryHelperModel::discoveryFinished
                                             : &RdmDiscoveryHelperModel::readdressFinished,
            this, &RdmDiscoveryProgressPage::finish);
}

void RdmDiscoveryProgressPage::onActivated()
{
    resetProgress();
    // Queued, so that the work starts from the event loop after activation has returned; run()
    // therefore checks that the page is still current.
    QMetaObject::invokeMethod(this, [this] { startWork(); }, Qt::QueuedConnection);
}

bool RdmDiscoveryProgressPage::canLeave(HelperLeaveReason)
{
    cancel();
    if (m_running) {
        // Cleared before the model is stopped, so that a finish signal sent during stopDiscovery()
        // does not complete a page being left.
        m_running = false;
        m_model.stopDiscovery();
    }
    return true;
}

void RdmDiscoveryProgressPage::run(ProgressHandler&)
{
    if (!isCurrentPage())
        return;
    setProgress(0, 100);
    // Set before the model is started, because progress or the end may be signalled from within
    // the call and would otherwise be dropped.
    m_running = true;
    setText(titleText(), devicesText());
    const bool started = m_work == Work::Discover ? m_model.startDiscovery() : m_model.readdress();
    // If finish() already ran during the call, m_running is false and the page must not be ended
    // twice.
    if (!started && m_running && m_work == Work::Discover) {
        // Nothing will be reported: the page ends here with what is listed.
        setText(tr("RDM discovery could not be started."), QString());
        finish();
    }
}

void RdmDiscoveryProgressPage::retranslate()
{
    setText(titleText(), devicesText());
}

QString RdmDiscoveryProgressPage::titleText() const
{
    if (m_work == Work::Readdress)
        return tr("Readdressing devices");
    const NodeWatcher* watcher = m_model.nodeWatcher();
    // Both texts go into one arg() call, so a "%1" inside a controller's name is not replaced in
    // turn.
    return tr("Searching on %1 of %2")
        .arg(TextUtils::outputDescription(m_model.universeAddress(), false),
             watcher ? watcher->displayName() : QString());
}

QString RdmDiscoveryProgressPage::devicesText() const
{
    const int count = int(m_model.discoveredDeviceCount());
    return count == 0 ? tr("No devices discovered.") : tr("%n device(s) discovered.", nullptr, count);
}

void RdmDiscoveryProgressPage::onProgress(uint percent)
{
    if (!m_running)
        return;
    // Values above 100 are held at 100, so 130 shows a full bar.
    setProgress(int(std::min(percent, 100u)), 100);
    setText(titleText(), devicesText());
}

void RdmDiscoveryProgressPage::finish()
{
    if (!m_running)
        return;
    m_running = false;
    setProgress(100, 100);
    if (!isCancelled() && isCurrentPage())
        emit complete();
}
