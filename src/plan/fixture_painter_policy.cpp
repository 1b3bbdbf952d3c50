/*
 * Moves a placement mode's previews over the plan and keeps what a drop would hit: the hovered
 * instance and the target space. start() makes and shows the previews, then enters the mode; after
 * that trackMouse() takes a position from the derived class's mapToPlan(), which can snap through
 * hitInstance(). When hover or target space changes through its setter, updateDropKind() runs
 * again, and the tint follows the space. Archive objects are looked up by id at each use, and a
 * missing one reads as -1, NoId or an invalid key.
 */
#include "plan/fixture_painter_policy.h"

#include "appengine/services/vesko_state_text.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/space_geometry.h"
#include "pellin_widgets/plan/plan_tool_tip.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "plan/plan_fixture.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_item_provider.h"
#include "plan/vesko_plan_space_item.h"

#include <QGraphicsScene>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

Archive::ConstObjectPtr<FixtureModel> modelOfKey(const FixtureModelKey& key)
{
    const std::uint32_t id = key.isValid() ? UsageTracker::getFixtureModelId(key.getWord()) : NoId;
    if (id == NoId)
        return {};
    return Archive::findObject<FixtureModel>(Archive::ObjectId(id));
}

} // namespace

int FixturePainterPolicy::fixtureOfInstance(int instanceId)
{
    if (instanceId < 0)
        return -1;
    const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(instanceId));
    return instance ? int(instance->getFixtureId()) : -1;
}

int FixturePainterPolicy::spaceOfInstance(int instanceId)
{
    if (instanceId < 0)
        return -1;
    const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(instanceId));
    if (!instance || instance->getLocation().spaceId == NoId)
        return -1;
    return int(instance->getLocation().spaceId);
}

std::uint32_t FixturePainterPolicy::modelOfFixture(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(fixtureId));
    return fixture ? std::uint32_t(fixture->getModelId()) : NoId;
}

FixtureModelKey FixturePainterPolicy::keyOfModel(std::uint32_t modelId)
{
    if (modelId == NoId)
        return {};
    const auto model = Archive::findObject<FixtureModel>(Archive::ObjectId(modelId));
    return model ? model->getSpec().key : FixtureModelKey();
}

// Needs no test between the two lookups: a missing fixture yields NoId, which keyOfModel() turns
// into an invalid key.
FixtureModelKey FixturePainterPolicy::keyOfFixture(std::uint32_t fixtureId)
{
    return keyOfModel(modelOfFixture(fixtureId));
}

QString FixturePainterPolicy::modelName(const FixtureModelKey& key)
{
    const auto model = modelOfKey(key);
    return model ? model->getSpec().name : QString();
}

FixturePainterPolicy::FixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan,
                                           VeskoStateText* texts)
    : m_services(services)
    , m_plan(plan)
    , m_texts(texts)
{
}

FixturePainterPolicy::~FixturePainterPolicy()
{
    // The previews leave the plan with the policy.
    for (PreviewItem& preview : m_previewItems)
        if (preview.item && preview.item->scene())
            preview.item->scene()->removeItem(preview.item.get());
    // The note exists only after a refused drop. It leaves the scene first because a scene deletes
    // the items it still holds, while this one belongs to m_refusal.
    if (m_refusal && m_refusal->scene())
        m_refusal->scene()->removeItem(m_refusal.get());
}

// Kept out of the constructor because it calls virtual functions that the derived class has to
// answer. The previews are tinted before activate() enters the mode.
void FixturePainterPolicy::start()
{
    createPreviewItems();
    showPreviewItemsOnPlan();
    updatePreviewColours();
    activate();
}

// The returned reference stays good while more previews are added: the vector may move its
// entries, but the item keeps its place on the heap.
PlanFixture& FixturePainterPolicy::addPreviewItem()
{
    auto item = std::make_unique<PlanFixture>(nullptr);
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setOpacity(0.5);
    item->setZValue(std::numeric_limits<double>::max());
    item->setVisible(false);
    PlanFixture& added = *item;
    m_previewItems.push_back({std::move(item), QPointF()});
    return added;
}

void FixturePainterPolicy::showPreviewItemsOnPlan()
{
    if (!m_plan)
        return;
    for (PreviewItem& preview : m_previewItems)
        if (!preview.item->scene())
            m_plan->graphicsScene().addItem(preview.item.get());
}

void FixturePainterPolicy::setPreviewModel(PlanFixture& item, const FixtureModelKey& key)
{
    if (const auto model = modelOfKey(key))
        item.setFixtureModel(model->getSpec());
    item.setFillColour(0);
    // The item's fill no longer matches the remembered tint. Without the reset,
    // updatePreviewColours() could find the same colour, return early and leave this item at 0.
    m_tint.reset();
}

void FixturePainterPolicy::setPreviewGeometry(PlanFixture& item, const FixtureInstance& instance)
{
    item.setShape(int(instance.getPlanShape()));
    const int size[2] = {int(instance.getWidth()), int(instance.getHeight())};
    item.setSize(size);
    item.setRotation(instance.getAngle());
}

