/*
 * Wraps a clearable integer spin box in the value dialog, which sees the number as a variant.
 */
#include "helpers/configure_interaction_bindings/number_input_dialog.h"

#include "style/vesko_header_label.h"

// Delegating lets one new box go to the base and also be kept under its own type.
NumberInputDialog::NumberInputDialog(QWidget* host)
    : NumberInputDialog(host, new SpinBox)
{
}

NumberInputDialog::NumberInputDialog(QWidget* host, SpinBox* box)
    : ValueInputDialog(host, box)
    , m_spinBox(box)
{
    m_spinBox->setObjectName(QStringLiteral("numberInput"));
}

NumberInputDialog::~NumberInputDialog() = default;

void NumberInputDialog::setRange(int minimum, int maximum)
{
    m_spinBox->setRange(minimum, maximum);
}

void NumberInputDialog::setValue(int value, int selection)
{
    // QSpinBox clamps to its range, so setRange() belongs before this: with 1 to 10, a value of 20
    // becomes 10.
    m_spinBox->setValue(value);
    // Setting the value rewrites the text, so the cursor is placed afterwards.
    m_spinBox->placeCursor(selection);
}

void NumberInputDialog::showValue(const QVariant& value, int selection)
{
    setValue(value.toInt(), selection);
}

void NumberInputDialog::clear()
{
    m_spinBox->clear();
}

bool NumberInputDialog::hasValue() const
{
    return !m_spinBox->isBlank();
}

void NumberInputDialog::retranslate()
{
    header()->setTitle(tr("Enter a number"));
}

QVariant NumberInputDialog::enteredValue() const
{
    return QVariant(m_spinBox->value());
}
