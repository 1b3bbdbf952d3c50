/*
 * Converts between an array's centre and its first corner by one rotated half-size vector, which
 * is added or subtracted. Everything is read from the property model, so the results follow its
 * current values.
 */
#include "plan/geometry/fixture_array_corner.h"

#include "pellin_widgets/property/abstract_property_model.h"

#include <QSize>
#include <QSizeF>
#include <QTransform>

namespace FixtureArrayCorner {

QPointF cornerOffset(const AbstractPropertyModel& model, const PropertyChangeMap& pending)
{
    const auto read = [&](unsigned id) {
        const auto found = pending.find(id);
        return found != pending.end() ? found->second : model.value(id);
    };
    const double angle = read(FixtureArray::Angle).toDouble();
    const int columns = read(FixtureArray::Width).toInt();
    const int rows = read(FixtureArray::Height).toInt();
    double width = 0;
    double height = 0;
    double xSpacing = 0;
    double ySpacing = 0;
    // Without pending changes the paired size and spacing are read from the model. Otherwise each
    // component is read by its own id, so that a change to just one of them counts.
    if (pending.empty()) {
        const QSize fixture = model.value(FixtureArray::FixtureExtent).toSize();
        const QSizeF spacing = model.value(FixtureArray::Spacing).toSizeF();
        width = fixture.width();
        height = fixture.height();
        xSpacing = spacing.width();
        ySpacing = spacing.height();
    } else {
        width = read(FixtureArray::FixtureWidth).toDouble();
        height = read(FixtureArray::FixtureHeight).toDouble();
        xSpacing = read(FixtureArray::XSpacing).toDouble();
        ySpacing = read(FixtureArray::YSpacing).toDouble();
    }
    // Gaps lie only between fixtures: 3 columns of width 100 with spacing 50 span 2 * 150 + 100 =
    // 400, so half is 200.
    const QPointF half(((columns - 1) * (xSpacing + width) + width) / 2,
                       ((rows - 1) * (ySpacing + height) + height) / 2);
    return QTransform().rotate(angle).map(half);
}

QPointF originOf(const AbstractPropertyModel& model, const QPointF& centre)
{
    // Subtracting matches the unrotated case, where the first corner is the top left one.
    return centre - cornerOffset(model);
}

QPointF positionOf(const AbstractPropertyModel& model, const QPointF& corner)
{
    return corner + cornerOffset(model);
}

QPointF addCornerOffset(const AbstractPropertyModel& model, const QPointF& point, const PropertyChangeMap& pending)
{
    return point + cornerOffset(model, pending);
}

} // namespace FixtureArrayCorner
