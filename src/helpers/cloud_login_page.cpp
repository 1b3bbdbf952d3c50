/*
 * Runs the log-in as a small state machine over two stacked views, a credentials form and a code
 * form. submit() reads the state and sends either the credentials or the code; the answer handlers
 * then move the state on, and setState() refreshes the header and announces validity so that
 * listeners can ask isComplete() again. A request takes a copy of m_attempt when it starts, and
 * its answer counts only while that number and the waiting state both still match. onActivated()
 * puts the page back to the credentials step, so it has to run on each visit.
 */
#include "helpers/cloud_login_page.h"

#include "cloud/cloud_connection.h"
#include "cloud/cloud_login_state.h"
#include "helpers/cloud_connection_configurator.h"
#include "helpers/cloud_two_factor_authentication_widget.h"
#include "helpers/helper_login_widget.h"
#include "helpers/helper_widget.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/vesko_header_label.h"
#include "widgets/password_widget.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

CloudLoginPage::CloudLoginPage(HelperWidget& helper, CloudConnectionConfigurator& configurator,
                               VersionedSettings& settings)
    : HelperPage(helper),
      m_configurator(configurator),
      m_settings(settings),
      m_header(new VeskoHeaderLabel(this)),
      m_login(new HelperLoginWidget(this)),
      m_code(new CloudTwoFactorAuthenticationWidget(this)),
      m_views(new QStackedWidget(this))
{
    m_header->setHideWhenEmpty(VeskoHeaderLabel::HideEmptyTitle | VeskoHeaderLabel::HideEmptySubtitle, true);
    m_views->addWidget(m_login);
    m_views->addWidget(m_code);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_views, 1);
    setFocusProxy(m_login);
    // The forms' activated signals are only passed on: nothing in this class calls submit(), so
    // the receiver of activated() has to.
    connect(m_login, &HelperLoginWidget::activated, this, &CloudLoginPage::activated);
    connect(m_code, &CloudTwoFactorAuthenticationWidget::activated, this, &CloudLoginPage::activated);
    // In the code step completeness depends on the number of digits, so each edit of the code has
    // to be announced.
    connect(m_code, &CloudTwoFactorAuthenticationWidget::pinChanged, this, &HelperPage::validityChanged);
    retranslate();
}

CloudLoginPage::~CloudLoginPage() = default;

void CloudLoginPage::onActivated()
{
    setButtonMask(HelperNavigationMask::fromInt(m_configurator.loginPageButtons()));
    m_login->clear();
    m_login->setMessage(QString());
    m_code->clear();
    // clear() leaves an old error standing, because the code form drops errors only for non-empty
    // text, so the error is removed separately.
    m_code->setError(QString());
    m_login->setUsername(m_settings.value(QString::fromLatin1(LastUsernameKey)).toString());
    // Counting from 0, the first visit makes this 1 and logIn() makes it 2; if the page is then
    // left, canLeave() makes it 3 and the answer carrying 2 is dropped.
    ++m_attempt;
    m_views->setCurrentWidget(m_login);
    setState(EnteringCredentials);
    if (m_login->username().isEmpty())
        m_login->focusUsername();
    else
        m_login->focusPassword();
}

// False in Idle and while a request runs (LoggingIn, CheckingCode). The credentials step counts as
// complete even with empty fields, since they are not looked at here.
bool CloudLoginPage::isComplete() const
{
    switch (m_state) {
    case EnteringCredentials:
    case LoggedIn: return true;
    case EnteringCode: return m_code->code().size() == 6;
    default: return false;
    }
}

bool CloudLoginPage::canLeave(HelperLeaveReason)
{
    // An answer still on its way belongs to a visit that is over.
    ++m_attempt;
    // Set directly instead of through setState(), so a page on its way out emits no
    // validityChanged; the next onActivated() brings the header up to date.
    m_state = Idle;
    return true;
}

void CloudLoginPage::retranslate()
{
    updateHeader();
    setNextButtonText(tr("Login"));
    setFinishButtonText(tr("Login"));
}

