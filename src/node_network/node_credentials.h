#pragma once

// The rules for controller user names and passwords that every credential
// field applies, and the validators of those fields. A password leaves its
// validator only as a digest.

#include "controller_messages/login_digest.h"

#include <QString>
#include <QValidator>

#include <cstdint>

// 0 valid; 1 when the UTF-8 form has 29 bytes or more; 2 when empty.
int checkNodeUserName(const QString& text);

class UsernameEditValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    void clear() { m_userName.clear(); }

private:
    QString m_userName;
};

class PasswordEditValidator : public QValidator
{
    Q_OBJECT

public:
    // The rule a password must follow; the default asks for 6 characters.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool accepts(const QString& password) const = 0;
        virtual QString ruleText() const = 0;
    };
    class DefaultDelegate : public Delegate
    {
    public:
        static constexpr int MinimumLength = 6;
        bool accepts(const QString& password) const override { return password.size() >= MinimumLength; }
        QString ruleText() const override;
    };

    explicit PasswordEditValidator(QObject* parent = nullptr);
    ~PasswordEditValidator() override;

    State validate(QString& input, int& position) const override;
    // Keeps only the digest of an accepted password; the text is wiped.
    void setPassword(const QString& password, const LoginConstants& constants);
    bool hasPassword() const { return m_hasPassword; }
    const LoginDigest& passwordDigest() const { return m_digest; }
    bool isAcceptable(const QString& password) const { return m_delegate->accepts(password); }
    QString ruleText() const { return m_delegate->ruleText(); }
    void clear();

private:
    DefaultDelegate m_defaultDelegate;
    const Delegate* m_delegate = &m_defaultDelegate;
    LoginDigest m_digest{};
    bool m_hasPassword = false;
};
