/*
 * Keeps one fixture's plan item in step with its stored instance, the selection and the
 * simulation. Position and angle are read from the archive whenever the item is placed, which also
 * happens just before it enters a scene. The canvas pointer is taken once the item is in the
 * scene, and selection, context menu and simulation checks go through it, doing nothing or
 * answering false while it is null. Tooltip text is built lazily behind a stale flag, except when
 * the patch changes.
 */
#include "plan/vesko_plan_fixture_item.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_instance.h"
#include "plan/plan_canvas.h"
#include "plan/plan_fixture_renderer.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

VeskoPlanFixtureItem::VeskoPlanFixtureItem(AbstractPlanItemCallback<VeskoPlanFixtureItem>* callback,
                                           PlanFeedback* feedback, QGraphicsItem* parent)
    : PlanFixture(feedback, parent)
    , m_callback(callback)
{
    // Above siblings left at Qt's default of 0.
    setZValue(1);
}

VeskoPlanFixtureItem::~VeskoPlanFixtureItem()
{
    // The callback is not owned and must outlive the item, as it is called from here.
    if (m_callback)
        m_callback->itemDestroyed(this);
}

void VeskoPlanFixtureItem::updatePosition()
{
    placeIn(scene());
}

void VeskoPlanFixtureItem::placeIn(const QGraphicsScene* plan)
{
    // Without an instance id, or with an id the archive does not hold, the item keeps the position
    // and angle it has.
    if (fixtureInstanceId() == -1)
        return;
    const Archive::ConstObjectPtr<FixtureInstance> instance(std::uint32_t(fixtureInstanceId()), 0);
    if (!instance)
        return;
    const SpaceLocation& location = instance->getLocation();
    setPos(PlanCanvas::planPositionIn(plan, location));
    setRotation(instance->getAngle());
}

bool VeskoPlanFixtureItem::isElementSelected(int elementId) const
{
    // Elements count as selected only while their whole fixture is not, so the two kinds of
    // selection are never shown together.
    const VeskoSelectionManager* selection = m_canvas ? m_canvas->selectionManager() : nullptr;
    return selection && selection->isSelected(3, std::uint32_t(elementId))
        && !selection->isSelected(2, std::uint32_t(fixtureId()));
}

bool VeskoPlanFixtureItem::selectIfNeeded()
{
    VeskoSelectionManager* selection = m_canvas ? m_canvas->selectionManager() : nullptr;
    if (!selection)
        return false;
    if (selection->isSelected(4, std::uint32_t(fixtureInstanceId())))
        return true;
    // Replaces the whole selection. The result is then asked from the manager instead of being
    // assumed.
    selection->selectFixtureInstance(std::uint32_t(fixtureInstanceId()), SelectionManager::ClearAndSelect);
    return selection->isSelected(VeskoSelectionManager::FixtureInstances, std::uint32_t(fixtureInstanceId()));
}

void VeskoPlanFixtureItem::contextMenu(const QPointF&, const QPoint& screenPos)
{
    selectIfNeeded();
    if (m_canvas)
        m_canvas->openContextMenu(VeskoSelectionManager::FixtureInstances, fixtureInstanceId(), screenPos);
}

void VeskoPlanFixtureItem::refreshSimulationState()
{
    // Only switches live output on; turning it off is not done here.
    if (renderer() && m_canvas && m_canvas->simulationActive())
        renderer()->setActive(true);
}

QVariant VeskoPlanFixtureItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Placed before it enters the plan, so the plan indexes it where it
    // stands rather than at the origin it was made at and moved from.
    if (change == ItemSceneChange)
        if (const auto* plan = value.value<QGraphicsScene*>())
            placeIn(plan);
    // By now scene() is the new scene, or null after removal. The canvas must be set before
    // refreshSimulationState, which reads it.
    if (change == ItemSceneHasChanged) {
        m_canvas = PlanCanvas::of(scene());
        refreshSimulationState();
    }
    return PlanFixture::itemChange(change, value);
}

void VeskoPlanFixtureItem::instanceChanged(const FixtureInstance& instance)
{
    // Kept so that spaceId() answers without an archive lookup, for instance while the canvas
    // collects the items of spaces.
    m_spaceId = int(instance.getLocation().spaceId);
    // Named when a tip is asked for: a project opened with thousands of
    // fixtures builds no text for the tips nobody looks at.
    toolTipChanged();
}

void VeskoPlanFixtureItem::unpatchedChanged()
{
    // Said at once: few fixtures change their patch at a time.
    setToolTip(toolTipText());
    // The text is current now, so the next refreshToolTip has nothing to build.
    m_toolTipStale = false;
}

QString VeskoPlanFixtureItem::toolTipText() const
{
    if (fixtureId() < 0)
        return {};
    const QString name = TextUtils::fixtureName(std::uint32_t(fixtureId()), true);
    return isUnpatched() ? QCoreApplication::translate("VeskoPlanFixtureItem", "%1: not patched, so it drives no light")
                               .arg(name)
                         : name;
}

void VeskoPlanFixtureItem::refreshToolTip()
{
    if (!m_toolTipStale)
        return;
    m_toolTipStale = false;
    if (fixtureId() >= 0)
        setToolTip(toolTipText());
}