void CloudLoginPage::submit()
{
    if (m_state == EnteringCode) {
        // Tested here as well as in the code form, because submit() is public and can be reached
        // without Return in the field: with 12345 typed, nothing is sent.
        if (isComplete())
            checkCode();
    } else if (m_state == EnteringCredentials) {
        logIn();
    } else {
        // A Next after the login only resets the page; the flow moves on by
        // itself once the connection is logged in.
        setState(Idle);
    }
}

void CloudLoginPage::logIn()
{
    // Without a connection nothing is sent and the state stays EnteringCredentials, so the page
    // remains usable.
    const auto& connection = m_configurator.currentConnection();
    if (!connection)
        return;
    setState(LoggingIn);
    const unsigned attempt = ++m_attempt;
    connection->login(m_login->username(), m_login->password())
        ->then(this, [this, attempt](Cloud::LoginState answer, const QString& message) {
            onLoginAnswered(static_cast<int>(answer), message, attempt);
        });
}

// Inside this class the bare name LoginState means the page's own enum; the service's answer
// travels as an int and is cast back to Cloud::LoginState.
void CloudLoginPage::onLoginAnswered(int answer, const QString& message, unsigned attempt)
{
    if (attempt != m_attempt || m_state != LoggingIn)
        return;
    switch (static_cast<Cloud::LoginState>(answer)) {
    case Cloud::LoginState::TwoFactorSetupRequired:
        m_login->setMessage(tr("This account requires two factor authentication. Please set this up on the Remote Site "
                               "then try to login again."));
        setState(Idle);
        return;
    case Cloud::LoginState::TwoFactorRequired:
        m_login->setMessage(QString());
        // The name is remembered at this point already, before the one-time code has been checked.
        storeUsername();
        m_code->clear();
        m_code->setError(QString());
        m_views->setCurrentWidget(m_code);
        // Assigned by hand so that the validityChanged below goes out when the code view is
        // current and focused.
        m_state = EnteringCode;
        updateHeader();
        m_code->codeEdit()->setFocus(Qt::OtherFocusReason);
        emit validityChanged();
        return;
    case Cloud::LoginState::LoggedIn:
        m_login->setMessage(QString());
        storeUsername();
        setState(LoggedIn);
        return;
    // The remaining answers count as a refusal: the password is selected so that typing replaces
    // it, and the state goes back to the one in which submit() sends credentials.
    default:
        m_login->setMessage(message);
        m_login->passwordField()->lineEdit()->selectAll();
        m_login->focusPassword();
        setState(EnteringCredentials);
        return;
    }
}

void CloudLoginPage::checkCode()
{
    const auto& connection = m_configurator.currentConnection();
    if (!connection)
        return;
    setState(CheckingCode);
    const unsigned attempt = ++m_attempt;
    connection->twoFactorAuth(m_code->code())->then(this, [this, attempt](bool accepted, const QString& message) {
        onCodeAnswered(accepted, message, attempt);
    });
}

void CloudLoginPage::onCodeAnswered(bool accepted, const QString& message, unsigned attempt)
{
    if (attempt != m_attempt || m_state != CheckingCode)
        return;
    if (!accepted) {
        // This text survives the clear() that follows, because onCodeChanged() leaves the error
        // alone when the field becomes empty.
        m_code->setError(message);
        m_code->codeEdit()->clear();
        m_code->codeEdit()->setFocus(Qt::OtherFocusReason);
        setState(EnteringCode);
        return;
    }
    m_code->setError(QString());
    setState(LoggedIn);
}

void CloudLoginPage::storeUsername()
{
    m_settings.setValue(QString::fromLatin1(LastUsernameKey), m_login->username());
}

void CloudLoginPage::updateHeader()
{
    const QString portal = m_configurator.portalName();
    m_header->setTitle(tr("Login to %1").arg(portal));
    m_header->setSubtitle(m_state == EnteringCode || m_state == CheckingCode
                              ? tr("%1 requires two-factor authentication.").arg(portal)
                              : QString());
}

void CloudLoginPage::setState(LoginState state)
{
    // The state changes before the signal goes out, because a receiver that calls isComplete()
    // must see the new one.
    m_state = state;
    updateHeader();
    emit validityChanged();
}
