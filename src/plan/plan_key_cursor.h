#pragma once

// The keyboard's pointer on the plan, shared by the modes that place or draw
// there: the arrows move it by a few screen pixels (one with Shift) from the
// centre of what the plan's view shows, and Return uses the point it stands
// on. It never leaves the plan's rectangle, however long an arrow is held,
// and the view scrolls to keep it in sight. The pointer's moves carry it on
// from where the pointer left.

#include <QPointF>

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

    // Where the cursor stands; the centre of the view until a key or the
    // pointer moved it.
    QPointF position(const PlanCanvas* plan) const;
    bool hasMoved() const { return m_position.has_value(); }
    // Moves by one arrow step (`direction` from `arrowStep`), kept inside
    // the plan, and returns the new point.
    QPointF step(const PlanCanvas* plan, const QPointF& direction);
    // The pointer or the mode put it there, kept inside the plan.
    QPointF moveTo(const PlanCanvas* plan, const QPointF& point);
    void follow(const QPointF& pointer) { m_position = pointer; }
    void reset() { m_position.reset(); }

    // The plan's first view, null for a plan shown nowhere.
    static const QGraphicsView* firstView(const PlanCanvas* plan);

private:
    static QPointF start(const PlanCanvas* plan);
    static QPointF clamp(const PlanCanvas* plan, const QPointF& point);
    static void reveal(const PlanCanvas* plan, const QPointF& point);

    std::optional<QPointF> m_position;
};
