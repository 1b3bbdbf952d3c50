#pragma once

// Edits a length the program stores in whole millimetres while the user sees
// and types it in the project's unit. The unit, its suffix and its decimals
// come from a length strategy shared by all length fields, so a change of the
// project unit changes every open field at once. A unit change only changes
// the shown text: the stored millimetres stay as they were until the user
// edits, so a later commit never writes a value the user did not enter.

#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/proxy_widget.h"

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin

class LengthSpinBox : public ProxyWidget<PellinDoubleSpinBox>
{
    Q_OBJECT

public:
    // The strategy must not be null.
    explicit LengthSpinBox(std::shared_ptr<Pellin::LengthStrategy> strategy, QWidget* parent = nullptr);

    PellinDoubleSpinBox* spinBox() const { return widget(); }

    // Millimetres.
    double value() const { return m_value; }
    // Shows a length (clamped to the range, whole millimetres) without emitting.
    void setValue(double millimetres);
    void setRange(double minimum, double maximum);
    void setMinimum(double minimum) { setRange(minimum, m_maximum); }
    void setMaximum(double maximum) { setRange(m_minimum, maximum); }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // A length in millimetres as the box writes it, in its unit.
    QString lengthText(double millimetres) const;

signals:
    // Whole millimetres, from the user's edits.
    void valueChanged(double value);
    // Millimetres: arrow steps on a cleared box that reports them.
    void valueStepped(double offset);

private:
    void refreshFromStrategy();
    // The inner box's range: the length range in the unit, rounded inwards.
    void setInnerRange();
    void onInnerValueChanged(double shown);
    void onInnerStepped(double steps);
    void onUnitChanged();

    std::shared_ptr<Pellin::LengthStrategy> m_strategy;
    double m_minimum = 0;
    double m_maximum = 1000;
    double m_value = 0;
};
