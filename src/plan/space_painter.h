#pragma once

// The plan's space drawing tool. Inside the active space the user drags a
// rectangle, or clicks vertex after vertex and closes the outline on the
// first vertex. Dotted previews follow the pointer and turn to the negative
// colour where the shape would leave the parent space or cross itself; such
// a shape creates nothing. While a freeform outline is drawn its vertices
// are steps on the tool's own undo stack, so Undo and Backspace take back
// the last vertex; the finished space enters the project's history as one
// "Create Space" step, takes the next colour of the space colour cycle, and
// the space editor opens on it. The tool's texts belong to its mode state.
// It is the plan's active tool while its mode runs; the plan's state follows
// the tool's phase.

#include "appengine/services/modes/freeform_space_painter_state.h"
#include "pellin_widgets/plan/plan_tool_tip.h"
#include "plan/anti_aliased_graphics_item.h"
#include "plan/dashed_line_graphics_item.h"
#include "plan/plan_edit_services.h"
#include "plan/plan_key_cursor.h"
#include "plan/plan_tool.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QLineF>
#include <QObject>
#include <QPolygonF>
#include <QRectF>
#include <QUndoStack>

#include <cstdint>
#include <functional>

class GeometryCache;
class SpaceCommandHost;
class PlanCanvas;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

class SpacePainter : public QObject, public PlanTool
{
    Q_OBJECT

public:
    enum State : int { Inactive = 0, Idle = 1, Rectangle = 2, Freeform = 3 };
    // Where the pointer's gesture stands: no button down, a left press not
    // yet a drag or a click, or a shape under way.
    enum class Phase { Waiting, Pressed, Drawing };

    // How close, in view pixels, a click must come to the first vertex to
    // close a freeform outline.
    static constexpr double CloseDistance = 6.0;

    SpacePainter(const PlanEditServices& services, GeometryCache& geometry, SpaceCommandHost& host,
                 QObject* parent = nullptr);
    ~SpacePainter() override;

    // The previews go into this plan; the painter draws nothing without one.
    void attachPlan(PlanCanvas& plan);
    void detachPlan();

    // Pens follow the palette and the style.
    void updateColours();
    void updateIcons() { updateColours(); }

    State state() const { return m_state; }
    // A rectangle or freeform outline is under way (its mode may follow).
    bool isDrawing() const { return drawingState() == Rectangle || drawingState() == Freeform; }
    Phase phase() const;

    // PlanTool, while the mode runs: a left press, then a drag far enough
    // starts a rectangle and a release without one a freeform outline's
    // first vertex; moves follow the pointer, releases end a rectangle or
    // place a vertex. Backspace and Delete take back a freeform outline's
    // last vertex. The right press is the plan's: it leaves the painter.
    // The keys draw as the pointer does: the arrows move the plan's key
    // cursor (the start marker or the rubber line's end follows it), Return
    // starts an outline there, adds a vertex, or closes the outline on the
    // start vertex; Escape stays the mode's.
    bool press(QGraphicsSceneMouseEvent* event) override;
    bool move(QGraphicsSceneMouseEvent* event) override;
    bool release(QGraphicsSceneMouseEvent* event) override;
    bool key(QKeyEvent* event) override;
    void leave() override;
    // The start marker, or the rubber line, at the keyboard's cursor.
    void showKeyCursor() override;
    void deactivate() override { m_pressed = false; }
    std::optional<QCursor> toolCursor() const override { return std::nullopt; }

    // The plan's pointer, in plan coordinates, with the view's scale.
    void trackMouse(const QPointF& point, Qt::KeyboardModifiers modifiers, double viewScale);
    // The button went down at `pressPoint` and moved far enough: a rectangle.
    void startRectangle(const QPointF& pressPoint, const QPointF& point, Qt::KeyboardModifiers modifiers);
    // A click without such a move: the first vertex of a freeform outline.
    void startFreeformSpace(const QPointF& pressPoint, Qt::KeyboardModifiers modifiers, double viewScale);
    void release(const QPointF& point, Qt::KeyboardModifiers modifiers);
    // Backspace or Delete while drawing a freeform outline.
    void undoLastVertex();
    // The pointer left the plan view.
    void hideRubberLine();

