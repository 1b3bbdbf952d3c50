#pragma once

// Turns the pointer's gestures on the plan into changes of the fixture
// array's properties, one kind of array per subclass. Before the first click
// the array follows the pointer and grows from its anchor; afterwards the
// user drags its body to move it, an edge or ring to resize it and the
// rotation handle to turn it, and clicks beside it to commit it. The
// interface keeps the outline, the handle and the resize marker the painter
// draws, and reports the plan region to repaint.

#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <optional>

class ArrayCreationToolPropertyModel;
class ArrayCreationToolUndoFramework;
class FixturePainter;
class QGraphicsSceneMouseEvent;
class ResizeHandle;
class RotationHandle;

class ArrayCreationToolInterface : public QObject
{
    Q_OBJECT

public:
    enum InteractionState : int { Following = 0, Idle = 1, Moving = 2, Resizing = 3, Rotating = 4 };

    // What the tool shares with its interfaces; none owned.
    struct Parts
    {
        ResizeHandle* marker = nullptr;
        QPainterPath* outline = nullptr;
        RotationHandle* handle = nullptr;
        ArrayCreationToolUndoFramework* undo = nullptr;
        // The single fixture's preview; may be absent.
        FixturePainter* painter = nullptr;
    };

    explicit ArrayCreationToolInterface(const Parts& parts, QObject* parent = nullptr);
    ~ArrayCreationToolInterface() override;

    void setModel(ArrayCreationToolPropertyModel* model);
    ArrayCreationToolPropertyModel* model() const { return m_model; }

    virtual void updateGeometry() = 0;
    // Edge bits under the point: top 1, left 2, bottom 4, right 8.
    virtual int edgesAt(const QPointF& point) const = 0;
    virtual bool contains(const QPointF& point) const = 0;
    virtual void beginPlacement(const QPointF& anchor);
    virtual void follow(const QPointF& point) = 0;
    virtual void resizeTo(const QPointF& point) = 0;
    virtual void showResizeMarker(const QPointF& point, int edges) = 0;
    // The point that following takes as the far corner `cells` columns and
    // rows from where the array started (the keys grow it a cell a press).
    virtual QPointF cellPoint(const QPoint& cells) const = 0;

    // The array follows the pointer from the point on.
    void place(const QPointF& point);
    void setState(int state);
    int state() const { return m_state; }
    std::optional<Qt::CursorShape> cursor() const { return m_cursor; }
    void setViewScale(double scale) { m_viewScale = scale; }
    double viewScale() const { return m_viewScale; }

    void mousePressEvent(QGraphicsSceneMouseEvent* event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    void leaveEvent();
    void hover(const QPointF& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(const QPointF& point);
    void rotate(const QPointF& point, Qt::KeyboardModifiers modifiers);

signals:
    void regionChanged(QRect rect);

protected:
    void onValueChanged();
    void updateHandle();
    void hideMarker();
    QRect markerRect() const;
    // Emits the new region united with the last one and keeps the new one.
    void reportRegion(const QRect& region);
    QPointF globalPosition() const;

    Parts m_parts;
    ArrayCreationToolPropertyModel* m_model = nullptr;
    int m_state = Idle;
    QRect m_lastRegion;
    double m_viewScale = 1.0;
    QPointF m_dragOffset;
    int m_draggedEdges = 0;
    std::optional<Qt::CursorShape> m_cursor;
};
