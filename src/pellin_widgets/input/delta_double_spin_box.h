#pragma once

// The real-valued twin of DeltaSpinBox: in delta mode the box is blank and
// each step is reported as valueStepped(steps); entering the mode keeps the
// value.

#include "pellin_widgets/input/delta_mode_spin_box.h"

#include <QDoubleSpinBox>

class DeltaDoubleSpinBox : public DeltaModeSpinBox<QDoubleSpinBox>
{
    Q_OBJECT

public:
    explicit DeltaDoubleSpinBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;

signals:
    void valueStepped(double steps);

protected:
    void reportSteps(int steps) override;
};
