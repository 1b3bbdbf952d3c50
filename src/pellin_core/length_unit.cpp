/*
 * Converts lengths to and from millimetres with a switch over the unit, and takes names, suffixes
 * and decimal places from one table. The table lookups share a bounds-checked helper that gives
 * null for an unknown value, which the callers turn into an empty string or 0.
 */
#include "pellin_core/length_unit.h"

#include <QCoreApplication>
#include <QString>

namespace Pellin {

namespace {

struct UnitInfo
{
    // Source text, only marked for translation in the table; getLengthUnitName() translates it at
    // each call, under the same context string.
    const char* name;
    const char* suffix; // UTF-8
    int decimalPlaces;
};

// Indexed by the unit's value.
constexpr UnitInfo UnitTable[] = {
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "None"), "", 0},
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "Millimeters"), "mm", 0},
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "Centimeters"), "cm", 1},
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "Meters"), "m", 3},
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "Feet"), "ft", 2},
    {QT_TRANSLATE_NOOP("Pellin::LengthUnit", "Inches"), "\xE2\x80\xB3", 0}, // U+2033 double prime
};

const UnitInfo* findUnit(LengthUnit unit)
{
    // The enumeration's base is unsigned, so the upper bound is the only check needed: Inches (5)
    // is the last index, 6 gives null.
    const auto index = static_cast<std::size_t>(unit);
    return index < std::size(UnitTable) ? &UnitTable[index] : nullptr;
}

// Makes the type known by name to the meta-type system, so queued connections
// and variants can carry it.
[[maybe_unused]] const int registeredLengthUnitType = qRegisterMetaType<LengthUnit>("Pellin::LengthUnit");

} // namespace

double toMillimeters(double value, LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Millimeters:
        return value;
    case LengthUnit::Centimeters:
        return value * 10.0;
    case LengthUnit::Meters:
        return value * 1000.0;
    case LengthUnit::Feet:
        // Kept as three steps so stored values round exactly as they always have.
        return value * 12.0 * 2.54 * 10.0;
    case LengthUnit::Inches:
        return value * 2.54 * 10.0;
    }
    // Reached only by a value outside the enumeration, since each named unit returns above.
    return 0.0;
}

double fromMillimeters(double value, LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Millimeters:
        return value;
    case LengthUnit::Centimeters:
        return value / 10.0;
    case LengthUnit::Meters:
        return value / 1000.0;
    case LengthUnit::Feet:
        // One division here against three multiplications in toMillimeters(), so a round trip may
        // differ in the last bits.
        return value / 304.8;
    case LengthUnit::Inches:
        return value / 25.4;
    }
    return 0.0;
}

QString getLengthUnitName(LengthUnit unit)
{
    const UnitInfo* info = findUnit(unit);
    return info ? QCoreApplication::translate("Pellin::LengthUnit", info->name) : QString();
}

QString getLengthUnitSuffix(LengthUnit unit)
{
    const UnitInfo* info = findUnit(unit);
    // Decoded as UTF-8 because the inches suffix is three bytes that form one character.
    return info ? QString::fromUtf8(info->suffix) : QString();
}

int decimalPlacesForUnit(LengthUnit unit)
{
    const UnitInfo* info = findUnit(unit);
    return info ? info->decimalPlaces : 0;
}

} // namespace Pellin
