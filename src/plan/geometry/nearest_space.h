#pragma once

// The space nearest to a plan point that lies in none (a scene dropped just
// outside the drawn rooms): which space, and the point just inside its
// outline closest to the dropped one, in that space's own coordinates.

#include "model/core/space_location.h"

#include <QPointF>

#include <optional>

class GeometryCache;

namespace NearestSpace {

// None when the project has no space with an outline.
std::optional<SpaceLocation> placementNear(GeometryCache& geometry, const QPointF& planPoint);

} // namespace NearestSpace