    // What the previews show.
    bool isInvalid() const { return m_invalid; }
    int parentSpace() const { return m_parentSpace; }
    const QRectF& rect() const { return m_rect; }
    const QLineF& rubberLine() const { return m_rubberLine; }
    const QPolygonF& polygon() const { return m_polygon; }
    const QUndoStack& undoStack() const { return m_undoStack; }
    const DashedLineGraphicsItem<QGraphicsRectItem>& rectItem() const { return m_rectItem; }
    const DashedLineGraphicsItem<QGraphicsLineItem>& lineItem() const { return m_lineItem; }
    const DashedLineGraphicsItem<QGraphicsPathItem>& pathItem() const { return m_pathItem; }
    const QGraphicsEllipseItem& startMarker() const { return m_startMarker; }
    const QGraphicsEllipseItem& endMarker() const { return m_endMarker; }
    // Beside the pointer while it is outside the space new spaces go into:
    // why a click there starts nothing.
    const PlanToolTip& outsideNote() const { return m_outsideNote; }

    // The colour of a shape that may not be drawn: the style's negative one.
    static QColor negativeColour();
    // Whether two segments cross at a point other than their ends.
    static bool segmentsCross(const QLineF& a, const QLineF& b);

private:
    void setState(State state);
    void onStateChanged(State oldState, State newState);
    // The state the pointer is drawn in: a shape just started counts before
    // its mode state is entered.
    State drawingState() const { return m_started != Inactive ? m_started : m_state; }
    void setParentSpace();
    void updateRectangle(const QPointF& point, Qt::KeyboardModifiers modifiers);
    bool rectangleCrossesParent() const;
    bool lineCrossesEdges(const QLineF& line, const QPolygonF& ring) const;
    void finishRectangle();
    void updateRubberLine(const QPointF& point, Qt::KeyboardModifiers modifiers, double viewScale);
    void addEdgeToFreeformSpace();
    void createSpace(const QPolygonF& polygon);
    void reset();
    void post(int eventType);
    QPointF snap(const QPointF& point, Qt::KeyboardModifiers modifiers) const;
    void placeStartMarker(const QPointF& point);
    void updateOutsideNote(const QPointF& point);
    // The innermost space on the plan at the point; -1 for none.
    int spaceUnder(const QPointF& point) const;
    void addToPlan(QGraphicsItem& item);
    void removeFromPlan(QGraphicsItem& item);
    void setPathFromPolygon();
    // Return at the key cursor: a first vertex, the next one, or the close.
    void placeAtKeyCursor();
    double keyViewScale() const;
    // The drawing mode's tip says what the last key did.
    void showKeyStep(FreeformSpacePainterState::KeyStep step);

    PlanEditServices m_services;
    GeometryCache& m_geometry;
    SpaceCommandHost& m_host;
    PlanCanvas* m_plan = nullptr;
    QRectF m_rect;
    QLineF m_rubberLine;
    QPolygonF m_polygon;
    bool m_invalid = false;
    int m_parentSpace = -1;
    QPolygonF m_parentOutline;
    // The last pointer's scale, for the closing distance after an undo.
    double m_viewScale = 1;
    DashedLineGraphicsItem<QGraphicsRectItem> m_rectItem;
    DashedLineGraphicsItem<QGraphicsPathItem> m_pathItem;
    DashedLineGraphicsItem<QGraphicsLineItem> m_lineItem;
    AntiAliasedGraphicsItem<QGraphicsEllipseItem> m_startMarker;
    AntiAliasedGraphicsItem<QGraphicsEllipseItem> m_endMarker;
    PlanToolTip m_outsideNote;
    State m_state = Inactive;
    State m_started = Inactive;
    // The left press a drag or a click will make a shape of, on the plan.
    bool m_pressed = false;
    QPointF m_pressedAt;
    std::function<void(State, State)> m_onStateChanged;
    QUndoStack m_undoStack;
    PlanKeyCursor m_keyCursor;
};
