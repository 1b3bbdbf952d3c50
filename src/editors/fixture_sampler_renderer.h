#pragma once

// Draws a space's fixture sampler (its pixel grid) on the plan while the
// grid is edited, and turns mouse drags into moves and resizes of it: the
// plan outside the sampler is dimmed, the grid lines and the cells that hold
// fixtures are drawn inside its turned rectangle, and its edges and corners
// are handles. It is the plan's active tool while a pixel-grid mode runs:
// the plan repaints its foreground where `invalidated` says and shows
// `cursor`. A grid without rows or columns draws no lines and no
// cells; an edge dragged past the opposite one swaps with it, so the size
// handed on is never negative.

#include "model/core/pixel_matrix.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/fixture_sampler_geometry.h"
#include "plan/plan_tool.h"
#include "style/resize_handle.h"

#include <QBrush>
#include <QCursor>
#include <QLineF>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <vector>

class QGraphicsSceneMouseEvent;
class QPainter;

// Where a drag's move or resize goes: the pixel-grid editor, which makes the
// renderer and turns each into an edit of the project.
class FixtureSamplerPlacement
{
public:
    virtual ~FixtureSamplerPlacement() = default;
    virtual bool moveSampler(const QPointF& centre) = 0;
    virtual bool resizeSampler(const QPointF& centre, const QSizeF& size) = 0;
};

class FixtureSamplerRenderer : public QObject, public PlanTool
{
    Q_OBJECT

public:
    enum DragMode : int { NoDrag = 0, Moving = 1, Resizing = 2 };
    // Edge flags; 15 the inside (a move).
    enum Hit : int { Top = 1, Left = 2, Bottom = 4, Right = 8, Inside = 15 };

    // The owner outlives the renderer; so does the placement.
    FixtureSamplerRenderer(QObject& owner, FixtureSamplerPlacement& placement);
    ~FixtureSamplerRenderer() override;

    // Pens and the outside brush from the current palette.
    void updatePalette();
    // The space's colour, with alpha: the cells' fill and a contrasting outline.
    void setColour(QRgb rgba);
    void setGeometry(const FixtureSamplerGeometry& rect, const FixtureSampler::Grid& grid);
    void setSceneTransform(const QTransform& transform);
    void setCells(const PixelMatrix::CellMap& cells);

    void paint(QPainter* painter, const QRectF& exposed);
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void cancelDrag() { m_dragMode = NoDrag; }

    // PlanTool, over the operations above: it takes every press and move;
    // of the releases, the left one.
    void paintOver(QPainter* painter, const QRectF& exposed) override { paint(painter, exposed); }
    bool press(QGraphicsSceneMouseEvent* event) override;
    bool move(QGraphicsSceneMouseEvent* event) override;
    bool release(QGraphicsSceneMouseEvent* event) override;
    // The pointer leaving the view, or the mode ending, drops a drag.
    void leave() override { cancelDrag(); }
    void deactivate() override { cancelDrag(); }
    const QCursor& cursor() const { return m_cursor; }
    std::optional<QCursor> toolCursor() const override { return m_cursor; }

    // What the plan shows, in the sampler's local coordinates (its centre
    // the origin).
    const std::vector<QLineF>& gridLines() const { return m_gridLines; }
    const std::vector<QRectF>& cellRects() const { return m_cellRects; }
    const QRectF& localRect() const { return m_localRect; }
    const QTransform& localTransform() const { return m_localTransform; }
    // The sampler's outline on the plan.
    QPolygonF planArea() const;
    int hitFlags() const { return m_hitFlags; }
    int dragMode() const { return m_dragMode; }
    const ResizeHandle& resizeCursor() const { return m_resizeCursor; }
    const QPen& cellPen() const { return m_cellPen; }
    const QBrush& cellBrush() const { return m_cellBrush; }
    const FixtureSampler::Grid& grid() const { return m_grid; }

    // The turn of the resize cursor for a handle, in degrees.
    static double handleAngle(int hitFlags);
    // The handle under a point in local coordinates for a tolerance.
    int hitTest(const QPointF& local, double tolerance) const;

signals:
    // The plan area to repaint; an empty rect repaints the whole foreground.
    void invalidated(const QRectF& rect);

private:
    void rebuildLocalTransform();
    void rebuildGrid();
    void rebuildCells();
    void hover(QGraphicsSceneMouseEvent* event);
    void resizeTo(const QPointF& planPoint);
    void updateCursor(const QPointF& planPoint);
    void hideResizeCursor();
    void invalidate(const QRectF& rect);

    FixtureSamplerPlacement& m_placement;
    int m_dragMode = NoDrag;
    QPointF m_position;
    QSizeF m_size{-1, -1};
    double m_angle = 0;
    FixtureSampler::Grid m_grid{1, 1};
    PixelMatrix::CellMap m_cells;
    std::vector<QRectF> m_cellRects;
    std::vector<QLineF> m_gridLines;
    QTransform m_sceneTransform;
    QTransform m_localTransform;
    QRectF m_localRect;
    QPointF m_pressOffset;
    int m_hitFlags = 0;
    QCursor m_cursor;
    ResizeHandle m_resizeCursor;
    QPen m_framePen;
    QPen m_gridPen;
    QPen m_cellPen;
    QBrush m_outsideBrush;
    QBrush m_cellBrush;
    int m_handleSize = 3;
};
