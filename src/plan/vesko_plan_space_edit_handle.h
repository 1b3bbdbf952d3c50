#pragma once

// A handle on a space's outline while spaces are edited: the circle on a
// corner or the square on a side. A drag previews the reshaped outline on
// the space's item and the release stores it as one undo step, or puts the
// stored outline back when the new one is not acceptable.

#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <optional>

class GeometryCache;
class QGraphicsItem;
class UndoFramework;
class VeskoSelectionManager;

// What the handles edit: the outline of the space item they sit on, which
// makes them as its child items.
class EditedSpaceOutline
{
public:
    virtual ~EditedSpaceOutline() = default;
    // The space's item, the handles' parent item.
    virtual QGraphicsItem& outlineItem() = 0;
    virtual int spaceId() const = 0;
    // The space that holds this one, or -1 when no space item holds it.
    virtual int parentSpaceId() const = 0;
    // The outline in the space's coordinates, as last taken (committed).
    virtual const QPolygonF& outline() const = 0;
    // The outline drawn now: the committed one or a handle drag's preview.
    virtual const QPolygonF& shownOutline() const = 0;
    virtual void showOutline(const QPolygonF& outline) = 0;
    // Whether the committed space may take the outline where it stands.
    virtual bool isAcceptableOutline(const QPolygonF& outline) const = 0;
    // A point of the item snapped as the plan snaps (Shift: unsnapped).
    virtual QPointF snapLocalPoint(const QPointF& point, Qt::KeyboardModifiers modifiers) const = 0;
    virtual void updateHandles() = 0;
};

class VeskoPlanSpaceEditHandle
{
public:
    static constexpr int HandleType = 65542; // QGraphicsItem::UserType + 6

    VeskoPlanSpaceEditHandle(int index, EditedSpaceOutline& spaceItem) : m_index(index), m_spaceItem(spaceItem) {}
    virtual ~VeskoPlanSpaceEditHandle() = default;

    int index() const { return m_index; }
    EditedSpaceOutline& spaceItem() const { return m_spaceItem; }

    virtual void updatePosition() = 0;
    virtual QGraphicsItem* graphicsItem() = 0;
    // Previews the outline with the handle moved by the offset (in the
    // space's coordinates); whether the preview is acceptable.
    virtual bool drag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double scale) = 0;
    virtual QString undoText() const = 0;
    int handleType() const { return HandleType; }

    // The drag of one press: begun at a plan point, previewed at every move,
    // stored or reverted at the release.
    void beginDrag(const QPointF& planPoint, GeometryCache& geometry, bool insertedVertex);
    void dragTo(const QPointF& planPoint, Qt::KeyboardModifiers modifiers, GeometryCache& geometry, double scale);
    // True when the new outline was stored; it goes to the undo stack as an
    // edit of the shared selection's project, and needs all three.
    bool endDrag(const QPointF& planPoint, Qt::KeyboardModifiers modifiers, double scale, GeometryCache* geometry,
                 UndoFramework* undo, VeskoSelectionManager* selection);
    bool commit(UndoFramework* undo, VeskoSelectionManager* selection);
    void revert();
    QPointF dragOffset(const QPointF& planPoint, GeometryCache& geometry) const;
    bool isDragging() const { return m_drag.has_value(); }

protected:
    bool isInsertedVertexDrag() const { return m_drag && m_drag->insertedVertex; }

private:
    struct Drag
    {
        QPointF start; // in the frame of the space's parent space
        std::uint32_t parentSpace = 0;
        bool insertedVertex = false;
        bool valid = true;
    };

    int m_index;
    EditedSpaceOutline& m_spaceItem;
    std::optional<Drag> m_drag;
};
