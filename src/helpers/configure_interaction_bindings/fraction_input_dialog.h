#pragma once

// Asks for a level, shown as a percentage from 0 to 100 with two decimals
// (the level given to a tag, for example); the result holds the fraction as
// a double, 1.0 for 100 %.

#include "helpers/configure_interaction_bindings/clearable_spin_box.h"
#include "helpers/configure_interaction_bindings/value_input_dialog.h"

#include <QDoubleSpinBox>

class FractionInputDialog : public ValueInputDialog
{
    Q_OBJECT

public:
    using PercentSpinBox = ClearableSpinBox<QDoubleSpinBox>;

    explicit FractionInputDialog(QWidget* host);
    ~FractionInputDialog() override;

    // A fraction: 0.25 shows 25.00%.
    void setValue(double fraction, int selection);
    void showValue(const QVariant& value, int selection) override;
    void clear() override;
    bool hasValue() const override;
    void retranslate() override;

    PercentSpinBox* spinBox() const { return m_spinBox; }

protected:
    QVariant enteredValue() const override;

private:
    explicit FractionInputDialog(QWidget* host, PercentSpinBox* box);

    PercentSpinBox* m_spinBox = nullptr;
};
