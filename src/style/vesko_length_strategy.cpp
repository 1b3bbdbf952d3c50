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

int VeskoLengthStrategy::getDecimalPlaces() const
{
    return Pellin::decimalPlacesForUnit(getUnit());
}

QString VeskoLengthStrategy::getSuffix() const
{
    return Pellin::getLengthUnitSuffix(getUnit());
}
