#include "helpers/helper_login_widget.h"

#include "widgets/password_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

HelperLoginWidget::HelperLoginWidget(QWidget* parent)
    : TranslatableWidget(parent),
      m_usernameLabel(new QLabel(this)),
      m_username(new QLineEdit(this)),
      m_passwordLabel(new QLabel(this)),
      m_password(new PasswordWidget(this)),
      m_message(new QLabel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_usernameLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_username, 0, 1);
    layout->addWidget(m_passwordLabel, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_password, 1, 1);
    layout->addWidget(m_message, 2, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    m_usernameLabel->setBuddy(m_username);
    m_passwordLabel->setBuddy(m_password->lineEdit());
    m_username->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_message->setWordWrap(true);
    m_message->hide();
    setFocusProxy(m_username);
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

void HelperLoginWidget::clear()
{
    m_username->clear();
    m_password->lineEdit()->clear();
}

void HelperLoginWidget::focusUsername()
{
    m_username->setFocus();
    m_username->selectAll();
}

void HelperLoginWidget::focusPassword()
{
    m_password->lineEdit()->setFocus();
    m_password->lineEdit()->selectAll();
}
