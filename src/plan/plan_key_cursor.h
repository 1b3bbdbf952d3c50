#pragma once

// The keyboard's pointer on the plan, shared by the modes that place or draw
// there: the arrows move it from where a new mode starts it (on the
// selection, else where it last stood in any mode, else the centre of what
// the plan's view shows), and Return uses the point it stands on. A coarse step is about ten screen
// pixels in whole cells of the plan's snapping (one grid cell with the grid
// snapped to), from the cell the cursor stands in, so that objects placed
// a few presses apart stand evenly spaced; a fine step (Shift) is one screen
// pixel, at least one plan unit, and leaves the point unsnapped, so that it
// moves also while the grid is snapped to. It never leaves the plan's rectangle, however long an arrow
// is held, and the view scrolls to keep it in sight. The pointer's moves
// carry it on from where the pointer left.

#include <QPointF>
#include <Qt>

#include <optional>

class PlanCanvas;
class QGraphicsView;
class QKeyEvent;

class PlanKeyCursor
{
public:
    static constexpr double Step = 10.0;
    static constexpr double FineStep = 1.0;

    // The arrow's direction in plan units of one step, none for another key
    // or modifiers other than Shift (and the keypad's).
    static std::optional<QPointF> arrowStep(const QKeyEvent& event);
    // Return or Enter without modifiers.
    static bool isCommitKey(const QKeyEvent& event);
    // Ctrl+Return or Ctrl+Enter: an array of what is placed starts there.
    static bool isArrayKey(const QKeyEvent& event);

    // Where the cursor stands; where the plan starts it until a key or the
    // pointer moved it in this mode.
    QPointF position(const PlanCanvas* plan) const;
    bool hasMoved() const { return m_position.has_value(); }
    // Moves by one arrow step (`direction` from `arrowStep`), kept inside
    // the plan, and returns the new point.
    QPointF step(PlanCanvas* plan, const QPointF& direction);
    // The pointer or the mode put it there, kept inside the plan.
    QPointF moveTo(PlanCanvas* plan, const QPointF& point);
    void follow(PlanCanvas* plan, const QPointF& pointer);
    void reset()
    {
        m_position.reset();
        m_start.reset();
        m_fine = false;
    }
    // A new mode begins: its cursor starts where the plan starts it now,
    // though the mode's own start changes what that would be (adding a type
    // clears the selection the cursor starts on).
    void begin(const PlanCanvas* plan);
    // The modifiers a tool takes the cursor's point with: Shift after a fine
    // step, which the plan then does not snap to the grid.
    Qt::KeyboardModifiers modifiers() const { return m_fine ? Qt::ShiftModifier : Qt::NoModifier; }

    // The plan's first view, null for a plan shown nowhere.
    static const QGraphicsView* firstView(const PlanCanvas* plan);

private:
    static QPointF start(const PlanCanvas* plan);
    static QPointF clamp(const PlanCanvas* plan, const QPointF& point);
    static void reveal(const PlanCanvas* plan, const QPointF& point);

    std::optional<QPointF> m_position;
    std::optional<QPointF> m_start;
    bool m_fine = false;
};
