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
class VeskoPlanSpaceItem;
class VeskoSelectionManager;

class VeskoPlanSpaceEditHandle
{
public:
    static constexpr int HandleType = 65542; // QGraphicsItem::UserType + 6

    VeskoPlanSpaceEditHandle(int index, VeskoPlanSpaceItem& spaceItem) : m_index(index), m_spaceItem(spaceItem) {}
    virtual ~VeskoPlanSpaceEditHandle() = default;

    int index() const { return m_index; }
    VeskoPlanSpaceItem& spaceItem() const { return m_spaceItem; }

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
    VeskoPlanSpaceItem& m_spaceItem;
    std::optional<Drag> m_drag;
};
