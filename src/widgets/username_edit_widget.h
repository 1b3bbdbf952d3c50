#pragma once

// A controller user name with its error: blank, too long or already used by
// another account of the controller, shown once the page has first asked the
// validator to check.

#include "node_network/node_credentials.h"
#include "pellin_widgets/translatable_widget.h"

#include <memory>

class QLabel;
class QLineEdit;

class UsernameEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    UsernameEditWidget(std::shared_ptr<UsernameEditValidator> validator, QWidget* parent = nullptr);
    ~UsernameEditWidget() override;

    // Shows the validator's text without telling it again.
    void showValidatorText();
    // Puts the focus in the field unless every check passed.
    void focusIfInvalid();
    void retranslate() override;

    QLineEdit* nameEdit() const { return m_edit; }
    QLabel* errorLabel() const { return m_error; }

private:
    void onFlagsChanged(UsernameEditValidator::Flags flags);
    QString errorText(UsernameEditValidator::Flags flags) const;

    std::shared_ptr<UsernameEditValidator> m_validator;
    QLineEdit* m_edit;
    QLabel* m_prompt;
    QLabel* m_error;
};
