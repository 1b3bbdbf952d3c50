#include "helpers/security_initialisation_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_controller.h"
#include "node_network/node_credentials.h"
#include "node_network/node_watcher.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"
#include "widgets/password_edit_widget.h"
#include "widgets/username_edit_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

SecurityInitialisationPage::SecurityInitialisationPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper),
      m_watcher(watcher),
      m_nameValidator(std::make_shared<UsernameEditValidator>(&watcher)),
      m_passwordValidator(std::make_shared<PasswordEditValidator>()),
      m_header(new VeskoHeaderLabel(this)),
      m_question(new QLabel(this)),
      m_switch(new SwitchControl(this)),
      m_username(new UsernameEditWidget(m_nameValidator, this)),
      m_password(new PasswordEditWidget(m_passwordValidator, this)),
      m_message(new QLabel(this))
{
    m_question->setWordWrap(true);
    m_message->setWordWrap(true);
    m_message->hide();
    m_switch->setCheckable(true);
    m_switch->setObjectName(QStringLiteral("securitySwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_question);
    layout->addWidget(m_switch);
    layout->addWidget(m_username);
    layout->addWidget(m_password);
    layout->addWidget(m_message);
    layout->addStretch(1);
    QWidget::setTabOrder(m_switch, m_username);
    QWidget::setTabOrder(m_username, m_password);
    connect(m_switch, &SwitchControl::toggled, this, &SecurityInitialisationPage::setSecurityOn);
    connect(m_nameValidator.get(), &UsernameEditValidator::flagsChanged, this, &HelperPage::validityChanged);
    connect(m_passwordValidator.get(), &PasswordEditValidator::flagsChanged, this, &HelperPage::validityChanged);
    connect(&m_watcher, &NodeWatcher::nodeKeyChanged, this, &SecurityInitialisationPage::updateNodeTexts);
    setFocusProxy(m_switch);
    onActivated();
    retranslate();
}

SecurityInitialisationPage::~SecurityInitialisationPage() = default;

void SecurityInitialisationPage::retranslate()
{
    updateNodeTexts();
    m_header->setSubtitle(tr("The security settings need to be initialised before it can be used."));
    setFinishButtonText(tr("Commit"));
}

void SecurityInitialisationPage::updateNodeTexts()
{
    const QString name = m_watcher.displayName();
    m_header->setTitle(tr("%1 is uninitialised.").arg(name));
    m_question->setText(tr("Do you want to enable security on %1?").arg(name));
}

void SecurityInitialisationPage::onActivated()
{
    // Every visit starts with security on and nothing typed: a controller
    // left without security is a choice, never a default.
    {
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(true);
    }
    forgetEntries();
    m_securityOn = true;
    m_username->show();
    m_password->show();
    m_confirmedWithoutSecurity = false;
    m_committed = false;
    m_lastResult = 0;
    m_message->hide();
    emit validityChanged();
}

void SecurityInitialisationPage::forgetEntries()
{
    m_nameValidator->setUsername(QString());
    m_passwordValidator->clear();
    {
        const QSignalBlocker blocker(m_username->nameEdit());
        m_username->nameEdit()->clear();
    }
    m_username->showValidatorText();
    m_password->clear();
}

void SecurityInitialisationPage::setSecurityOn(bool on)
{
    m_securityOn = on;
    m_confirmedWithoutSecurity = false;
    m_message->hide();
    m_username->setVisible(on);
    m_password->setVisible(on);
    if (on)
        m_username->nameEdit()->setFocus(Qt::OtherFocusReason);
    else
        forgetEntries();
    emit validityChanged();
}

bool SecurityInitialisationPage::isComplete() const
{
    if (m_committing)
        return false;
    // Accepted by the controller: the typed entries are gone by then, and the
    // page must still let the helper move on to the wait.
    if (m_committed || !m_securityOn)
        return true;
    const auto name = m_nameValidator->flags();
    const auto password = m_passwordValidator->flags();
    const bool nameOk = name.testFlag(UsernameEditValidator::NotEmpty)
                        && !(name.testFlag(UsernameEditValidator::Validated) && !m_nameValidator->isValid());
    const bool passwordOk = password.testFlag(PasswordEditValidator::NotEmpty)
                            && !(password.testFlag(PasswordEditValidator::Validated) && !m_passwordValidator->isValid());
    return nameOk && passwordOk;
}

void SecurityInitialisationPage::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

bool SecurityInitialisationPage::checkEntries()
{
    if (!m_securityOn) {
        if (m_confirmedWithoutSecurity)
            return true;
        // The first Commit without security only warns; the second goes on.
        m_confirmedWithoutSecurity = true;
        showMessage(tr("Without security anyone on the network can control %1. Press Commit again to continue "
                       "without security.")
                        .arg(m_watcher.displayName()));
        return false;
    }
    m_nameValidator->validate();
    m_passwordValidator->validate();
    if (m_nameValidator->isValid() && m_passwordValidator->isValid())
        return true;
    if (!m_nameValidator->isValid()) {
        m_username->nameEdit()->selectAll();
        m_username->nameEdit()->setFocus(Qt::OtherFocusReason);
    } else {
        m_password->focusFirstInvalid();
    }
    return false;
}

bool SecurityInitialisationPage::canLeave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Forward && reason != HelperLeaveReason::Finish)
        return !m_committing || reason != HelperLeaveReason::Home;
    if (m_committed)
        return true;
    if (m_committing || !checkEntries())
        return false;
    commit(reason);
    return false;
}

void SecurityInitialisationPage::commit(HelperLeaveReason reason)
{
    // A controller initialised meanwhile (by someone else) is not ours to set.
    if (m_watcher.hasProject()) {
        showMessage(tr("%1 has been initialised meanwhile.").arg(m_watcher.displayName()));
        return;
    }
    const QString name = m_securityOn ? m_nameValidator->text() : QString();
    const QString password = m_securityOn ? m_passwordValidator->password() : QString();
    m_committing = true;
    showMessage({});
    emit validityChanged();
    m_watcher.controller().initialiseSecurityAsync(m_watcher.nodeKey(), name, password, this, [this, reason](int result) {
        m_committing = false;
        m_lastResult = result;
        emit validityChanged();
        if (result != 0) {
            showMessage(tr("%1 did not accept the security settings.").arg(m_watcher.displayName()));
            return;
        }
        m_committed = true;
        // Nothing typed outlives the request.
        forgetEntries();
        emit committed();
        goOnAfterCommit(reason);
    });
}
