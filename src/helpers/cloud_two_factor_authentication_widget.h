#pragma once

// The page body that asks for the 6-digit one-time code of a cloud account
// with two-factor authentication: the prompt, the code field, an error line
// and a help button. Only digits go in, at most six; Return asks for the
// code to be sent only once all six are there.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class InformationPopupButton;
class QLabel;
class QLineEdit;

class CloudTwoFactorAuthenticationWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit CloudTwoFactorAuthenticationWidget(QWidget* parent = nullptr);
    ~CloudTwoFactorAuthenticationWidget() override;

    bool isComplete() const;
    QString code() const;
    void setError(const QString& message);
    void clear();
    void retranslate() override;

    QLineEdit* codeEdit() const { return m_codeEdit; }
    QLabel* errorLabel() const { return m_errorLabel; }
    InformationPopupButton* helpButton() const { return m_helpButton; }

signals:
    void pinChanged();
    void activated();

private:
    void onCodeChanged(const QString& text);
    void onReturnPressed();

    QLabel* m_promptLabel;
    QLineEdit* m_codeEdit;
    QLabel* m_errorLabel;
    QLabel* m_cannotEnterLabel;
    InformationPopupButton* m_helpButton;
};
