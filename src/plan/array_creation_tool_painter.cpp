/*
 * Paints the array from the model's current values on each call, in scene coordinates. The one
 * value it keeps is the space's colour, which the model's change signals refresh. paint stacks the
 * layers from the bottom up: fixtures with their order line, outline, handle, and the marker on
 * top. Each of its own layers saves and restores the painter, so none depends on the pen or brush
 * left by another. The marker, outline, handle and model are held by reference and have to outlive
 * it.
 */
#include "plan/array_creation_tool_painter.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/geometry/fixture_array.h"
#include "plan/rotation_handle.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/resize_handle.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

#include <cmath>

namespace {

// The result is opaque whatever the top byte holds: 0x00FF0000 gives solid red.
QColor colourOf(std::uint32_t rgb)
{
    QColor colour = QColor::fromRgb(QRgb(rgb));
    colour.setAlpha(255);
    return colour;
}

} // namespace

ArrayCreationToolPainter::ArrayCreationToolPainter(const ResizeHandle& marker, const QPainterPath& outline,
                                                   const RotationHandle& handle, ArrayCreationToolPropertyModel& model)
    : m_marker(marker)
    , m_outline(outline)
    , m_handle(handle)
    , m_model(model)
{
    // The space can change alone or within a group of values, and each case has its own signal.
    // Other properties are filtered out, so a drag does not look the space up at each step.
    connect(&model, &AbstractPropertyModel::valueChanged, this, [this](unsigned id) {
        if (id == FixtureArray::Space)
            onSpaceChanged();
    });
    connect(&model, &ArrayCreationToolPropertyModel::multipleValuesChanged, this,
            [this](const PropertyChangeMap& values) {
                if (values.count(FixtureArray::Space))
                    onSpaceChanged();
            });
    // No signal comes for a space the model already holds, so the colour is read once here.
    onSpaceChanged();
}

void ArrayCreationToolPainter::onSpaceChanged()
{
    const std::int32_t spaceId = m_model.fixtureArray().spaceId;
    // A negative id means no space and must not reach the cast, which would turn -1 into
    // 4294967295. A space that is not found ends up the same way, with colour 0, and the painting
    // then uses palette colours or leaves the coloured line out.
    const auto space =
        spaceId < 0 ? Archive::ConstObjectPtr<Space>() : Archive::findCommittedObject<Space>(std::uint32_t(spaceId));
    m_outlineColour = space ? space->getColour() : 0;
}

void ArrayCreationToolPainter::paint(QPainter* painter, const QPalette& palette) const
{
    paintFixtures(painter, palette);
    paintOutline(painter, palette);
    m_handle.paint(painter, palette);
    m_marker.paint(painter);
}

void ArrayCreationToolPainter::paintFixtures(QPainter* painter, const QPalette& palette) const
{
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    // Returning here skips the order line too, as it is drawn from the end of this method.
    if (!style)
        return;
    painter->save();
    QColor normal = palette.color(QPalette::Current, QPalette::AlternateBase);
    normal.setAlpha(128);
    const QBrush normalBrush(normal);
    const QBrush outsideBrush(style->colour(VeskoStyle::Negative));
    const QBrush beyondBrush(palette.color(QPalette::Current, QPalette::Text));
    const QColor edge =
        m_outlineColour ? colourOf(m_outlineColour) : palette.color(QPalette::Current, QPalette::WindowText);
    // Width 0 is a cosmetic pen: one pixel wide at any zoom.
    painter->setPen(QPen(edge, 0, Qt::SolidLine));
    painter->setBrush(normalBrush);
    // Elements are relative to the array's centre. The global position places them on the plan,
    // the local one places them for the space test: with global (300, 200) and local (100, 80), an
    // element at (50, 0) is drawn at (350, 200) and tested at (150, 80).
    const QPointF global = m_model.value(FixtureArray::GlobalPosition).toPointF();
    const QPointF local = m_model.fixtureArray().localPosition;
    const int shape = m_model.fixtureArray().fixtureShape;
    const QSize fixture = m_model.value(FixtureArray::FixtureSize).toSize();
    const QSizeF size(fixture);
    // Centred on the origin, so that rotation turns a fixture about its own middle: 60 by 40
    // starts at (-30, -20).
    const QRectF centred(QPointF(-size.width() / 2, -size.height() / 2), size);
    const FixtureArrayErrorStatus& status = m_model.errorStatus();
    const std::uint32_t capacity = status.capacity();
    bool beyond = false;
    std::size_t index = 0;
    for (const FixtureArray::Element& element : m_model.elements()) {
        const QPointF p = QPointF(element.x, element.y) + global;
        bool outside = false;
        if (!beyond) {
            // Capacity is used up in creation order. With room for 3 of 5 fixtures, indexes 0 to 2
            // are tested against the space; index 3 switches the brush, which then stays for index
            // 4 as well, and neither is tested.
            if (index < capacity) {
                outside = !status.isInsideSpace(QPointF(element.x, element.y) + local);
                if (outside)
                    painter->setBrush(outsideBrush);
            } else {
                beyond = true;
                painter->setBrush(beyondBrush);
            }
        }
        // A circle looks the same at any angle, so the element's angle is used for rectangles
        // alone. A shape other than 0 or 1 draws nothing.
        if (shape == 1) {
            painter->drawEllipse(QRectF(p - QPointF(size.width() / 2, size.height() / 2), size));
        } else if (shape == 0) {
            // QTransform applies the last operation first: the rectangle is rotated about the
            // origin and then moved to its place.
            const QTransform t = QTransform().translate(p.x(), p.y()).rotate(element.angle);
            painter->drawPolygon(t.map(QPolygonF(centred)), Qt::OddEvenFill);
        }
        if (outside)
            painter->setBrush(normalBrush);
        ++index;
    }
    painter->restore();
    paintOrderLine(painter, palette);
}

