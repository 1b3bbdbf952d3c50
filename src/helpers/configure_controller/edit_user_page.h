#pragma once

// Creates or changes one account of the controller: its name (at most 28
// bytes in UTF-8, not yet used), its password (for a new account required;
// for an edited one left empty to keep it) and its permissions. The password
// lives only in the validator; the controller is sent its digest.

#include "helpers/configure_controller/account_edit_page.h"

class PasswordEditWidget;
class QLabel;
class UsernameEditWidget;
class VeskoTitleLabel;

class EditUserPage : public AccountEditPage
{
    Q_OBJECT

public:
    EditUserPage(HelperWidget& helper, NodeUserEditor& editor);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    // Besides the permissions: a name or a password typed.
    bool holdsUncommittedEdits() const override;

    UsernameEditWidget* usernameEdit() const { return m_username; }
    PasswordEditWidget* passwordEdit() const { return m_password; }
    VeskoTitleLabel* title() const { return m_title; }

protected:
    bool checkEntries() override;
    QString refusalText() const override;

private:
    bool passwordAcceptable() const;
    void updateTexts();

    VeskoTitleLabel* m_title;
    UsernameEditWidget* m_username;
    PasswordEditWidget* m_password;
    QLabel* m_permissions;
};