void FixturePainterPolicy::setPreviewInstance(PlanFixture& item, const FixtureModel* model,
                                              const FixtureInstance& instance)
{
    const int size[2] = {int(instance.getWidth()), int(instance.getHeight())};
    if (model)
        item.setFixtureModel(model->getSpec(), size);
    item.setShape(int(instance.getPlanShape()));
    item.setRotation(instance.getAngle());
}

void FixturePainterPolicy::updatePreviewColours()
{
    // A fixed space wins over the pointer's: with fixedSpace() 4 and m_targetSpace 7 the colour is
    // space 4's, with -1 and 7 it is space 7's. No space, or one gone from the archive, gives 0.
    int space = fixedSpace();
    if (space == -1)
        space = m_targetSpace;
    // An empty m_tint differs from 0, so the first call paints even when no space is found.
    std::uint32_t tint = 0;
    if (space >= 0)
        if (const auto found = Archive::findObject<Space>(Archive::ObjectId(space)))
            tint = found->getColour();
    // Thousands of previews: repainted only when their tint changes.
    if (m_tint == tint)
        return;
    m_tint = tint;
    for (PreviewItem& preview : m_previewItems) {
        preview.item->setFillColour(tint);
        preview.item->update();
    }
}

void FixturePainterPolicy::trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    // An updateDropKind() set off inside mapToPlan() still sees the previous m_position. The
    // offsets keep a group's layout: position (100, 50) with offset (20, 0) puts that preview at
    // (120, 50).
    m_position = mapToPlan(planPoint, modifiers);
    for (PreviewItem& preview : m_previewItems)
        preview.item->setPos(m_position + preview.offset);
}

void FixturePainterPolicy::setPreviewVisible(bool visible)
{
    if (!visible) {
        // Hidden previews have nothing to drop on. Hover goes first, so updateDropKind() can run
        // twice: once with the old target space, then with none.
        setHoveredInstance(-1);
        if (m_targetSpace != -1) {
            m_targetSpace = -1;
            updatePreviewColours();
            updateDropKind();
        }
    }
    applyPreviewVisible(visible);
    visibilityChanged(visible);
}

void FixturePainterPolicy::applyPreviewVisible(bool visible)
{
    for (PreviewItem& preview : m_previewItems)
        preview.item->setVisible(visible);
}

bool FixturePainterPolicy::isPreviewItem(const QGraphicsItem* item) const
{
    for (const PreviewItem& preview : m_previewItems)
        if (preview.item.get() == item)
            return true;
    return false;
}

void FixturePainterPolicy::setHoveredInstance(int id)
{
    // Pointer moves repeat the same id, so the highlight and the drop are worked out again only on
    // a change.
    if (id == m_hoveredInstance)
        return;
    hideRefusal();
    // Stored before updateDropKind(), which has to judge by the new instance.
    m_hoveredInstance = id;
    setHoveredFixture(fixtureOfInstance(id));
    updateDropKind();
}

void FixturePainterPolicy::setTargetSpace(int id)
{
    if (id == m_targetSpace)
        return;
    hideRefusal();
    m_targetSpace = id;
    updatePreviewColours();
    updateDropKind();
}

std::optional<QPointF> FixturePainterPolicy::hitInstance(const QPointF& planPoint)
{
    QGraphicsItem* hit =
        m_plan ? m_plan->itemProvider().itemAt(planPoint, VeskoPlanItemProvider::FixtureKind) : nullptr;
    const auto* item = hit && hit->type() == VeskoPlanFixtureItem::Type ? static_cast<VeskoPlanFixtureItem*>(hit)
                                                                        : nullptr;
    const int id = item ? item->storeKey() : -1;
    if (item && id >= 0 && acceptsInstance(id)) {
        setHoveredInstance(id);
        // The drop goes into the space the hit instance belongs to, whichever space lies under the
        // pointer.
        const int space = spaceOfInstance(id);
        if (space != m_targetSpace) {
            m_targetSpace = space;
            updatePreviewColours();
            updateDropKind();
        }
        // The item's origin, not the pointer: a point at (103, 48) on a fixture whose origin is at
        // (100, 50) gives (100, 50).
        return item->mapToScene(QPointF(0, 0));
    }
    // A miss, or an instance the mode does not accept, clears the hover but leaves m_targetSpace
    // for mapToPlan() to set.
    setHoveredInstance(-1);
    return std::nullopt;
}

QPointF FixturePainterPolicy::snapPoint(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) const
{
    return m_plan ? m_plan->snappedPosition(planPoint, modifiers) : planPoint;
}

bool FixturePainterPolicy::inSceneRect(const QPointF& planPoint) const
{
    return m_plan && m_plan->graphicsScene().sceneRect().contains(planPoint);
}

int FixturePainterPolicy::spaceAt(const QPointF& planPoint) const
{
    return m_plan ? m_plan->spaceAt({planPoint}) : -1;
}

