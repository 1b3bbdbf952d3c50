#include "style/vesko_length_strategy.h"

VeskoLengthStrategy::VeskoLengthStrategy(Pellin::LengthUnit unit) : m_unit(unit) {}

Pellin::LengthUnit VeskoLengthStrategy::getUnit() const
{
    return m_unit == Pellin::LengthUnit::None ? Pellin::LengthUnit::Centimeters : m_unit;
}

bool VeskoLengthStrategy::setUnit(Pellin::LengthUnit unit)
{
    if (unit == m_unit)
        return false;
    m_unit = unit;
    emit unitChanged();
    return true;
}

// Decimals and suffix read the stored unit: a strategy whose unit was never
// set converts as centimetres but shows plain numbers.
int VeskoLengthStrategy::getDecimalPlaces() const
{
    return Pellin::decimalPlacesForUnit(m_unit);
}

QString VeskoLengthStrategy::getSuffix() const
{
    if (m_unit == Pellin::LengthUnit::None)
        return QString();
    return Pellin::getLengthUnitSuffix(m_unit);
}
