#pragma once

// A new password and its confirmation, with the password rule and the errors
// of its validator: nothing is shown wrong until the page first asks the
// validator to check, then every keystroke checks again.

#include "node_network/node_credentials.h"
#include "pellin_widgets/translatable_widget.h"

#include <memory>

class PasswordWidget;
class QLabel;

class PasswordEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    PasswordEditWidget(std::shared_ptr<PasswordEditValidator> validator, QWidget* parent = nullptr);
    ~PasswordEditWidget() override;

    // Empties both fields without telling the validator.
    void clear();
    // Puts the focus in the first field that fails, if any.
    void focusFirstInvalid();
    void retranslate() override;

    PasswordWidget* passwordEdit() const { return m_password; }
    PasswordWidget* confirmationEdit() const { return m_confirmation; }
    QLabel* requirementsErrorLabel() const { return m_requirementsError; }
    QLabel* mismatchLabel() const { return m_mismatch; }
    QLabel* requirementsLabel() const { return m_requirements; }

private:
    void onFlagsChanged(PasswordEditValidator::Flags flags);

    std::shared_ptr<PasswordEditValidator> m_validator;
    PasswordWidget* m_password;
    PasswordWidget* m_confirmation;
    QLabel* m_passwordPrompt;
    QLabel* m_confirmationPrompt;
    QLabel* m_requirements;
    QLabel* m_requirementsError;
    QLabel* m_mismatch;
};
