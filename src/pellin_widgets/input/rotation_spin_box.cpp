/*
 * Wraps at both text conversions, so the number read from typing and the text shown for a value
 * follow the same rule.
 */
#include "pellin_widgets/input/rotation_spin_box.h"

RotationSpinBox::RotationSpinBox(QWidget* parent)
    : DeltaSpinBox(parent)
{
    setRange(-360, 360);
    setWrapping(true);
    setSuffix(QStringLiteral("\u00B0"));
}

int RotationSpinBox::wrapAngle(int degrees)
{
    if (degrees >= -179 && degrees <= 180)
        return degrees;
    long long v = degrees;
    // At -180 this adds one turn, giving 180; without it the % below would leave a negative
    // remainder and return -180.
    if (v < -179)
        v += (-179 - v + 359) / 360 * 360; // whole turns up to at least -179
    return static_cast<int>((v + 179) % 360 - 179);
}

int RotationSpinBox::valueFromText(const QString& text) const
{
    return wrapAngle(DeltaSpinBox::valueFromText(text));
}

QString RotationSpinBox::textFromValue(int value) const
{
    // Measured at -360, the widest angle, whatever it shows.
    return DeltaSpinBox::textFromValue(isMeasuring() ? -360 : wrapAngle(value));
}
