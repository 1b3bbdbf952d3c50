#include "helpers/node_login_page.h"

#include "helpers/helper_login_widget.h"
#include "helpers/helper_widget.h"
#include "node_network/node_controller.h"
#include "widgets/password_widget.h"
#include "style/vesko_header_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

NodeLoginPage::NodeLoginPage(HelperWidget& helper, NodeController& nodes)
    : HelperPage(helper),
      watcher(nodes),
      m_nodes(nodes),
      m_header(new VeskoHeaderLabel(this)),
      m_login(new HelperLoginWidget(this)),
      m_keptLogin(new QLabel(this))
{
    m_header->setHideWhenEmpty(VeskoHeaderLabel::HideEmptyTitle | VeskoHeaderLabel::HideEmptySubtitle, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_login, 1);
    m_keptLogin->setObjectName(QStringLiteral("keptLoginLabel"));
    m_keptLogin->setWordWrap(true);
    m_keptLogin->hide();
    layout->addWidget(m_keptLogin, 1, Qt::AlignTop);
    m_keptLoginWait.setSingleShot(true);
    m_keptLoginWait.setInterval(KeptLoginWaitMs);
    connect(&m_keptLoginWait, &QTimer::timeout, this, [this] {
        m_keptLoginGivenUp = true;
        showKeptLoginWait();
    });
    // The kept log-in's answer, either way, ends the wait at once.
    connect(&nodes, &NodeController::automaticLoginRefused, this, [this] { showKeptLoginWait(); });
    connect(&nodes, &NodeController::nodeAuthenticated, this, [this] { showKeptLoginWait(); });
    setFocusProxy(m_login);
    flags |= HelperPageFlag::SkipOnBack;
    connect(m_login, &HelperLoginWidget::usernameChanged, this, &HelperPage::historyChanged);
    connect(m_login, &HelperLoginWidget::passwordChanged, this, &HelperPage::historyChanged);
    connect(m_login, &HelperLoginWidget::usernameChanged, this, &HelperPage::validityChanged);
    connect(m_login, &HelperLoginWidget::passwordChanged, this, &HelperPage::validityChanged);
    connect(m_login, &HelperLoginWidget::activated, this, [this] {
        if (canLogIn())
            attemptLogin(Then::GoOn);
        else
            sayWhatIsMissing();
    });
    // Return in the user name field logs nobody in, but says what is missing.
    connect(m_login->usernameField(), &QLineEdit::returnPressed, this, [this] {
        if (!canLogIn())
            sayWhatIsMissing();
    });
    // What was missing is typed: the words that asked for it go.
    const auto typed = [this] {
        if (m_backAfterLoss) {
            m_backAfterLoss = false;
            m_login->setMessage({});
        }
        if (m_askedForMissing) {
            m_askedForMissing = false;
            m_login->setMessage({});
        }
    };
    connect(m_login, &HelperLoginWidget::usernameChanged, this, typed);
    connect(m_login, &HelperLoginWidget::passwordChanged, this, typed);
    connect(&watcher, &NodeWatcher::nodeChanged, this, [this] {
        refreshNodeTexts();
        showKeptLoginWait();
        emit validityChanged();
        // Logged in meanwhile by a log-in kept from before (the session came
        // up after the page was shown): nothing is left to ask.
        if (isCurrentPage() && !m_loggingIn && watcher.isLoggedIn()) {
            emit authenticated();
            goOn();
        }
    });
    retranslate();
}

QString NodeLoginPage::resultMessage(int result)
{
    return NodeController::loginResultText(result);
}

void NodeLoginPage::retranslate()
{
    refreshNodeTexts();
    if (m_result != NodeController::LoginOk)
        m_login->setMessage(resultMessage(m_result));
    setNextButtonText(tr("Log In"));
}

void NodeLoginPage::refreshNodeTexts()
{
    const NodeKey& key = watcher.nodeKey();
    m_header->setTitle(key.getSerialNumber().isEmpty() ? QString()
                                                       : tr("Security is enabled on %1").arg(watcher.displayName()));
    // A log-in sent on a session that then broke, the unit still heard of
    // (its wait may end first, as the silence of a cut network takes longer
    // to tell): the connection was lost, not merely the answer late.
    if (!key.isNull() && m_result == NodeController::LoginNoAnswer && watcher.isOnline() && !watcher.isConnected()) {
        m_result = NodeController::LoginConnectionLost;
        m_login->setMessage(resultMessage(m_result));
    }
    // Connected again after a log-in the loss cut short: its words would
    // name a state that has ended; the page says it is back instead.
    if (!key.isNull() && !m_loggingIn && watcher.isConnected()
        && (m_result == NodeController::LoginConnectionLost || m_result == NodeController::LoginNoAnswer)) {
        m_result = NodeController::LoginOk;
        m_backAfterLoss = true;
    }
    // A log-in cut short keeps saying so while the controller is away.
    if (!key.isNull() && !watcher.isOnline() && m_result != NodeController::LoginConnectionLost)
        m_login->setMessage(watcher.offlineText());
    else if (m_backAfterLoss && !key.isNull())
        m_login->setMessage(tr("The connection to %1 is back: log in again.").arg(watcher.displayName()));
    // What a log-in still needs stays said through the unit's reports.
    else if ((m_result == NodeController::LoginOk || key.isNull()) && !m_askedForMissing)
        m_login->setMessage({});
    setNextButtonText(tr("Log in"));
}

