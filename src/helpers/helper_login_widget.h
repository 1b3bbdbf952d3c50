#pragma once

// The login form of the helpers: a user name, a password with show and hide,
// and a message line below them that is hidden while empty. Return in the
// password field asks for the login.

#include "pellin_widgets/translatable_widget.h"

#include <QString>
#include <QWidget>

class PasswordWidget;
class QLabel;
class QLineEdit;

class HelperLoginWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit HelperLoginWidget(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HelperLoginWidget)

    void retranslate() override;

    QString username() const;
    void setUsername(const QString& name);
    QString password() const;
    QString message() const;
    void setMessage(const QString& message);
    void clear();
    void focusUsername();
    void focusPassword();

    QLineEdit* usernameField() const { return m_username; }
    PasswordWidget* passwordField() const { return m_password; }
    QLabel* messageLabel() const { return m_message; }

signals:
    void usernameChanged(const QString& name);
    void passwordChanged(const QString& password);
    void activated();

private:
    QLabel* m_usernameLabel;
    QLineEdit* m_username;
    QLabel* m_passwordLabel;
    PasswordWidget* m_password;
    QLabel* m_message;
};
