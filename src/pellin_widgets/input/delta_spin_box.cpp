/*
 * Connects QSpinBox to the shared delta mode through its text and step hooks.
 */
#include "pellin_widgets/input/delta_spin_box.h"

#include <climits>

DeltaSpinBox::DeltaSpinBox(QWidget* parent)
    : DeltaModeSpinBox<QSpinBox>(parent)
{
}

QString DeltaSpinBox::textFromValue(int value) const
{
    return deltaText(QSpinBox::textFromValue(value));
}

// Runs under setDeltaMode's signal blocker, so the jump emits no valueChanged.
void DeltaSpinBox::enteringDeltaMode()
{
    setValue(INT_MAX); // the range makes it the maximum
}

void DeltaSpinBox::reportSteps(int steps)
{
    emit valueStepped(steps);
}
