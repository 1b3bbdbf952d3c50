#pragma once

// What the plan modes that place or move one kind of item share: a preview
// that follows the pointer (snapped to the grid unless Shift is held), the
// space under it and its colour, the space-local location of a click, single
// or repeated placement (a click with Control held places one item and keeps
// the mode, also once Control is let go; a plain click places the last one
// and leaves, Escape leaves at once), and the order of a move's end:
// copy with Alt, else move, then always finish. The concrete painter says how
// its items are created, copied and moved. The keys place as the pointer
// does: the arrows move the plan's key cursor, which the preview follows,
// and Return places there.

#include "model/core/space_location.h"
#include "plan/plan_key_cursor.h"

#include <QObject>
#include <QPointF>
#include <QRgb>

#include <cstdint>

class GeometryCache;
class QAbstractState;
class QGraphicsItem;
class QKeyEvent;
class PlanCanvas;

class ItemPainter : public QObject
{
    Q_OBJECT

public:
    // The state is the mode's state of the mode machine: entering it starts
    // placing, leaving it ends the mode.
    ItemPainter(GeometryCache& geometry, QAbstractState* state, QObject* parent = nullptr);
    ~ItemPainter() override;

    // The plan the preview is shown on; built after the painters.
    void setCanvas(PlanCanvas* canvas);
    PlanCanvas* canvas() const { return m_canvas; }

    QPointF snappedPoint(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) const;
    // The plan scene calls these while the pointer or a drag moves over the
    // canvas, for a click or the drop of a new item, and for the release at
    // the end of a move.
    void trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    SpaceLocation locationAt(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    void place(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    void drop(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    // Abandons a move of an existing item (Escape): nothing moves or is
    // copied, the preview goes and the move's mode finishes.
    void cancelMove();
    void setItemVisible(bool visible);
    // An arrow or Return while the mode places; false for any other key.
    bool key(QKeyEvent* event);
    // The preview at the keyboard's cursor, where Return places: the plan
    // took the focus, or the mode began while the plan had it.
    void showAtKeyCursor();

    bool isOverSpace() const { return m_currentSpace != -1; }
    int currentSpace() const { return m_currentSpace; }
    void refreshSpaceColour();
    // True: the next placement without Control ends the mode.
    void setSingleShot(bool singleShot);
    bool isSingleShot() const { return m_singleShot; }
    bool hasPlaced() const { return m_placed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void setPreviewItem(QGraphicsItem* item) { m_preview = item; }
    QGraphicsItem* previewItem() const { return m_preview; }
    GeometryCache& geometry() const { return m_geometry; }

    // Ends a move of an existing item: forgets it, takes the preview off
    // the plan, posts the mode's finishing event.
    virtual void finishMoving() = 0;
    virtual bool canDrop() = 0;
    // The colour of the space under the pointer, 0 for none.
    virtual void setSpaceColour(QRgb colour) = 0;
    virtual void createAt(const SpaceLocation& location, bool singleShot) = 0;
    virtual void copyTo(const SpaceLocation& location) = 0;
    virtual void moveTo(const SpaceLocation& location) = 0;
    virtual void deactivate() = 0;

private:
    void onStateEntered();
    void onStateExited();
    static QRgb colourOf(int spaceId);

    GeometryCache& m_geometry;
    PlanCanvas* m_canvas = nullptr;
    int m_currentSpace = -1;
    QGraphicsItem* m_preview = nullptr;
    bool m_singleShot = false;
    bool m_placed = false;
    bool m_filtering = false;
    PlanKeyCursor m_keyCursor;
};
