#pragma once

// Whether a touch station asks for an unlock code when its screen wakes, and
// the code: 4 to 8 digits, nothing else can be typed. The code field shows
// while a code is required; an unusable code is never handed to the stations
// (the page stays incomplete instead) and never leaves this widget for a log.
//
// The stations' model refuses to require a code before it has a usable one,
// so switching the requirement on is held here until the user has typed a
// whole code, and then handed on after the code.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class PasswordWidget;
class QLabel;
class SwitchControl;

class TouchStationAccessCodeWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit TouchStationAccessCodeWidget(QWidget* parent = nullptr);
    ~TouchStationAccessCodeWidget() override;

    // Valid when the code is not asked for or is 4 to 8 digits; shows or
    // hides the error accordingly.
    bool isValid();
    // Hands a whole code, then a held requirement, to the model.
    void writeCode();

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

    SwitchControl* requiredSwitch() const { return m_required; }
    PasswordWidget* codeField() const { return m_code; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* codeContainer() const { return m_container; }

signals:
    void accessCodeEdited();

private:
    void onRequiredToggled(bool required);
    void showCodeContainer(bool shown);

    QLabel* m_prompt;
    SwitchControl* m_required;
    QLabel* m_codeLabel;
    QLabel* m_error;
    PasswordWidget* m_code;
    QWidget* m_container;
    // Switched on before the model would take it.
    bool m_requiredPending = false;
};