void NodeLoginPage::setSubtitle(const QString& text)
{
    m_header->setSubtitle(text);
}

void NodeLoginPage::sayWhatIsMissing()
{
    // Return on a page that cannot log in yet says why, rather than nothing.
    if (m_loggingIn)
        return;
    QString missing;
    if (!watcher.nodeKey().isNull() && !watcher.isOnline())
        missing = watcher.offlineText();
    else if (m_login->username().isEmpty())
        missing = tr("Type the user name of one of %1's accounts to log in.").arg(watcher.displayName());
    else if (m_login->password().isEmpty())
        missing = tr("Type the password of the account %1: a log-in needs it.").arg(m_login->username());
    if (missing.isEmpty())
        return;
    m_login->setMessage(missing);
    m_askedForMissing = watcher.nodeKey().isNull() || watcher.isOnline();
    if (m_login->username().isEmpty())
        m_login->focusUsername();
    else
        m_login->focusPassword();
}

bool NodeLoginPage::canLogIn() const
{
    return watcher.isOnline() && !m_login->username().isEmpty() && !m_login->password().isEmpty();
}

bool NodeLoginPage::isComplete() const
{
    return canLogIn() && !m_loggingIn && !awaitsKeptLogin();
}

bool NodeLoginPage::awaitsKeptLogin() const
{
    return !m_keptLoginGivenUp && !m_loggingIn && watcher.isRememberedLoginUnderWay();
}

void NodeLoginPage::showKeptLoginWait()
{
    const bool waiting = isCurrentPage() && awaitsKeptLogin();
    if (waiting && !m_keptLoginWait.isActive())
        m_keptLoginWait.start();
    if (!waiting)
        m_keptLoginWait.stop();
    m_keptLogin->setText(tr("Logging in to %1 with the log-in given before...").arg(watcher.displayName()));
    // By hidden, not visible: the page may be built before its window shows.
    if (m_keptLogin->isHidden() != waiting && m_login->isHidden() == waiting)
        return;
    m_keptLogin->setVisible(waiting);
    m_login->setVisible(!waiting);
    if (!waiting && isCurrentPage()) {
        if (const QString refused = m_nodes.refusedAutomaticLogin(watcher.nodeKey()); !refused.isEmpty())
            m_login->setMessage(
                tr("%1 refused the log-in given before as \"%2\": log in again.").arg(watcher.displayName(), refused));
        m_login->setFocus();
    }
    emit validityChanged();
}

void NodeLoginPage::next()
{
    if (watcher.isLoggedIn()) {
        goOn();
        return;
    }
    attemptLogin(Then::GoOn);
}

void NodeLoginPage::goOn()
{
    HelperWidget* owner = HelperWidget::ofPage(*this);
    if (!owner || !isCurrentPage())
        return;
    if (nextHandler()) {
        nextHandler()();
        return;
    }
    if (const auto id = owner->pageId(this))
        owner->defaultNext(*id);
}

void NodeLoginPage::attemptLogin(Then then)
{
    if (m_loggingIn)
        return;
    m_loggingIn = true;
    m_backAfterLoss = false;
    emit validityChanged();
    m_nodes.loginAsync(watcher.nodeKey(), m_login->username(), m_login->password(), this,
                       [this, then](int result) { onLoginResult(result, then); });
}

void NodeLoginPage::onLoginResult(int result, Then then)
{
    m_loggingIn = false;
    // Unanswered on a session that broke meanwhile: the connection was lost.
    if (result == NodeController::LoginNoAnswer && !watcher.nodeKey().isNull() && watcher.isOnline()
        && !watcher.isConnected())
        result = NodeController::LoginConnectionLost;
    m_result = result;
    m_login->setMessage(resultMessage(result));
    // A node that went away meanwhile: say so rather than "timed out" (a
    // session broken in the middle says that itself).
    if (result != NodeController::LoginConnectionLost && !watcher.nodeKey().isNull() && !watcher.isOnline())
        m_login->setMessage(watcher.offlineText());
    if (result == NodeController::LoginFailed)
        m_login->focusPassword();
    else if (result == NodeController::LoginRefused)
        m_login->focusUsername();
    emit validityChanged();
    if (result != NodeController::LoginOk)
        return;
    emit authenticated();
    if (then == Then::GoOn)
        goOn();
    else if (then == Then::Finish)
        // Unless a listener of authenticated has closed the helper already.
        if (HelperWidget* owner = HelperWidget::ofPage(*this); owner && owner->isVisible() && isCurrentPage())
            owner->accept();
}

void NodeLoginPage::onActivated()
{
    m_login->clear();
    m_keptLoginGivenUp = false;
    showKeptLoginWait();
    m_login->setFocus();
}

bool NodeLoginPage::canLeave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish)
        return true;
    if (watcher.isLoggedIn())
        return true;
    // The answer arrives later: the helper finishes then.
    if (canLogIn())
        attemptLogin(Then::Finish);
    return false;
}
