#include "node_network/node_credentials.h"

#include <QCoreApplication>

int checkNodeUserName(const QString& text)
{
    if (text.toUtf8().size() > 28)
        return 1;
    if (text.isEmpty())
        return 2;
    return 0;
}

QValidator::State UsernameEditValidator::validate(QString& input, int&) const
{
    switch (checkNodeUserName(input)) {
    case 0:
        return Acceptable;
    case 2:
        return Intermediate;
    default:
        return Invalid;
    }
}

QString PasswordEditValidator::DefaultDelegate::ruleText() const
{
    return QCoreApplication::translate("Tarnel", "The password must be at least 6 characters long.");
}

PasswordEditValidator::PasswordEditValidator(QObject* parent) : QValidator(parent) {}

PasswordEditValidator::~PasswordEditValidator()
{
    wipeDigest(m_digest);
}

QValidator::State PasswordEditValidator::validate(QString& input, int&) const
{
    return m_delegate->accepts(input) ? Acceptable : Intermediate;
}

void PasswordEditValidator::setPassword(const QString& password, const LoginConstants& constants)
{
    clear();
    if (password.isEmpty() || !m_delegate->accepts(password))
        return;
    m_digest = ::passwordDigest(constants, password);
    m_hasPassword = true;
}

void PasswordEditValidator::clear()
{
    wipeDigest(m_digest);
    m_hasPassword = false;
}
