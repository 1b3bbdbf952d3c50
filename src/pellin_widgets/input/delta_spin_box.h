#pragma once

// An integer spin box with a delta mode for a selection whose values differ:
// the box shows no text and each arrow or key step is reported as
// valueStepped(steps) instead of changing a value; entering the mode puts the
// value at the maximum. Outside delta mode it is an ordinary spin box.

#include "pellin_widgets/input/delta_mode_spin_box.h"

#include <QSpinBox>

class DeltaSpinBox : public DeltaModeSpinBox<QSpinBox>
{
    Q_OBJECT

public:
    explicit DeltaSpinBox(QWidget* parent = nullptr);

signals:
    void valueStepped(int steps);

protected:
    QString textFromValue(int value) const override;
    void enteringDeltaMode() override;
    void reportSteps(int steps) override;
};
