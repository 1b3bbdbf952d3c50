/*
 * Converts between the fraction callers use and the percentage the spin box shows: values are
 * multiplied by 100 on the way in and divided by 100 on the way out.
 */
#include "helpers/configure_interaction_bindings/fraction_input_dialog.h"

#include "style/vesko_header_label.h"

FractionInputDialog::FractionInputDialog(QWidget* host)
    : FractionInputDialog(host, new PercentSpinBox)
{
}

// The box is created before the base class is built, as the base receives it too.
FractionInputDialog::FractionInputDialog(QWidget* host, PercentSpinBox* box)
    : ValueInputDialog(host, box)
    , m_spinBox(box)
{
    m_spinBox->setObjectName(QStringLiteral("levelInput"));
    m_spinBox->setRange(0.0, 100.0);
    m_spinBox->setDecimals(2);
    m_spinBox->setSuffix(QStringLiteral("%"));
}

FractionInputDialog::~FractionInputDialog() = default;

void FractionInputDialog::setValue(double fraction, int selection)
{
    // The value goes in before the cursor is placed, since setting it rewrites the text.
    m_spinBox->setValue(fraction * 100.0);
    m_spinBox->placeCursor(selection);
}

void FractionInputDialog::showValue(const QVariant& value, int selection)
{
    setValue(value.toDouble(), selection);
}

void FractionInputDialog::clear()
{
    m_spinBox->clear();
}

bool FractionInputDialog::hasValue() const
{
    return !m_spinBox->isBlank();
}

void FractionInputDialog::retranslate()
{
    header()->setTitle(tr("Enter a level"));
}

QVariant FractionInputDialog::enteredValue() const
{
    return QVariant(m_spinBox->value() / 100.0);
}
