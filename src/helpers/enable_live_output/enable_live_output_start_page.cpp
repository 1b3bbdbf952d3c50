/*
 * Turns the watched controller's state into one line of text, a completeness flag and an upload
 * button. Each watcher change, new text or new upload action runs updateStatus(), which rebuilds
 * all the visible parts from the current state, so nothing shown is carried over from an earlier
 * one. A click on the button rejects the helper and queues the program's upload action.
 */
#include "helpers/enable_live_output/enable_live_output_start_page.h"

#include "archive/access.h"
#include "helpers/unassigned_controller_text.h"
#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QAction>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

EnableLiveOutputStartPage::EnableLiveOutputStartPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this)), m_upload(new QPushButton(this))
{
    m_header->setObjectName(QStringLiteral("enableOutputStatus"));
    m_upload->setObjectName(QStringLiteral("enableOutputUpload"));
    m_upload->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    // Left alignment keeps the button at its own width instead of stretching it across the page.
    layout->addWidget(m_upload, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(m_upload, &QPushButton::clicked, this, &EnableLiveOutputStartPage::startUpload);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        // The header is refreshed before the signal goes out, so whoever reacts to the new
        // validity finds the matching text on the page.
        updateStatus();
        emit validityChanged();
    });
}

// The action name fills the second placeholder of the upload hints: with "Live Output" the line
// ends in "then click Live Output again."
void EnableLiveOutputStartPage::setTexts(const QString& unavailableTitle, const QString& cloudSubtitle,
                                         const QString& actionName)
{
    m_unavailableTitle = unavailableTitle;
    m_actionName = actionName;
    m_cloudSubtitle = cloudSubtitle;
    updateStatus();
}

void EnableLiveOutputStartPage::setUploadAction(QAction* upload)
{
    m_uploadAction = upload;
    updateStatus();
}

void EnableLiveOutputStartPage::startUpload()
{
    // Held in a local so that the queued call after reject() reads no member of the page, whatever
    // closing the helper does to it.
    QAction* upload = m_uploadAction;
    // The button does not mirror the action's enabled state, so a click while the action is
    // disabled ends here and the helper stays open.
    if (!upload || !upload->isEnabled())
        return;
    if (HelperWidget* owner = HelperWidget::ofPage(*this))
        owner->reject();
    // Once this helper's own loop has ended: the upload opens its helper on
    // the window, not over this one.
    QMetaObject::invokeMethod(upload, &QAction::trigger, Qt::QueuedConnection);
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

// The first obstacle found is the one reported, and the order matters: each later check relies on
// the earlier ones having passed. A controller that is offline and was last seen with other
// firmware gets the offline text, not the firmware one.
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
    const bool offered = m_uploadAction != nullptr;
    // Tested before the projects are compared: a controller that still reports a project id but
    // has the running bit cleared counts as running none, even if the id is this project's.
    if (running.isNull() || !(m_watcher.nodeInfo().statusWord & NodeInfo::ProjectRunningBit))
        return offered ? tr("%1 is not running a project. Upload this project to it, then click %2 again.")
                             .arg(name, m_actionName)
                       : tr("%1 is not running a project. Try uploading this project.").arg(name);
    if (m_watcher.isRunningProject(Archive::getDatabaseUniqueId()))
        return {};
    // Both values go into one arg() call, which replaces them in a single pass, so a controller
    // name that itself contains "%2" stays as it is.
    return offered ? tr("%1 is running a different project. Upload this project to it, then click %2 again.")
                         .arg(name, m_actionName)
                   : tr("%1 is running a different project. Try uploading this project.").arg(name);
}

// Repeats the checks reason() makes ahead of the project ones, so the upload is not offered while
// something else, such as the wrong network, stands in the way. A new check there belongs here and
// in isComplete() too.
bool EnableLiveOutputStartPage::lacksThisProject() const
{
    return !m_watcher.nodeKey().getSerialNumber().isEmpty() && m_watcher.isOnline() && m_watcher.isDirectlyConnected()
           && !m_watcher.awaitsIdentity() && m_watcher.hasProject() && m_watcher.insideSubnet()
           && m_watcher.firmwareOk() && !m_watcher.isRunningProject(Archive::getDatabaseUniqueId());
}

void EnableLiveOutputStartPage::updateStatus()
{
    m_header->setTitle(isComplete() ? QString() : m_unavailableTitle);
    m_header->setSubtitle(reason());
    if (m_uploadAction)
        m_upload->setText(m_uploadAction->text());
    // Needs both an action to run and a controller whose one obstacle is the project.
    m_upload->setVisible(m_uploadAction && lacksThisProject());
}
