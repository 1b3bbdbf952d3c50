/*
 * Serves as the do-nothing base for cell painting: it keeps only the cosmetic pen up to date, and
 * holds one highlight colour for the whole process.
 */
#include "plan/plan_fixture_brush.h"

namespace {

QColor& sharedHighlight()
{
    static QColor colour(Qt::blue);
    return colour;
}

} // namespace

PlanFixtureBrush::PlanFixtureBrush()
{
    // The invalid colour selects black, so pen() is usable before a caller sets one.
    PlanFixtureBrush::setColour(QColor());
}

PlanFixtureBrush::~PlanFixtureBrush() = default;

void PlanFixtureBrush::setFixtureInstance(const FixtureInstance&) {}

void PlanFixtureBrush::setShape(int) {}

void PlanFixtureBrush::paintOutline(QPainter*, const PlanFixturePaintOptions&) {}

void PlanFixtureBrush::setColour(const QColor& colour)
{
    m_pen = QPen(colour.isValid() ? colour : QColor(Qt::black), 0);
    m_pen.setCosmetic(true);
}

void PlanFixtureBrush::setHighlightColour(const QColor& colour)
{
    sharedHighlight() = colour;
}

QColor PlanFixtureBrush::highlightColour()
{
    return sharedHighlight();
}
