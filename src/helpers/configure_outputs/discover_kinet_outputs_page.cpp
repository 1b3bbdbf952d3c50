/*
 * Starts a discovery in run() and returns at once; from then on each progress signal moves the
 * page through onProgress() until the current step equals the total. The m_progress connection
 * also serves as the flag for a search being followed: it is set just before the start and dropped
 * on the last report, on leaving and on destruction.
 */
#include "helpers/configure_outputs/discover_kinet_outputs_page.h"

#include "kinet/discovered_kinet_power_supplies.h"
#include "pellin_core/network.h"
#include "pellin_core/progress_handler.h"

#include <algorithm>
#include <string>

DiscoverKinetOutputsPage::DiscoverKinetOutputsPage(HelperWidget& helper, DiscoveredKinetPowerSupplies& discovery)
    : AbstractHelperProgressPage(helper), m_discovery(discovery)
{
    setObjectName(QStringLiteral("discoverKinetOutputsPage"));
}

DiscoverKinetOutputsPage::~DiscoverKinetOutputsPage()
{
    stopFollowing();
}

void DiscoverKinetOutputsPage::onActivated()
{
    resetProgress();
    m_progressValue = 0;
    // Queued, so that the helper finishes showing the page first.
    QMetaObject::invokeMethod(this, [this] { startWork(); }, Qt::QueuedConnection);
}

bool DiscoverKinetOutputsPage::canLeave(HelperLeaveReason)
{
    // Cancelled first, so that a completion already queued by completeLater() finds the page
    // cancelled and emits nothing.
    cancel();
    // False once the last report has arrived, so a finished search is not stopped again.
    if (m_progress) {
        stopFollowing();
        m_discovery.stop();
    }
    return true;
}

void DiscoverKinetOutputsPage::run(ProgressHandler& handler)
{
    if (handler.isCancelled())
        return;
    const std::vector<std::uint32_t> interfaces = m_discovery.allInterfaces();
    m_total = DiscoveredKinetPowerSupplies::progressTotalFor(int(interfaces.size()));
    setProgress(0, m_total);
    handler.setText(tr("Starting discovery..."));
    if (m_total == 0) {
        // Nothing to search: done at once.
        completeLater();
        return;
    }
    // Drops a connection left from an earlier run; with two of them each report would be handled
    // twice.
    stopFollowing();
    // Connected before the start, so that the first report is not missed.
    m_progress = connect(&m_discovery, &DiscoveredKinetPowerSupplies::progress, this,
                         &DiscoverKinetOutputsPage::onProgress);
    m_discovery.start(interfaces);
}

void DiscoverKinetOutputsPage::onProgress(int current, int total)
{
    m_progressValue = current;
    // A step beyond the total worked out in run() is shown as that total, so the bar cannot
    // overrun.
    setProgress(std::min(current, m_total), m_total);
    QString text = tr("Starting discovery...");
    if (current > 0) {
        const int found = m_discovery.rowCount();
        text = found == 0 ? tr("No KiNET power supplies discovered")
                          : tr("%n KiNET power supplies discovered.", nullptr, found);
    }
    setText(text, interfaceText());
    if (current == total) {
        // Unfollowed before completing, so later reports cannot complete the page twice.
        stopFollowing();
        completeLater();
    }
}

QString DiscoverKinetOutputsPage::interfaceText() const
{
    // Negative means there is no interface to name. It is tested before the cast, which would turn
    // -1 into 4294967295.
    const std::int64_t index = m_discovery.currentInterface();
    if (index < 0)
        return {};
    std::string name;
    Network::getInterfaceName(std::uint32_t(index), name);
    return name.empty() ? tr("Discovering on unknown interface")
                        : tr("Discovering on interface: %1").arg(QString::fromStdString(name));
}

void DiscoverKinetOutputsPage::completeLater()
{
    // After the report being handled; a page left meanwhile completes nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isCancelled())
                emit complete();
        },
        Qt::QueuedConnection);
}

void DiscoverKinetOutputsPage::stopFollowing()
{
    if (m_progress)
        disconnect(m_progress);
    m_progress = {};
}
