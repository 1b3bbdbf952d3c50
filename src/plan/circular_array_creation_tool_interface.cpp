/*
 * Turns pointer positions into the radius, fixture count and direction of a ring, and tells
 * whether a point lies on the ring or inside it. follow writes all three values within one change
 * set, while resizeTo changes the radius alone. The hit tests compare squared distances from the
 * centre, with a tolerance that depends on the view's zoom. Without a model they report no hit,
 * and the gestures change nothing.
 */
#include "plan/circular_array_creation_tool_interface.h"

#include "pellin_core/gui/interface_scale.h"
#include "plan/geometry/fixture_array.h"
#include "plan/rotation_handle.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/resize_handle.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Pi rounded to single precision; swapping in the double value can shift results in the last
// digits.
constexpr double SinglePi = 3.1415927410125732;

} // namespace

CircularArrayCreationToolInterface::CircularArrayCreationToolInterface(const Parts& parts, QObject* parent)
    : ArrayCreationToolInterface(parts, parent)
{
}

double CircularArrayCreationToolInterface::tolerance() const
{
    // At a view scale of 2, a tolerance of 10 is 5 before the interface scaling, so the ring is as
    // easy to hit at any zoom.
    return Pellin::dpiScaled(m_ringTolerance / m_viewScale);
}

double CircularArrayCreationToolInterface::distanceSquared(const QPointF& point) const
{
    const QPointF d = point - globalPosition();
    return d.x() * d.x() + d.y() * d.y();
}

void CircularArrayCreationToolInterface::updateGeometry()
{
    if (!m_model)
        return;
    const QPointF centre = globalPosition();
    const double radius = m_model->value(FixtureArray::Radius).toDouble();
    const QSize fixture = m_model->value(FixtureArray::FixtureSize).toSize();
    // Leaves room for the fixtures standing on the ring: radius 100 with 20 x 10 fixtures gives
    // 140, a region 280 wide. Aligning rounds it outwards to whole units.
    const double half = radius + 2.0 * std::max(fixture.width(), fixture.height());
    QRect region = QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half).toAlignedRect();
    if (m_parts.handle)
        region = region.united(m_parts.handle->region());
    reportRegion(region);
    if (m_parts.outline) {
        *m_parts.outline = QPainterPath();
        m_parts.outline->addEllipse(centre, radius, radius);
    }
}

int CircularArrayCreationToolInterface::edgesAt(const QPointF& point) const
{
    if (!m_model)
        return 0;
    const double r = m_model->value(FixtureArray::Radius).toDouble();
    const double tol = tolerance();
    const double dist2 = distanceSquared(point);
    // Radius 100 and tolerance 10 accept squared distances from 8100 to 12100. The ring has no
    // separate sides, so the result is either 15 or 0.
    return (r - tol) * (r - tol) <= dist2 && dist2 <= (r + tol) * (r + tol) ? 15 : 0;
}

bool CircularArrayCreationToolInterface::contains(const QPointF& point) const
{
    if (!m_model)
        return false;
    const double r = m_model->value(FixtureArray::Radius).toDouble();
    const QSize fixture = m_model->value(FixtureArray::FixtureSize).toSize();
    const double inner = std::min(fixture.width(), fixture.height()) / 2.0;
    const double dist2 = distanceSquared(point);
    const double tol = tolerance();
    // A disc of half the smaller fixture side counts even on a tiny ring. The r > tol test matters
    // because squaring loses the sign: radius 4 and tolerance 10 would otherwise accept points up
    // to 6 away.
    return dist2 < inner * inner || (r > tol && dist2 < (r - tol) * (r - tol));
}

QPointF CircularArrayCreationToolInterface::cellPoint(const QPoint& cells) const
{
    // A fixture's size out from the centre a press: the ring takes as many
    // as fit round it.
    const QSize fixture = m_model ? m_model->value(FixtureArray::FixtureSize).toSize() : QSize();
    return globalPosition() + QPointF(cells.x() * fixture.width(), cells.y() * fixture.height());
}

void CircularArrayCreationToolInterface::follow(const QPointF& point)
{
    if (!m_model)
        return;
    const QPointF centre = globalPosition();
    const double dist = std::sqrt(distanceSquared(point));
    const QSize fixture = m_model->value(FixtureArray::FixtureSize).toSize();
    double radius = dist;
    std::uint32_t limit = 0;
    {
        // The braces end the change set before the follow limit and the marker are updated.
        ArrayCreationToolPropertyModel::ChangeSet changes(*m_model);
        const double along = dist - fixture.height() * 0.5;
        if (along > 0) {
            // At the fixtures' inner edge one fixture spans twice this arctangent, so pi over it
            // is the number that fits. For 20 x 20 fixtures and the pointer 110 away, along is 100
            // and the count about 31.5. Nearer than half a fixture's height the count stays as it
            // was.
            double count = SinglePi / std::atan((fixture.width() * 0.5) / along);
            // Small fixtures on a wide ring would make more than the project
            // takes: the ring stops growing where that many stand side by
            // side, and the tip says why.
            const std::uint32_t capacity = m_model->errorStatus().capacity();
            if (std::lround(count) > std::int64_t(capacity)) {
                // At least 1, since a limit of 0 stands for a ring that was not capped.
                limit = std::max<std::uint32_t>(1, capacity);
                count = limit;
                // The count formula solved for the radius: 30 fixtures of 20 x 20 give about 105.
                // Below three the tangent gives no usable radius, so the pointer's distance stays.
                if (limit >= 3)
                    radius = std::min(dist, (fixture.width() * 0.5) / std::tan(SinglePi / limit) + fixture.height() * 0.5);
            }
            changes.set(FixtureArray::Width, count);
        }
        changes.set(FixtureArray::Radius, radius);
        changes.set(FixtureArray::DirectionProperty,
                    point.x() < centre.x() ? FixtureArray::Anticlockwise : FixtureArray::Clockwise);
    }
    m_model->setFollowLimit(limit);
    // On a capped ring the marker sits on the ring in the pointer's direction, not under the
    // pointer. At the centre there is no direction to scale.
    showResizeMarker(dist > 0 ? centre + (point - centre) * (radius / dist) : point, 15);
}

void CircularArrayCreationToolInterface::resizeTo(const QPointF& point)
{
    if (m_model)
        m_model->setValue(FixtureArray::Radius, std::sqrt(distanceSquared(point)));
}

void CircularArrayCreationToolInterface::showResizeMarker(const QPointF& point, int edges)
{
    if (!m_parts.marker)
        return;
    // Taken before the marker changes, so that the reported region covers both its old and its new
    // place.
    const QRect old = markerRect();
    m_parts.marker->state = edges != 0 ? 1 : 0;
    if (edges == 0) {
        emit regionChanged(old);
        return;
    }
    const QPointF centre = globalPosition();
    m_parts.marker->angle = std::atan2(point.y() - centre.y(), point.x() - centre.x()) * 180 / SinglePi;
    m_parts.marker->pos = point;
    emit regionChanged(old.united(markerRect()));
}
