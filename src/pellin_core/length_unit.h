#pragma once

#include <QMetaType>

#include <cstdint>

class QString;

namespace Pellin {

// Lengths are stored in millimetres and shown in one of these units.
enum class LengthUnit : std::uint16_t {
    None = 0,
    Millimeters = 1,
    Centimeters = 2,
    Meters = 3,
    Feet = 4,
    Inches = 5,
};

// Conversions go through millimetres. "None" passes the value through; a value
// outside the enumeration converts to 0.
double toMillimeters(double value, LengthUnit unit);
double fromMillimeters(double value, LengthUnit unit);

// The translated display name ("Millimeters", ...), the short suffix shown after
// a value ("mm", ...) and the number of decimal places a value is shown with.
// Values outside the enumeration have an empty name and suffix and 0 places.
QString getLengthUnitName(LengthUnit unit);
QString getLengthUnitSuffix(LengthUnit unit);
int decimalPlacesForUnit(LengthUnit unit);

} // namespace Pellin

// Equality and ordering come with the enumeration, the data-stream operators
// with Qt's enum support (written as the unsigned 16-bit value).
Q_DECLARE_METATYPE(Pellin::LengthUnit)
