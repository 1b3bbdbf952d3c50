/*
 * Paints the cells of one plan fixture and the frame around the whole fixture. Shape and tinted
 * fill are stored by the setters and read by paintElement for each cell, while paintOutline takes
 * what it draws from the options alone. Both work out screen sizes from the level of detail and
 * share a limit of three pixels, below which composite cells lose their own outline and the frame
 * takes over. Both put the antialiasing hint back at the end but leave their own pen and brush on
 * the painter.
 */
#include "plan/vesko_plan_fixture.h"

#include "model/programming/fixture_instance.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/plan_feedback_record.h"
#include "plan/plan_fixture_paint_options.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Quarter turns in either direction leave edges axis-aligned: 180 and -90 both give a remainder
// that equals zero, 45 does not.
bool rotated(double rotation)
{
    return std::fmod(rotation, 90.0) != 0.0;
}

// A line of a width in screen pixels: cosmetic, so it keeps its width at
// every zoom without the plan-unit stroke of a width divided by the zoom,
// which costs a path stroke per cell.
QPen outlinePen(const QColor& colour, double screenWidth)
{
    QPen pen(colour, screenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

QColor VeskoPlanFixture::tint(const QColor& colour)
{
    // Source alpha a = 0.25 over opaque white: s * a + d * (1 - a).
    const double a = 0.25;
    // A channel of 100 becomes 25 + 191.25, rounded to 216; 0 becomes 191 and 255 stays 255, so
    // the tint is never darker than 191.
    const auto channel = [a](int s) { return int(std::lround(s * a + 255 * (1.0 - a))); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

bool VeskoPlanFixture::needsAntialiasing(int shape, double rotation)
{
    // Axis-aligned rectangles stay crisp; circles and turned cells are smoothed.
    return shape != 0 || rotated(rotation);
}

void VeskoPlanFixture::setFixtureInstance(const FixtureInstance& instance)
{
    m_shape = int(instance.getPlanShape());
}

void VeskoPlanFixture::setColour(const QColor& colour)
{
    PlanFixtureBrush::setColour(colour);
    // An invalid colour gives white here, so the member is invalid only until the first call;
    // paintElement covers that case with white too.
    m_fillColour = colour.isValid() ? tint(colour) : QColor(Qt::white);
}

void VeskoPlanFixture::addShape(const QRectF& rect, QPainterPath& path) const
{
    if (m_shape == 0)
        path.addRect(rect);
    else
        path.addEllipse(rect);
}

void VeskoPlanFixture::drawShape(QPainter* painter, const QRectF& rect, bool asRectangle) const
{
    if (asRectangle || m_shape == 0)
        painter->drawRects(&rect, 1);
    else
        painter->drawEllipse(rect);
}

void VeskoPlanFixture::paintElement(QPainter* painter, const PlanFixturePaintOptions& options,
                                    const PlanFeedbackRecord& record)
{
    using F = PlanFixturePaintOptions;
    const QRectF r(options.cellPos, options.cellSize);
    // A level of detail of zero or less would break the division for the inset below, so it counts
    // as 1.
    const double lod = options.levelOfDetail > 0 ? options.levelOfDetail : 1.0;
    const int flags = options.flags;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, needsAntialiasing(m_shape, options.rotation));

    // A cell of 10 units at a level of detail of 0.25 is 2.5 pixels wide and counts as small: it
    // is filled as a plain rectangle, even for circles, and gets no outline.
    const bool small = (flags & F::CompositeCell) && std::min(r.width(), r.height()) * lod < 3;
    // Live colour wins over the selection colour, which wins over the space tint. As the live
    // colour hides the selection, an active cell shows it by the ring below instead.
    QColor fill(Qt::white);
    if (flags & F::Active)
        fill = record.displayColour;
    else if (flags & F::Selected)
        fill = options.palette.color(QPalette::Highlight);
    else if (flags & F::OwnColour)
        fill = m_fillColour.isValid() ? m_fillColour : QColor(Qt::white);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    drawShape(painter, r, small);

    // A composite cell gets its ring for its own element's selection; the selection of the whole
    // fixture is then shown by paintOutline.
    const bool ring = (flags & F::Active) && ((flags & F::CompositeCell) ? (flags & F::ElementSelected) : (flags & F::Selected));
    if (ring) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(outlinePen(options.palette.color(QPalette::Highlight), Pellin::dpiScaled(3)));
        // One screen pixel in plan units: at a level of detail of 0.5 the ring moves in by 2
        // units.
        const double inset = 1.0 / lod;
        drawShape(painter, r.adjusted(inset, inset, -inset, -inset), small);
    }
    // Drawn last so that the thin outline stays on top of the ring. Composite cells keep black
    // here, since their highlight belongs to the frame.
    if (!small) {
        const bool highlighted = (flags & F::Highlighted) && !(flags & F::CompositeCell);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(outlinePen(highlighted ? highlightColour() : QColor(Qt::black), Pellin::dpiScaled(1)));
        drawShape(painter, r, false);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void VeskoPlanFixture::paintOutline(QPainter* painter, const PlanFixturePaintOptions& options)
{
    using F = PlanFixturePaintOptions;
    const double lod = options.levelOfDetail > 0 ? options.levelOfDetail : 1.0;
    const int flags = options.flags;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, rotated(options.rotation));
    painter->setBrush(Qt::NoBrush);
    const QRectF& r = options.rect;
    const QPen black = outlinePen(Qt::black, Pellin::dpiScaled(1));
    const QPen highlight = outlinePen(highlightColour(), Pellin::dpiScaled(1));
    // Selection ring first, then the thin frame over it. Without live output the selection already
    // shows in the cell fill, so no ring is needed.
    if ((flags & F::Active) && (flags & F::Selected)) {
        painter->setPen(outlinePen(options.palette.color(QPalette::Highlight), Pellin::dpiScaled(3)));
        const double inset = 1.0 / lod;
        painter->drawRect(r.adjusted(inset, inset, -inset, -inset));
        painter->setPen((flags & F::Highlighted) ? highlight : black);
        painter->drawRect(r);
    } else if (flags & F::Highlighted) {
        painter->setPen(highlight);
        // The same three pixel limit as in paintElement: the black frame replaces the outlines the
        // cells have just lost.
        painter->drawRect(r);
    } else if (std::min(options.cellSize.width(), options.cellSize.height()) * lod < 3) {
        painter->setPen(black);
        painter->drawRect(r);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}
