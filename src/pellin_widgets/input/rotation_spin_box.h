#pragma once

// A DeltaSpinBox for angles in degrees: range -360 to 360 with wrapping, shown
// and read as the equivalent angle in -179..180 (270 shows -90). Only the text
// wraps; the stored value keeps the box's range.

#include "pellin_widgets/input/delta_spin_box.h"

class RotationSpinBox : public DeltaSpinBox
{
public:
    explicit RotationSpinBox(QWidget* parent = nullptr);

    // The angle in -179..180 equivalent to degrees.
    static int wrapAngle(int degrees);

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};
