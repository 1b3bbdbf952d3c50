#pragma once

// Logs the Remote Site connection in: the user's e-mail address and password
// first, then, for an account with two-factor authentication, the six-digit
// one-time password. Answers that arrive for an earlier attempt, or after
// the page was left, change nothing. The password is never stored; only the
// user name of a login the service accepted is remembered.

#include "helpers/helper_page.h"

#include <QString>

class CloudConnectionConfigurator;
class CloudTwoFactorAuthenticationWidget;
class HelperLoginWidget;
class QStackedWidget;
class VersionedSettings;
class VeskoHeaderLabel;

class CloudLoginPage : public HelperPage
{
    Q_OBJECT

public:
    enum LoginState { Idle = 0, EnteringCredentials = 1, LoggingIn = 2, EnteringCode = 3, CheckingCode = 4, LoggedIn = 5 };
    static constexpr const char* LastUsernameKey = "Cloud/LastUsername";

    // The accepted user name is remembered in settings.
    CloudLoginPage(HelperWidget& helper, CloudConnectionConfigurator& configurator, VersionedSettings& settings);
    ~CloudLoginPage() override;

    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;

    // The page's action for Next, Finish and Return.
    void submit();

    LoginState loginState() const { return m_state; }
    VeskoHeaderLabel* header() const { return m_header; }
    HelperLoginWidget* loginForm() const { return m_login; }
    CloudTwoFactorAuthenticationWidget* codeForm() const { return m_code; }
    QStackedWidget* views() const { return m_views; }

signals:
    void activated();

private:
    void logIn();
    void checkCode();
    void onLoginAnswered(int answer, const QString& message, unsigned attempt);
    void onCodeAnswered(bool accepted, const QString& message, unsigned attempt);
    void storeUsername();
    void updateHeader();
    void setState(LoginState state);

    CloudConnectionConfigurator& m_configurator;
    VersionedSettings& m_settings;
    VeskoHeaderLabel* m_header;
    HelperLoginWidget* m_login;
    CloudTwoFactorAuthenticationWidget* m_code;
    QStackedWidget* m_views;
    LoginState m_state = Idle;
    // Counts requests so that an answer to an older one is recognised.
    unsigned m_attempt = 0;
};