void ArrayCreationToolPainter::paintOrderLine(QPainter* painter, const QPalette& palette) const
{
    const auto& elements = m_model.elements();
    // front() below needs at least one element.
    if (elements.empty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPointF global = m_model.value(FixtureArray::GlobalPosition).toPointF();
    const QColor text = palette.color(QPalette::Current, QPalette::Text);
    const QSize fixture = m_model.value(FixtureArray::FixtureSize).toSize();
    // The start marker is a fifth of the fixture in each direction, in whole units: 62 by 40 gives
    // 12 by 8, placed from (-6, -4). A side under 2.5 rounds to 0.
    const QSizeF c(std::round(fixture.width() / 5.0), std::round(fixture.height() / 5.0));
    const QPointF h(-std::round(c.width() / 2), -std::round(c.height() / 2));
    const QPointF first = QPointF(elements.front().x, elements.front().y) + global;
    // The marker turns with the array's angle, not with the first element's own.
    const QTransform marker =
        QTransform().translate(first.x(), first.y()).rotate(m_model.value(FixtureArray::Angle).toDouble());
    painter->setPen(Qt::NoPen);
    painter->setBrush(text);
    painter->drawPolygon(marker.map(QPolygonF(QRectF(h, c))));
    // The line from fixture to fixture as separate segments: stroking one
    // path of thousands of points (dashed, antialiased) costs many frames.
    QVector<QLineF> segments;
    segments.reserve(qsizetype(elements.size()));
    QPointF from = first;
    // Starts at the second element, so n fixtures give n - 1 segments and a single fixture gives
    // none.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const QPointF to = QPointF(elements[i].x, elements[i].y) + global;
        segments.append(QLineF(from, to));
        from = to;
    }
    painter->setBrush(Qt::NoBrush);
    if (m_outlineColour) {
        // The solid line goes under the dotted one, so the space's colour shows between the dots.
        // Cosmetic pens keep both at the same width on screen at any zoom.
        QPen under(colourOf(m_outlineColour), 2, Qt::SolidLine);
        under.setCosmetic(true);
        painter->setPen(under);
        painter->drawLines(segments);
    }
    QPen dotted(text, 2, Qt::DotLine);
    dotted.setCosmetic(true);
    painter->setPen(dotted);
    painter->drawLines(segments);
    painter->restore();
}

void ArrayCreationToolPainter::paintOutline(QPainter* painter, const QPalette& palette) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    // The solid base line lies under the dashes and fills their gaps, which keeps the outline
    // visible over light and dark parts of the plan. Both pens need the same width for this.
    QPen base(palette.color(QPalette::Current, QPalette::Base), Pellin::dpiScaled(2), Qt::SolidLine);
    base.setCosmetic(true);
    painter->setPen(base);
    painter->drawPath(m_outline);
    QPen dashed(palette.color(QPalette::Current, QPalette::Button), Pellin::dpiScaled(2), Qt::DashLine);
    dashed.setCosmetic(true);
    painter->setPen(dashed);
    painter->drawPath(m_outline);
    painter->restore();
}
