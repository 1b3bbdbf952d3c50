/*
 * Draws one scene's badge on the plan and keeps its place, tint, tool tip and halo in step with
 * the stored scene. update() takes id, type and space from the scene object; later moves look the
 * scene up again by that id, so a preview, whose id is -1, stays where it was put. setState()
 * drives the halo and the stacking order, and a drag hides the halo until it ends. Hover, icons,
 * selection and the context menu go through the PlanCanvas the item sits in, and without one they
 * do nothing.
 */
#include "plan/vesko_plan_scene_item.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "plan/plan_item_callback.h"
#include "plan/scene_icon_set.h"
#include "style/vesko_style.h"
#include "text_utils/text_utils.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QPen>
#include <QRadialGradient>

namespace {

// The tint of the space an object sits in; a space id that names no space
// (a dangling reference) gives no tint.
std::uint32_t spaceColourOf(std::uint32_t spaceId)
{
    const Archive::ConstObjectPtr<Space> space(spaceId, 0);
    return space ? space->getColour() : 0;
}

} // namespace

VeskoPlanSceneItem::VeskoPlanSceneItem(AbstractPlanItemCallback<VeskoPlanSceneItem>* callback, QGraphicsItem* parent)
    : VeskoPlanItem(parent)
    , m_callback(callback)
{
    setZValue(3.0);
    // The halo reaches 100 units past the badge on each side. As a child item it moves and is
    // deleted with the badge.
    m_halo = new QGraphicsEllipseItem(boundingRect().adjusted(-100, -100, 100, 100), this);
    m_halo->setPen(Qt::NoPen);
    m_halo->setFlag(QGraphicsItem::ItemStacksBehindParent);
    m_halo->hide();
}

// Passes a real callback object instead of null, because the destructor calls m_callback without a
// check.
VeskoPlanSceneItem::VeskoPlanSceneItem(QGraphicsItem* parent)
    : VeskoPlanSceneItem(&unownedPlanItemCallback<VeskoPlanSceneItem>(), parent)
{
}

VeskoPlanSceneItem::~VeskoPlanSceneItem()
{
    // The item only borrows the callback, which must outlive it.
    m_callback->itemDestroyed(this);
}

void VeskoPlanSceneItem::update(const Scene& scene)
{
    m_sceneId = int(scene.getObjectId());
    m_type = scene.getType();
    const SpaceLocation& location = scene.getLocation();
    m_spaceId = int(location.spaceId);
    setSpaceColour(spaceColourOf(location.spaceId));
    setPos(PlanCanvas::planPositionOf(*this, location));
    setToolTip(TextUtils::sceneName(scene.getObjectId(), true) + QLatin1Char('\n') + Scene::getTypeName(m_type));
}

// Id -1 makes placeIn(), isHovered() and select() pass over the item.
void VeskoPlanSceneItem::setPreviewType(std::uint8_t type)
{
    m_sceneId = -1;
    m_type = type;
}

void VeskoPlanSceneItem::updatePosition()
{
    placeIn(scene());
}

void VeskoPlanSceneItem::placeIn(const QGraphicsScene* plan)
{
    if (m_sceneId == -1)
        return;
    const Archive::ConstObjectPtr<Scene> scene(std::uint32_t(m_sceneId), 0);
    // A scene that is no longer found leaves the badge at its last position.
    if (!scene)
        return;
    const SpaceLocation& location = scene->getLocation();
    setPos(PlanCanvas::planPositionIn(plan, location));
}

bool VeskoPlanSceneItem::isHovered() const
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    const ItemUnderMouse* hovered = plan ? plan->itemUnderMouse() : nullptr;
    return m_sceneId != -1 && hovered && hovered->sceneId() == m_sceneId;
}

void VeskoPlanSceneItem::paintContent(QPainter* painter, const QRectF& content)
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    SceneIconSet* icons = plan ? plan->sceneIcons() : nullptr;
    if (!icons)
        return;
    if (QSvgRenderer* icon = icons->renderer(m_type, isSelected()))
        icon->render(painter, content);
}

void VeskoPlanSceneItem::draggingChanged(bool)
{
    // Reads isDragging(), not the argument. updateHalo() sets the brush even during a drag, so a
    // state that changed meanwhile shows correctly afterwards.
    m_halo->setVisible(!isDragging() && m_state != 0);
}

QColor VeskoPlanSceneItem::haloColour() const
{
    if (m_state == 1 || m_state == 2) {
        const auto* style = scene() ? qobject_cast<const VeskoStyle*>(scene()->style()) : nullptr;
        return style ? style->colour(VeskoStyle::Positive) : QColor(Qt::green);
    }
    if (m_state == 3)
        return QColor(128, 128, 128);
    return QColor(Qt::transparent);
}

void VeskoPlanSceneItem::updateHalo()
{
    if (m_state != 0) {
        // The colour is solid out to half the radius, then fades to nothing at the rim: a halo 400
        // wide is solid to 100 and gone at 200.
        QRadialGradient gradient(QPointF(0, 0), m_halo->rect().width() / 2);
        gradient.setColorAt(0.5, haloColour());
        gradient.setColorAt(1.0, QColor(0, 0, 0, 0));
        m_halo->setBrush(gradient);
    }
    m_halo->setVisible(!isDragging() && m_state != 0);
}

void VeskoPlanSceneItem::setState(std::uint8_t state)
{
    // Stored first, since updateHalo() and haloColour() read it.
    m_state = state;
    updateHalo();
    setZValue(state == 0 ? 3.0 : 4.0);
}

void VeskoPlanSceneItem::select()
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    // A scene already selected is left alone, so a right click on one of several selected scenes
    // keeps them all.
    if (selection && m_sceneId != -1 && !selection->isSelected(VeskoSelectionManager::Scenes, std::uint32_t(m_sceneId)))
        selection->selectScene(std::uint32_t(m_sceneId), SelectionManager::ClearAndSelect);
}

void VeskoPlanSceneItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    select();
    if (PlanCanvas* plan = PlanCanvas::of(scene()))
        plan->openContextMenu(VeskoSelectionManager::Scenes, m_sceneId, event->screenPos());
}
