/*
 * Moves the user between the start page, the log and the login as the state of one controller
 * changes. Every node change reported by the model's watcher runs through followController(),
 * which switches pages or stops and restarts the stream on the log page. A clear passes through a
 * question and, without a login, through the login page before it reaches the model.
 */
#include "helpers/controller_log_viewer/controller_log_viewer_helper.h"

#include "helpers/controller_log_viewer/controller_log_viewer_page.h"
#include "helpers/controller_log_viewer/controller_log_viewer_start_page.h"
#include "helpers/node_login_page.h"

#include <QAction>

ControllerLogViewerHelper::ControllerLogViewerHelper(NodeController& nodes, const QString& serialNumber,
                                                     QWidget* parent)
    : HelperWidget(parent), m_model(nodes, serialNumber)
{
    setObjectName(QStringLiteral("controllerLogViewerHelper"));
    // The pages come first: followController() compares the current page with them, and
    // retranslate() writes to m_login.
    createPages();
    connect(&m_model.watcher(), &NodeWatcher::nodeChanged, this, &ControllerLogViewerHelper::followController);
    connect(m_model.clearAction(), &QAction::triggered, this, &ControllerLogViewerHelper::confirmClear);
    showFirstPage();
    retranslate();
}

ControllerLogViewerHelper::~ControllerLogViewerHelper()
{
    // The model and its document go before the pages that show them.
    m_log->detachDocument();
}

void ControllerLogViewerHelper::createPages()
{
    m_start = new ControllerLogViewerStartPage(*this, m_model.watcher());
    m_start->setButtonMask(HelperNavigation::Cancel);
    addPage(StartPage, m_start);

    m_log = new ControllerLogViewerPage(*this, m_model);
    m_log->setButtonMask(HelperNavigation::Finish);
    addPage(LogPage, m_log);

    m_login = new NodeLoginPage(*this, m_model.watcher().controller());
    m_login->setButtonMask(HelperNavigation::Back | HelperNavigation::Next);
    m_login->watcher.setNodeKey(m_model.watcher().nodeKey());
    connect(m_login, &NodeLoginPage::authenticated, this, &ControllerLogViewerHelper::onAuthenticated);
    addPage(LoginPage, m_login);
}

bool ControllerLogViewerHelper::start()
{
    const NodeWatcher& watcher = m_model.watcher();
    // The connection is not asked for here: followController() deals with a missing one at the
    // next node change.
    if (watcher.firmwareOk() && watcher.insideSubnet())
        goToPages({StartPage, LogPage});
    return true;
}

void ControllerLogViewerHelper::followController()
{
    const NodeWatcher& watcher = m_model.watcher();
    const bool ready = watcher.isConnected();
    HelperPage* current = getCurrentPage();
    if (current == m_start) {
        if (ready)
            goToPage(LogPage);
    } else if (current == m_log && (ready || mayWaitOnLog())) {
        // A cut keeps the lines shown on the page, with the wait said, and
        // the log followed again once the controller is back.
        if (ready == m_log->isWaiting()) {
            // Reached only when the wait has to flip: ready while waiting (true == true) restarts
            // the log, not ready while not waiting (false == false) stops it. Further changes in
            // the same state do nothing, so the log is not started or stopped twice.
            m_log->setWaiting(!ready);
            m_model.start(ready);
        }
    } else if (current && !ready) {
        // Taken from the login page on a lost connection, and from the log page when
        // mayWaitOnLog() says no.
        goBackToPage(StartPage);
    }
}

bool ControllerLogViewerHelper::mayWaitOnLog() const
{
    // Gone from the network: it may come back. Back, but as a controller
    // whose log cannot be viewed: the start page says why.
    const NodeWatcher& watcher = m_model.watcher();
    // The start page's isComplete() also asks for isInitialised(); left out here, so a controller
    // that is back but not yet initialised keeps the page waiting.
    return !watcher.isOnline() || (watcher.isDirectlyConnected() && watcher.firmwareOk() && watcher.insideSubnet());
}

void ControllerLogViewerHelper::confirmClear()
{
    const QVariant answer =
        showMessage(tr("Are you sure you want to clear the log on %1?").arg(m_model.watcher().displayName()),
                    tr("This action cannot be undone."),
                    {HelperChoice{tr("Clear log"), QString(), HelperChoiceKind::Destructive, true},
                     HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false}});
    if (!answer.isValid() || !answer.toBool())
        return;
    if (m_model.watcher().isLoggedIn())
        m_model.clear();
    else
        goToPage(LoginPage);
}

void ControllerLogViewerHelper::onAuthenticated()
{
    // Clearing first drops the stop remembered when the log page was left, so the stream followed
    // next is not compared with the deleted lines and no gap is marked.
    m_model.clear();
    goBackToPage(LogPage);
}

void ControllerLogViewerHelper::retranslate()
{
    setTitle(tr("Log Viewer"));
    m_model.retranslate();
    m_login->setSubtitle(tr("You must log in to clear the log."));
    HelperWidget::retranslate();
}

void ControllerLogViewerHelper::styleChanged()
{
    m_model.updateIcons();
}
