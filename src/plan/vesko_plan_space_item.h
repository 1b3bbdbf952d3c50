#pragma once

// The item of a space on the plan: its outline at its position inside the
// space that holds it (the item of that space is its parent item), filled
// with a light tint of its colour (leaving holes where its child spaces lie,
// so nested tints never stack) and outlined in it. The space tree of the
// plan is the tree of these items under the item of space 0, which shows
// neither fill nor border until it is selected or active. While the space
// editor runs, a selected item offers its edges for new vertices and shows
// a handle on every corner and side.

#include "plan/abstract_plan_item_callback.h"
#include "plan/space_edit_handle.h"
#include "plan/vesko_plan_space_edit_handle.h"

#include <QColor>
#include <QGraphicsPathItem>
#include <QPolygonF>

#include <memory>
#include <vector>

class GeometryCache;
class Space;
class VertexHandle;

class VeskoPlanSpaceItem : public QGraphicsPathItem, public SpaceEditHandle, public EditedSpaceOutline
{
public:
    static constexpr int Type = QGraphicsItem::UserType + 1;

    VeskoPlanSpaceItem(AbstractPlanItemCallback<VeskoPlanSpaceItem>* callback, QGraphicsItem* parent = nullptr);
    ~VeskoPlanSpaceItem() override;

    int type() const override { return Type; }
    int storeKey() const { return m_spaceId; }
    int spaceId() const override { return m_spaceId; }
    int parentSpaceId() const override;
    QGraphicsItem& outlineItem() override { return *this; }

    // Takes the space's outline, position and colour.
    void update(const Space& space);
    using QGraphicsItem::update;
    // Re-reads the position of the committed space.
    void updatePosition();
    // The outline in the space's coordinates, as last taken (committed).
    const QPolygonF& outline() const override { return m_outline; }
    // The outline drawn now: the committed one or a handle drag's preview.
    const QPolygonF& shownOutline() const override { return m_shown; }
    void showOutline(const QPolygonF& outline) override;
    // Whether the committed space may take the outline where it stands.
    bool isAcceptableOutline(const QPolygonF& outline) const override;
    // A point of the item snapped as the plan snaps (Shift: unsnapped).
    QPointF snapLocalPoint(const QPointF& point, Qt::KeyboardModifiers modifiers) const override;

    // Handles: shown while spaces are edited and this space (not the
    // project space) is selected.
    void setEditing(bool editing);
    bool handlesShown() const;
    void updateHandleVisibility();
    void updateHandles() override;
    // The handle pairs: side i's square, then corner i's circle.
    const std::vector<std::unique_ptr<VeskoPlanSpaceEditHandle>>& handles() const { return m_handles; }
    VertexHandle* vertexHandle(int index) const;
    // The drag of a corner the space editor has just inserted, continuing
    // the press that inserted it; null without such a corner.
    VertexHandle* beginInsertedVertexDrag(int index, const QPointF& planPoint, GeometryCache& geometry);

    // Drawn like a selected space (the active space).
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // SpaceEditHandle: a selected space other than the project space offers
    // its edges.
    int editedSpaceId() const override { return m_spaceId; }
    EdgeHit edgeHit(const QPointF& spacePoint, double viewScale) const override;

    // Selects the space alone unless it is selected already.
    void select();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The space's menu, after selecting it.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void rebuildHandles();

    AbstractPlanItemCallback<VeskoPlanSpaceItem>* m_callback;
    int m_spaceId = -1;
    QPolygonF m_outline;
    QPolygonF m_shown;
    QColor m_colour;
    bool m_editing = false;
    bool m_highlighted = false;
    std::vector<std::unique_ptr<VeskoPlanSpaceEditHandle>> m_handles;
};
