#include "pellin_widgets/input/length_spin_box.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/length_strategy.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

LengthSpinBox::LengthSpinBox(std::shared_ptr<Pellin::LengthStrategy> strategy, QWidget* parent)
    : ProxyWidget<PellinDoubleSpinBox>(parent)
    , m_strategy(std::move(strategy))
{
    PELLIN_ASSERT(m_strategy);
    PellinDoubleSpinBox* inner = widget();
    inner->setOption(PellinDoubleSpinBox::TrimTrailingZeros, true);
    setFocusProxy(inner);
    refreshFromStrategy();
    connect(m_strategy.get(), &Pellin::LengthStrategy::unitChanged, this, &LengthSpinBox::onUnitChanged);
    connect(inner, &QDoubleSpinBox::valueChanged, this, &LengthSpinBox::onInnerValueChanged);
    connect(inner, &PellinDoubleSpinBox::valueStepped, this, &LengthSpinBox::onInnerStepped);
}

void LengthSpinBox::refreshFromStrategy()
{
    PellinDoubleSpinBox* inner = widget();
    const QSignalBlocker blocker(inner);
    // Decimals first: the range and the value are rounded to them.
    const int decimals = std::clamp(m_strategy->getDecimalPlaces(), 0, 6);
    inner->setDecimals(decimals);
    inner->setSingleStep(1.0 / std::pow(10.0, decimals));
    setInnerRange();
    inner->setSuffix(m_strategy->getSuffix());
}

void LengthSpinBox::setValue(double millimetres)
{
    // Stored as given (whole millimetres within the range), not as read back
    // from the rounded text of the unit.
    m_value = std::round(std::clamp(millimetres, m_minimum, m_maximum));
    const QSignalBlocker blocker(widget());
    widget()->setValue(Pellin::fromMillimeters(m_value, m_strategy->getUnit()));
}

QString LengthSpinBox::lengthText(double millimetres) const
{
    const PellinDoubleSpinBox* inner = widget();
    return inner->prefix() + inner->textFromValue(Pellin::fromMillimeters(millimetres, m_strategy->getUnit()))
           + inner->suffix();
}

void LengthSpinBox::setRange(double minimum, double maximum)
{
    if (minimum == m_minimum && maximum == m_maximum)
        return;
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    const QSignalBlocker blocker(this);
    // A value outside the new range is clamped by the inner box, which reports
    // it back to the stored value (without a signal of ours).
    setInnerRange();
}

void LengthSpinBox::setInnerRange()
{
    // Rounded inwards to the places the unit shows: 1 mm in feet is no
    // 0.00 ft the box would take and the length then refuse, and the largest
    // shown is one that fits.
    const Pellin::LengthUnit unit = m_strategy->getUnit();
    const double scale = std::pow(10.0, widget()->decimals());
    // Within a rounding error of a shown number, it is that number.
    constexpr double slack = 1e-6;
    const double lowest = std::ceil(Pellin::fromMillimeters(m_minimum, unit) * scale - slack) / scale;
    const double highest = std::floor(Pellin::fromMillimeters(m_maximum, unit) * scale + slack) / scale;
    widget()->setRange(lowest, std::max(lowest, highest));
}

void LengthSpinBox::onInnerValueChanged(double shown)
{
    m_value = std::round(Pellin::toMillimeters(shown, m_strategy->getUnit()));
    emit valueChanged(m_value);
}

void LengthSpinBox::onInnerStepped(double steps)
{
    double step = 10; // one centimetre
    switch (m_strategy->getUnit()) {
    case Pellin::LengthUnit::Feet:
    case Pellin::LengthUnit::Inches:
        step = 25.4; // one inch
        break;
    case Pellin::LengthUnit::Meters:
        step = 100; // ten centimetres
        break;
    default:
        break;
    }
    emit valueStepped(step * steps);
}

void LengthSpinBox::onUnitChanged()
{
    const QSignalBlocker ownBlocker(this);
    PellinDoubleSpinBox* inner = widget();
    const bool cleared = inner->isCleared();
    refreshFromStrategy();
    {
        const QSignalBlocker innerBlocker(inner);
        if (cleared)
            inner->clear();
        else
            inner->setValue(Pellin::fromMillimeters(m_value, m_strategy->getUnit()));
    }
    updateGeometry();
}
