#pragma once

// A tool of the plan canvas: the canvas holds one active tool at a time and
// gives it the pointer's presses, moves and releases and the keys first, lets
// it paint over the plan's foreground and tells it when the pointer enters
// or leaves the view. What the tool does not take stays the canvas's own
// (selection, bands, menus). The tool knows the canvas only through
// `PlanCanvas`, never the scene's class.

#include <QCursor>
#include <QRectF>

#include <optional>

class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPainter;

class PlanTool
{
public:
    virtual ~PlanTool() = default;

    // Each is true when the tool took the event; the canvas then accepts it
    // and does nothing more with it.
    virtual bool press(QGraphicsSceneMouseEvent* event) = 0;
    virtual bool move(QGraphicsSceneMouseEvent* event) = 0;
    virtual bool release(QGraphicsSceneMouseEvent* event) = 0;
    virtual bool key(QKeyEvent*) { return false; }
    // Drawn over everything on the plan, in plan coordinates.
    virtual void paintOver(QPainter*, const QRectF&) {}
    // The pointer entered or left the canvas's view.
    virtual void enter() {}
    virtual void leave() {}
    // The tool stops being the active one: a drag under way ends without effect.
    virtual void deactivate() {}
    // The plan took the keyboard's focus: what the tool places or draws
    // shows at once where Return would put it.
    virtual void showKeyCursor() {}
    // The pointer's look once the tool has taken a move or a release; none
    // leaves it as it is (a tool that sets its own look as it goes).
    virtual std::optional<QCursor> toolCursor() const = 0;
};
