/*
 * Judges proposed fixture array values by property id, one at a time or as a whole map. Sizes,
 * radius and angles are judged from the value alone, while a direction also needs the shape, which
 * is read from the model at the time of the call.
 */
#include "plan/geometry/fixture_array_rules.h"

#include "pellin_widgets/property/abstract_property_model.h"

#include <cstdint>

bool FixtureArrayRules::isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case FixtureArray::Width:
    case FixtureArray::Height:
        return value.toInt() >= 0;
    case FixtureArray::Radius:
        return value.toDouble() > 0;
    case FixtureArray::Angle:
    case FixtureArray::FixtureAngle: {
        // A value no 32-bit integer holds (or not a number) is no angle.
        const double degrees = value.toDouble();
        // Values strictly between these bounds truncate into the 32-bit range, so the cast below
        // is defined. NaN fails both comparisons and is refused through the negation.
        if (!(degrees > -2147483649.0 && degrees < 2147483648.0))
            return false;
        // The fraction is dropped first, so 359.9 counts as 359 and passes, while -90 becomes
        // 65446 and fails.
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(degrees)) < 360;
    }
    case FixtureArray::DirectionProperty:
        return isValidDirection(model, value);
    default:
        return true;
    }
}

bool FixtureArrayRules::areValidValues(const AbstractPropertyModel& model, const PropertyChangeMap& values)
{
    for (const auto& [id, value] : values)
        if (!isValidValue(model, id, value))
            return false;
    return true;
}

bool FixtureArrayRules::isValidDirection(const AbstractPropertyModel& model, const QVariant& value)
{
    const int direction = value.toInt();
    switch (model.value(FixtureArray::ShapeProperty).toInt()) {
    case FixtureArray::Rectangle:
        return direction < 4;
    case FixtureArray::Circle:
        return direction == FixtureArray::Clockwise || direction == FixtureArray::Anticlockwise;
    default:
        return false;
    }
}
