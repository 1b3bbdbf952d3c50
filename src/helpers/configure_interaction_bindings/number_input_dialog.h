#pragma once

// Asks for a whole number within a range (the number given to a scene, for
// example); the result holds an int.

#include "helpers/configure_interaction_bindings/clearable_spin_box.h"
#include "helpers/configure_interaction_bindings/value_input_dialog.h"

#include <QSpinBox>

class NumberInputDialog : public ValueInputDialog
{
    Q_OBJECT

public:
    using SpinBox = ClearableSpinBox<QSpinBox>;

    explicit NumberInputDialog(QWidget* host);
    ~NumberInputDialog() override;

    void setRange(int minimum, int maximum);
    void setValue(int value, int selection);
    void showValue(const QVariant& value, int selection) override;
    void clear() override;
    bool hasValue() const override;
    void retranslate() override;

    SpinBox* spinBox() const { return m_spinBox; }

protected:
    QVariant enteredValue() const override;

private:
    explicit NumberInputDialog(QWidget* host, SpinBox* box);

    SpinBox* m_spinBox = nullptr;
};
