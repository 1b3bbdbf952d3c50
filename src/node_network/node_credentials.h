#pragma once

// The rules for controller user names and passwords that every credential
// field applies, and the validators behind those fields. A validator keeps
// what is typed and publishes result flags; it shows nothing wrong until it
// is first asked to validate, and from then on checks again on every change.
// A typed password stays only in memory, is never logged and is wiped when
// the validator is cleared or destroyed; what leaves for a controller is its
// digest.

#include "controller_messages/login_digest.h"

#include <QFlags>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class NodeWatcher;

// 0 valid; 1 when the UTF-8 form has 29 bytes or more; 2 when empty.
int checkNodeUserName(const QString& text);

class PasswordEditValidator : public QObject
{
    Q_OBJECT

public:
    enum Flag { NotEmpty = 1, Validated = 2, MeetsRequirements = 4, Matches = 8 };
    Q_DECLARE_FLAGS(Flags, Flag)

    // The rule a password must follow.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool meetsRequirements(const QString& password) const = 0;
        virtual QString requirements() const = 0;
    };
    // At least 6 characters (UTF-16 code units).
    class DefaultDelegate : public Delegate
    {
    public:
        static constexpr int MinimumLength = 6;
        bool meetsRequirements(const QString& password) const override { return password.size() >= MinimumLength; }
        QString requirements() const override;
    };

    explicit PasswordEditValidator(QObject* parent = nullptr);
    ~PasswordEditValidator() override;

    void setPassword(const QString& password);
    void setConfirmation(const QString& confirmation);
    // Turns checking on; nothing when it is on already.
    void validate();
    // Empties both texts and every flag.
    void clear();
    bool isValid() const;
    QString requirements() const { return m_delegate->requirements(); }
    Flags flags() const { return m_flags; }
    const QString& password() const { return m_password; }
    // What a controller is sent or stores for the typed password.
    LoginDigest digest(const LoginConstants& constants) const;

signals:
    void flagsChanged(PasswordEditValidator::Flags flags);

private:
    void recheck();

    std::shared_ptr<Delegate> m_delegate;
    QString m_password;
    QString m_confirmation;
    Flags m_flags;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(PasswordEditValidator::Flags)

class UsernameEditValidator : public QObject
{
    Q_OBJECT

public:
    enum Flag { NotEmpty = 1, Validated = 2, MeetsRequirements = 4, Available = 8 };
    Q_DECLARE_FLAGS(Flags, Flag)

    // The watched controller's users are the names a new one must not repeat;
    // null watches none.
    explicit UsernameEditValidator(const NodeWatcher* watcher, QObject* parent = nullptr);

    // The name an edit starts from: checking goes off and the name counts as
    // available whatever the controller holds.
    void setUsername(const QString& name);
    void setText(const QString& text);
    void validate();
    bool isValid() const;
    Flags flags() const { return m_flags; }
    const QString& text() const { return m_text; }
    const QString& initialName() const { return m_initialName; }

signals:
    void flagsChanged(UsernameEditValidator::Flags flags);

private:
    void recheck();

    const NodeWatcher* m_watcher;
    QString m_text;
    QString m_initialName;
    Flags m_flags;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(UsernameEditValidator::Flags)
