#pragma once

// The first account of an uninitialised controller: whether security is
// wanted and, if so, the administrator's name and password, sent when the
// page is left forwards or finished ("Commit"). Security is on by default;
// committing without it must be confirmed by a second Commit, since the
// controller is then open to anyone on its network. The request is answered
// later; the page goes on by itself once the controller took it.

#include "helpers/helper_page.h"

#include <memory>

class NodeWatcher;
class PasswordEditValidator;
class PasswordEditWidget;
class QLabel;
class SwitchControl;
class UsernameEditValidator;
class UsernameEditWidget;
class VeskoHeaderLabel;

class SecurityInitialisationPage : public HelperPage
{
    Q_OBJECT

public:
    SecurityInitialisationPage(HelperWidget& helper, NodeWatcher& watcher);
    ~SecurityInitialisationPage() override;

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    bool isSecurityOn() const { return m_securityOn; }
    bool isCommitting() const { return m_committing; }
    // The controller's refusal code of the last commit; 0 when none failed.
    int lastResult() const { return m_lastResult; }
    SwitchControl* securitySwitch() const { return m_switch; }
    UsernameEditWidget* usernameEdit() const { return m_username; }
    PasswordEditWidget* passwordEdit() const { return m_password; }
    QLabel* messageLabel() const { return m_message; }
    VeskoHeaderLabel* header() const { return m_header; }

signals:
    void committed();

private:
    void setSecurityOn(bool on);
    void forgetEntries();
    void updateNodeTexts();
    void showMessage(const QString& text);
    bool checkEntries();
    void commit(HelperLeaveReason reason);

    NodeWatcher& m_watcher;
    std::shared_ptr<UsernameEditValidator> m_nameValidator;
    std::shared_ptr<PasswordEditValidator> m_passwordValidator;
    VeskoHeaderLabel* m_header;
    QLabel* m_question;
    SwitchControl* m_switch;
    UsernameEditWidget* m_username;
    PasswordEditWidget* m_password;
    QLabel* m_message;
    bool m_securityOn = true;
    bool m_confirmedWithoutSecurity = false;
    bool m_committing = false;
    bool m_committed = false;
    int m_lastResult = 0;
};
