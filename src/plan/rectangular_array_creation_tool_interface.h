#pragma once

// The gestures of a rectangular fixture array: following the pointer from
// an anchor (the grid grows cell by cell towards the pointer and starts in
// the anchor's corner), dragging an edge or corner to add or take away
// columns and rows while the opposite side stays put, and the outline as a
// rectangle turned with the array.

#include "plan/array_creation_tool_interface.h"

#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <cstdint>

class RectangularArrayCreationToolInterface : public ArrayCreationToolInterface
{
    Q_OBJECT

public:
    explicit RectangularArrayCreationToolInterface(const Parts& parts, QObject* parent = nullptr);

    void updateGeometry() override;
    int edgesAt(const QPointF& point) const override;
    bool contains(const QPointF& point) const override;
    void beginPlacement(const QPointF& anchor) override;
    void follow(const QPointF& point) override;
    void resizeTo(const QPointF& point) override;
    void showResizeMarker(const QPointF& point, int edges) override;
    QPointF cellPoint(const QPoint& cells) const override;

    QRectF bounds() const { return m_bounds; }
    QPolygonF outline() const { return m_outline; }
    int placementEdges() const { return m_edges; }
    // Half toward zero: 2.5 gives 2, -2.5 gives -2.
    static int roundHalfTowardZero(double value);
    // The grid a drag of columns by rows becomes when the project takes at
    // most `capacity` fixtures: both sides shrunk by one factor, so that it
    // keeps the drag's shape, never below one by one.
    static QSize fittingGrid(int columns, int rows, std::uint32_t capacity);

signals:
    void rectChanged(QRectF geometryRect);

private:
    QRectF m_bounds;
    QPolygonF m_outline;
    QPointF m_anchor;
    int m_cellX = 0;
    int m_cellY = 0;
    int m_edges = 15;
};
