#pragma once

// The application's look of fixture cells: a rectangle or a circle filled
// with the live colour, the selection colour or the tinted space colour,
// outlined in black or the highlight colour, and a frame around composite
// fixtures whose cells are too small to outline.

#include "plan/plan_fixture_brush.h"

#include <QColor>

class QPainterPath;
class QRectF;
struct PlanFeedbackRecord;

class VeskoPlanFixture : public PlanFixtureBrush
{
public:
    void setFixtureInstance(const FixtureInstance& instance) override;
    void setShape(int shape) override { m_shape = shape; }
    void setColour(const QColor& colour) override;
    void paintOutline(QPainter* painter, const PlanFixturePaintOptions& options) override;

    int shape() const { return m_shape; }
    const QColor& fillColour() const { return m_fillColour; }
    void addShape(const QRectF& rect, QPainterPath& path) const;
    void paintElement(QPainter* painter, const PlanFixturePaintOptions& options, const PlanFeedbackRecord& record);

    static bool needsAntialiasing(int shape, double rotation);
    // The cell tint of a space colour: a quarter of it over white.
    static QColor tint(const QColor& colour);

private:
    void drawShape(QPainter* painter, const QRectF& rect, bool asRectangle) const;
    int m_shape = 0;
    QColor m_fillColour;
};
