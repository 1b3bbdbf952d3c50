#pragma once

// Which values of the fixture array's properties (the ids of `FixtureArray`)
// the array tool accepts, read against the array tool's property model: a
// refused value is neither applied nor made an undo step.

#include "plan/geometry/fixture_array.h"

#include <QVariant>

class AbstractPropertyModel;

class FixtureArrayRules
{
public:
    // False for a negative "Width" or "Height", a "Radius" of 0 or less, an
    // "Angle" or "Fixture Angle" whose whole degrees, as an unsigned 16-bit
    // number, reach 360 (a negative angle wraps and is refused), and a
    // "Direction" the shape does not take; true for everything else.
    static bool isValidValue(const AbstractPropertyModel& model, unsigned propertyId, const QVariant& value);
    // Every entry passes; an empty map passes.
    static bool areValidValues(const AbstractPropertyModel& model, const PropertyChangeMap& values);
    // A rectangle scans in directions 0 to 3, a circle turns clockwise (5)
    // or anticlockwise (6); any other shape takes none.
    static bool isValidDirection(const AbstractPropertyModel& model, const QVariant& value);
};
