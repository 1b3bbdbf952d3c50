/*
 * Lays out the login fields and turns their edits and the Return key into the form's own signals.
 * It checks no credentials: the owner reads the name and password, and reports back through
 * setMessage().
 */
#include "helpers/helper_login_widget.h"

#include "helpers/helper_page.h"
#include "widgets/password_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HelperLoginWidget::HelperLoginWidget(QWidget* parent)
    : TranslatableWidget(parent),
      m_usernameLabel(new QLabel(this)),
      m_username(new QLineEdit(this)),
      m_passwordLabel(new QLabel(this)),
      m_password(new PasswordWidget(this)),
      m_message(new QLabel(this))
{
    // Name, then password, then the message under them, each row 10 pixels apart.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_usernameLabel);
    layout->addWidget(m_username);
    layout->addSpacerItem(HelperPage::createSpacer());
    layout->addWidget(m_passwordLabel);
    layout->addWidget(m_password);
    layout->addSpacerItem(HelperPage::createSpacer());
    layout->addWidget(m_message);
    // Takes the spare height, keeping the rows together at the top.
    layout->addStretch(1);
    // Tab order and label buddy both use the line edit inside the password widget, the part that
    // takes the typing.
    setTabOrder(m_username, m_password->lineEdit());
    m_usernameLabel->setBuddy(m_username);
    m_passwordLabel->setBuddy(m_password->lineEdit());
    // Keeps input methods from completing or capitalising a name that must be entered exactly.
    m_username->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_message->setWordWrap(true);
    m_message->hide();
    // Focus given to the form as a whole lands in the name field.
    setFocusProxy(m_username);
    // Follows textChanged, so setUsername() and clear() also emit when they change the text.
    connect(m_username, &QLineEdit::textChanged, this, &HelperLoginWidget::usernameChanged);
    connect(m_password, &PasswordWidget::textChanged, this, &HelperLoginWidget::passwordChanged);
    connect(m_password, &PasswordWidget::returnPressed, this, &HelperLoginWidget::activated);
    retranslate();
}

void HelperLoginWidget::retranslate()
{
    m_usernameLabel->setText(tr("Username"));
    m_passwordLabel->setText(tr("Password"));
}

QString HelperLoginWidget::username() const
{
    return m_username->text();
}

void HelperLoginWidget::setUsername(const QString& name)
{
    m_username->setText(name);
}

QString HelperLoginWidget::password() const
{
    return m_password->text();
}

QString HelperLoginWidget::message() const
{
    return m_message->text();
}

void HelperLoginWidget::setMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

// Leaves the message as it is, so an error can stay visible over emptied fields.
void HelperLoginWidget::clear()
{
    m_username->clear();
    m_password->lineEdit()->clear();
}

void HelperLoginWidget::focusUsername()
{
    // With the old text selected, typing replaces it.
    m_username->selectAll();
    m_username->setFocus(Qt::OtherFocusReason);
}

void HelperLoginWidget::focusPassword()
{
    m_password->lineEdit()->selectAll();
    m_password->lineEdit()->setFocus(Qt::OtherFocusReason);
}