bool FixturePainterPolicy::insideSpace(const QPointF& planPoint, int spaceId) const
{
    GeometryCache* transforms = geometry();
    if (spaceId < 0 || !transforms)
        return false;
    return TarnelOperations::isPointInSpace(transforms->mapToSpace(planPoint, std::uint32_t(spaceId)),
                                            std::uint32_t(spaceId));
}

// The returned function keeps the inverted transform and the outline as they are now; after an
// edit of the space a new one has to be made.
std::function<bool(const QPointF&)> FixturePainterPolicy::insideSpaceTest(int spaceId) const
{
    GeometryCache* transforms = geometry();
    const auto space = spaceId < 0 || !transforms ? Archive::ConstObjectPtr<Space>()
                                                  : Archive::findObject<Space>(Archive::ObjectId(spaceId));
    // Callers get a function that answers false, not an empty std::function, which would throw
    // when called.
    if (!space)
        return [](const QPointF&) { return false; };
    // Plan points into the space's coordinates by its transform, then the
    // outline's own test.
    const QTransform toSpace = transforms->transform(std::uint32_t(spaceId)).inverted();
    return [toSpace, inside = TarnelOperations::pointInShapePredicate(TarnelOperations::spacePolygon(*space))](
               const QPointF& planPoint) { return inside(toSpace.map(planPoint)); };
}

// For example, (2.5, -2.5) becomes (3, -3) and (2.4, -2.4) becomes (2, -2).
QPoint FixturePainterPolicy::roundedLocal(const QPointF& local)
{
    // std::lround rounds halves away from zero.
    return QPoint(int(std::lround(local.x())), int(std::lround(local.y())));
}

QPoint FixturePainterPolicy::localPosition(const QPointF& planPoint, int spaceId) const
{
    GeometryCache* transforms = geometry();
    // Without transforms the plan's own coordinates are rounded and spaceId plays no part. With
    // them it must be a real space, as it is cast without a test.
    if (!transforms)
        return roundedLocal(planPoint);
    return roundedLocal(transforms->toSpaceLocation(planPoint, std::uint32_t(spaceId)).position);
}

void FixturePainterPolicy::setTitle(const QString& text) const
{
    if (m_texts)
        m_texts->setTitleText(text);
}

void FixturePainterPolicy::setTip(const QString& text) const
{
    if (!m_texts)
        return;
    m_texts->setTipText(text);
    // The tips are shared by every policy: another's keys' tip never stays.
    m_texts->setKeyTipText(QString());
}

void FixturePainterPolicy::setKeyTip(const QString& text) const
{
    if (m_texts)
        m_texts->setKeyTipText(text);
}

void FixturePainterPolicy::refuseAt(const QPointF& planPoint, const QString& reason, const QString& note)
{
    setTip(reason);
    if (!m_plan)
        return;
    if (!m_refusal) {
        m_refusal = std::make_unique<PlanToolTip>();
        // As high as the previews, and added after them: drawn over them.
        m_refusal->setZValue(std::numeric_limits<double>::max());
    }
    m_refusal->setText(note);
    m_refusal->placeTowardsMiddle(planPoint, m_plan->graphicsScene().sceneRect());
    // The note is reused: a later refusal finds it on the scene and changes its text and place,
    // and show() undoes an earlier hideRefusal().
    if (m_refusal->scene() != &m_plan->graphicsScene())
        m_plan->graphicsScene().addItem(m_refusal.get());
    m_refusal->show();
}

void FixturePainterPolicy::hideRefusal()
{
    // The mode's tip keeps the full reason; the note stays on the scene, hidden, for the next
    // refusal.
    if (m_refusal)
        m_refusal->hide();
}

GeometryCache* FixturePainterPolicy::geometry() const
{
    return m_plan ? m_plan->geometry() : nullptr;
}

void FixturePainterPolicy::setHoveredFixture(int fixtureId) const
{
    if (ItemUnderMouse* hovered = m_plan ? m_plan->itemUnderMouse() : nullptr)
        hovered->setFixture(fixtureId);
}

bool FixturePainterPolicy::canPatchModel(const FixtureModelKey& key, std::uint16_t universeKind)
{
    if (!key.isValid())
        return false;
    const auto model = modelOfKey(key);
    if (!model)
        return false;
    // Kinds are compared whole, not as a mask, so one is passed at a time. A class 9 model fits
    // kind 512 but not 1024; a class 3 model fits kind 256.
    switch (model->getSpec().modelClass) {
    case 11: return universeKind == 1024;
    case 9: return universeKind == 512;
    default: return universeKind != 0 && universeKind != 512 && universeKind != 1024;
    }
}

bool FixturePainterPolicy::canPatchFixtures(const std::vector<std::uint32_t>& fixtures, std::uint16_t universeKind)
{
    for (const std::uint32_t id : fixtures) {
        // One misfit settles the list. A fixture gone from the archive counts as one, since its
        // key is invalid.
        if (!canPatchModel(keyOfFixture(id), universeKind))
            return false;
    }
    return true;
}
