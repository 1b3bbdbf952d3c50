#pragma once

// The fixture array's first corner beside its centre: the panel and the
// position label show and edit the array's position as that corner. The
// values are read from the array tool's property model, values of a change
// not yet applied first.

#include "plan/geometry/fixture_array.h"

#include <QPointF>

class AbstractPropertyModel;

namespace FixtureArrayCorner {

// From the centre to the first corner, turned with the array.
QPointF cornerOffset(const AbstractPropertyModel& model, const PropertyChangeMap& pending = {});
// The first corner of an array centred on the point.
QPointF originOf(const AbstractPropertyModel& model, const QPointF& centre);
// The centre of an array whose first corner is the point.
QPointF positionOf(const AbstractPropertyModel& model, const QPointF& corner);
QPointF addCornerOffset(const AbstractPropertyModel& model, const QPointF& point, const PropertyChangeMap& pending);

} // namespace FixtureArrayCorner
