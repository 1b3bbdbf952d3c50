#pragma once

// How fixture cells are painted: the strategy a fixture renderer hands each
// cell to. The base keeps only a cosmetic pen of its colour.

#include <QColor>
#include <QPen>

class FixtureInstance;
class QPainter;
struct PlanFixturePaintOptions;

class PlanFixtureBrush
{
public:
    PlanFixtureBrush();
    virtual ~PlanFixtureBrush();

    virtual void setFixtureInstance(const FixtureInstance& instance);
    virtual void setShape(int shape);
    virtual void paintOutline(QPainter* painter, const PlanFixturePaintOptions& options);
    virtual void setColour(const QColor& colour);

    const QPen& pen() const { return m_pen; }

    // The outline colour of highlighted fixtures, shared by every brush.
    static void setHighlightColour(const QColor& colour);
    static QColor highlightColour();

protected:
    QPen m_pen;
};
