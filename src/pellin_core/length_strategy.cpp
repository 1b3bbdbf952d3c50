/*
 * Keeps one unit and looks up its decimal places and suffix on each call, so neither can lag
 * behind a change.
 */
#include "pellin_core/length_strategy.h"

namespace Pellin {

DefaultLengthStrategy::DefaultLengthStrategy(LengthUnit unit, QObject* parent)
    : LengthStrategy(parent)
    , m_unit(unit)
{
}

LengthUnit DefaultLengthStrategy::getUnit() const
{
    return m_unit;
}

bool DefaultLengthStrategy::setUnit(LengthUnit unit)
{
    if (unit == m_unit)
        return false;
    // Stored before the signal, so slots calling getUnit() see the new unit.
    m_unit = unit;
    emit unitChanged();
    return true;
}

int DefaultLengthStrategy::getDecimalPlaces() const
{
    return decimalPlacesForUnit(m_unit);
}

QString DefaultLengthStrategy::getSuffix() const
{
    return getLengthUnitSuffix(m_unit);
}

} // namespace Pellin
