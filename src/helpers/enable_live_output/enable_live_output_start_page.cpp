#include "helpers/enable_live_output/enable_live_output_start_page.h"

#include "archive/access.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

EnableLiveOutputStartPage::EnableLiveOutputStartPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this))
{
    m_header->setObjectName(QStringLiteral("enableOutputStatus"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        emit validityChanged();
    });
}

void EnableLiveOutputStartPage::setTexts(const QString& unavailableTitle, const QString& cloudSubtitle)
{
    m_unavailableTitle = unavailableTitle;
    m_cloudSubtitle = cloudSubtitle;
    updateStatus();
}

void EnableLiveOutputStartPage::retranslate()
{
    updateStatus();
}

bool EnableLiveOutputStartPage::isComplete() const
{
    return !m_watcher.nodeKey().isNull() && m_watcher.isDirectlyConnected() && !m_watcher.awaitsIdentity()
           && m_watcher.hasProject()
           && m_watcher.insideSubnet() && m_watcher.firmwareOk()
           && m_watcher.isRunningProject(Archive::getDatabaseUniqueId());
}

QString EnableLiveOutputStartPage::reason() const
{
    if (m_watcher.nodeKey().getSerialNumber().isEmpty()) {
        QString type = m_watcher.typeName();
        if (type.isEmpty())
            type = tr("controller");
        return ControllerHelperTexts::noControllerAssigned(type);
    }
    const QString name = m_watcher.displayName();
    if (!m_watcher.isOnline())
        return m_watcher.offlineText();
    if (!m_watcher.isDirectlyConnected())
        return m_cloudSubtitle;
    // Whatever it reported before may be another unit's: it is judged once
    // it has named itself, and the page goes on by itself then.
    if (m_watcher.awaitsIdentity())
        return tr("%1 answers at its address and has not said yet which controller it is: live output can start "
                  "once it has.")
            .arg(name);
    if (!m_watcher.hasProject())
        return tr("The security settings of %1 need to be initialised before it can be used.").arg(name);
    if (!m_watcher.insideSubnet())
        return tr("%1 is on the wrong network.").arg(name);
    if (!m_watcher.firmwareOk())
        return tr("%1 is running a different firmware version. Try reloading the firmware.").arg(name);
    const QUuid running = m_watcher.cachedStatus().projectUuid;
    if (running.isNull() || !(m_watcher.nodeInfo().statusWord & NodeInfo::ProjectRunningBit))
        return tr("%1 is not running a project. Try uploading this project.").arg(name);
    if (m_watcher.isRunningProject(Archive::getDatabaseUniqueId()))
        return {};
    return tr("%1 is running a different project. Try uploading this project.").arg(name);
}

void EnableLiveOutputStartPage::updateStatus()
{
    m_header->setTitle(isComplete() ? QString() : m_unavailableTitle);
    m_header->setSubtitle(reason());
}
