#pragma once

// The login step of every helper that talks to a controller with security
// enabled: a user name and a password, the login carried out through the
// node table when the user goes on, and the outcome in words. The login runs
// without blocking the interface: Next, Finish or Return start it and the
// page goes on (or emits authenticated) when the controller has answered;
// a controller that never answers ends in "The login attempt timed out".
// The password stays only in its field and is cleared whenever the page is
// shown again.

#include "helpers/helper_page.h"
#include "node_network/node_answer_timeouts.h"
#include "node_network/node_watcher.h"

#include <QString>
#include <QTimer>

class HelperLoginWidget;
class NodeController;
class VeskoHeaderLabel;
class QLabel;

class NodeLoginPage : public HelperPage
{
    Q_OBJECT

public:
    // Long enough for a unit that names itself at the latest it may, and
    // for the log-in's own answer after that.
    static constexpr int KeptLoginWaitMs =
        NodeAnswerTimeouts::StandardIdentityMs + 2 * NodeAnswerTimeouts::StandardLoginMs;

    NodeLoginPage(HelperWidget& helper, NodeController& nodes);

    void retranslate() override;
    bool isComplete() const override;
    bool handlesNext() const override { return isComplete(); }
    void next() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    void setSubtitle(const QString& text);
    // The message shown for a login result.
    static QString resultMessage(int result);

    // The node to log in to; the helper sets its key.
    NodeWatcher watcher;

    int result() const { return m_result; }
    bool isLoggingIn() const { return m_loggingIn; }
    HelperLoginWidget* loginWidget() const { return m_login; }
    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void authenticated();

private:
    void sayWhatIsMissing();
    enum class Then
    {
        Stay,
        GoOn,
        Finish
    };
    // Starts the login; false when one is already under way.
    void attemptLogin(Then then);
    void onLoginResult(int result, Then then);
    void goOn();
    void refreshNodeTexts();
    bool canLogIn() const;
    // While the log-in kept from before is on its way the page says so
    // instead of asking; its fields come back if it is refused, the session
    // ends, or no answer came within KeptLoginWaitMs.
    bool awaitsKeptLogin() const;
    void showKeptLoginWait();

    NodeController& m_nodes;
    VeskoHeaderLabel* m_header;
    HelperLoginWidget* m_login;
    int m_result = 4;
    bool m_loggingIn = false;
    // The message shown asks for a user name or password not typed yet.
    bool m_askedForMissing = false;
    // Connected again after a log-in its loss cut short: said until typed.
    bool m_backAfterLoss = false;
    QLabel* m_keptLogin;
    QTimer m_keptLoginWait;
    bool m_keptLoginGivenUp = false;
};
