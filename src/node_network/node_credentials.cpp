#include "node_network/node_credentials.h"

#include "node_network/node_watcher.h"

#include <QCoreApplication>

namespace {

// Overwrites the characters before letting the text go, so a typed password
// does not linger in freed memory.
void wipe(QString& text)
{
    text.detach();
    text.fill(QChar(0));
    text.clear();
}

} // namespace

int checkNodeUserName(const QString& text)
{
    if (text.toUtf8().size() > 28)
        return 1;
    if (text.isEmpty())
        return 2;
    return 0;
}

QString PasswordEditValidator::DefaultDelegate::requirements() const
{
    return QCoreApplication::translate("Tarnel", "The password must be at least 6 characters long.");
}

PasswordEditValidator::PasswordEditValidator(QObject* parent)
    : QObject(parent)
    , m_delegate(std::make_shared<DefaultDelegate>())
{
}

PasswordEditValidator::~PasswordEditValidator()
{
    wipe(m_password);
    wipe(m_confirmation);
}

void PasswordEditValidator::setPassword(const QString& password)
{
    wipe(m_password);
    m_password = password;
    m_flags.setFlag(NotEmpty, !m_password.isEmpty());
    if (m_flags.testFlag(Validated))
        recheck();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::setConfirmation(const QString& confirmation)
{
    wipe(m_confirmation);
    m_confirmation = confirmation;
    if (m_flags.testFlag(Validated))
        recheck();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::recheck()
{
    m_flags &= ~Flags(Validated | MeetsRequirements | Matches);
    m_flags.setFlag(MeetsRequirements, m_delegate->meetsRequirements(m_password));
    m_flags.setFlag(Matches, m_password == m_confirmation);
    m_flags |= Validated;
}

void PasswordEditValidator::validate()
{
    if (m_flags.testFlag(Validated))
        return;
    recheck();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::clear()
{
    m_flags = {};
    wipe(m_password);
    wipe(m_confirmation);
    emit flagsChanged(m_flags);
}

bool PasswordEditValidator::isValid() const
{
    return m_flags.testFlag(Validated) && m_flags.testFlag(MeetsRequirements) && m_flags.testFlag(Matches);
}

LoginDigest PasswordEditValidator::digest(const LoginConstants& constants) const
{
    return ::passwordDigest(constants, m_password);
}

UsernameEditValidator::UsernameEditValidator(const NodeWatcher* watcher, QObject* parent)
    : QObject(parent)
    , m_watcher(watcher)
{
}

void UsernameEditValidator::setUsername(const QString& name)
{
    m_flags = {};
    m_initialName = name;
    setText(name);
}

void UsernameEditValidator::setText(const QString& text)
{
    m_text = text;
    m_flags.setFlag(NotEmpty, !m_text.isEmpty());
    if (m_flags.testFlag(Validated))
        recheck();
    emit flagsChanged(m_flags);
}

void UsernameEditValidator::recheck()
{
    m_flags &= ~Flags(Validated | MeetsRequirements | Available);
    m_flags.setFlag(MeetsRequirements, checkNodeUserName(m_text) == 0);
    // Exact comparisons: a change of case is another name. A controller the
    // node table lacks has no users; its own answer to the edit decides.
    const bool available = m_text == m_initialName || !m_watcher || !m_watcher->hasUser(m_text);
    m_flags.setFlag(Available, available);
    m_flags |= Validated;
}

void UsernameEditValidator::validate()
{
    if (m_flags.testFlag(Validated))
        return;
    recheck();
    emit flagsChanged(m_flags);
}

bool UsernameEditValidator::isValid() const
{
    return m_flags.testFlag(Validated) && m_flags.testFlag(MeetsRequirements) && m_flags.testFlag(Available);
}
