/*
 * Connects QDoubleSpinBox to the shared delta mode: deltaText decides what is shown, and whole
 * step counts leave as doubles.
 */
#include "pellin_widgets/input/delta_double_spin_box.h"

DeltaDoubleSpinBox::DeltaDoubleSpinBox(QWidget* parent)
    : DeltaModeSpinBox<QDoubleSpinBox>(parent)
{
}

QString DeltaDoubleSpinBox::textFromValue(double value) const
{
    return deltaText(QDoubleSpinBox::textFromValue(value));
}

void DeltaDoubleSpinBox::reportSteps(int steps)
{
    emit valueStepped(static_cast<double>(steps));
}
