/*
 * Turns a drag of plan instances into one of four drops: replace, copy, reparent or move. As the
 * pointer moves, mapToPlan sets either the hovered instance or the target space, and
 * updateDropKind derives m_dropKind from those two and the Alt state. The title, the tip, the
 * fading of the dragged items and the command that commit pushes all follow from m_dropKind.
 * Positions are kept relative to m_origin: createPreviewItems stores each preview's offset from
 * it, and commit measures the drop from it.
 */
#include "plan/from_canvas_fixture_painter_policy.h"

#include "appengine/services/finish_moving_fixtures_event.h"
#include "appengine/services/start_moving_fixtures_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_canvas.h"
#include "plan/plan_fixture.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_item_provider.h"
#include "text_utils/object_sets.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <map>

namespace {

// Qt looks a text up by context and source together and hands back the source text when the pair
// is not found, so the context string has to stay the same as in the translation files.
QString trCanvas(const char* text)
{
    return QCoreApplication::translate("FromCanvasFixturePainterPolicy", text);
}

// Window managers on X11 take Option-drags for themselves as Alt-drags; the
// key is named as the keyboard shows it.
QString holdToCopy()
{
#ifdef Q_OS_MACOS
    return QCoreApplication::translate("Vesko", "Hold Option to create a copy");
#else
    return QCoreApplication::translate("Vesko", "Hold Alt to create a copy");
#endif
}

// The names of the space groups that hold a fixture of the instances, in
// group order.
QStringList spaceGroupsOf(const Pellin::Bitvector& instances)
{
    // Two instances of one fixture put its key in twice. That does no harm, because the inner loop
    // below stops at the first match and so names a group once.
    std::vector<FixOrGroupKey> keys;
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(id));
        if (!instance)
            continue;
        if (const auto fixture = Archive::findObject<Fixture>(instance->getFixtureId()))
            keys.push_back(fixture->getFixOrGroupKey());
    }
    QStringList names;
    auto group = Archive::ObjectIterator<Group>::begin();
    while (group.next()) {
        if (!group->isSpaceGroup())
            continue;
        for (const FixOrGroupKey& key : keys) {
            if (group->contains(key)) {
                names << TextUtils::groupName(std::uint32_t(group.getObjectId()));
                break;
            }
        }
    }
    return names;
}

} // namespace

FromCanvasFixturePainterPolicy::FromCanvasFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan,
                                                               VeskoStateText* texts, const QPointF& origin,
                                                               const Pellin::Bitvector& instances,
                                                               std::vector<std::uint32_t> fixtureIds)
    : FixturePainterPolicy(services, plan, texts)
    , m_origin(origin)
    , m_instances(instances)
    , m_fixtureIds(std::move(fixtureIds))
{
    // The first instance is taken without comparing, because -1 already stands for "no common
    // space". Spaces 4, 7, 4 give 4, then -1, and it stays -1 from there on. An empty set leaves
    // -1 too.
    bool first = true;
    for (auto id = m_instances.find_first(); id != Pellin::Bitvector::npos; id = m_instances.find_next(id)) {
        const int space = spaceOfInstance(int(id));
        if (first)
            m_commonSpace = space;
        else if (space != m_commonSpace)
            m_commonSpace = -1;
        first = false;
    }
    // The flag holds only if all dragged fixtures have their full set of instances in the drag. An
    // id past the end of the bit set counts as not whole, and the size is compared first so that
    // test() stays in range.
    Pellin::Bitvector whole(2000);
    ObjectSets::fixturesFullyInInstanceSet(m_instances, whole);
    m_wholeFixtures = true;
    for (const std::uint32_t id : m_fixtureIds)
        if (id >= whole.size() || !whole.test(id))
            m_wholeFixtures = false;
    // The common space, the whole flag and these names are worked out once, here, and must be set
    // before retranslate, which reads the space and the names.
    m_spaceGroups = spaceGroupsOf(m_instances);
    retranslate();
}

// For a mixed drag the early return leaves m_dropKind at None, its starting value, so dropAction
// stays 0 on the plan.
void FromCanvasFixturePainterPolicy::updateDropKind()
{
    // Instances from several spaces go only to the patch.
    if (m_commonSpace == -1)
        return;
    int kind = None;
    // A hovered instance wins over a target space. With common space 3, target 3 gives Move and
    // target 5 gives Reparent; with Alt held both give Copy.
    if (hoveredInstance() != -1)
        kind = Replace;
    else if (targetSpace() != -1)
        kind = m_optionHeld ? Copy : (targetSpace() == m_commonSpace ? Move : Reparent);
    const bool changed = kind != m_dropKind;
    m_dropKind = kind;
    markMovedInstances();
    if (changed)
        retranslate();
}

// The value 2 covers the two kinds that take the instances from where they are. markMovedInstances
// tests for it to decide on the fading, so a new kind that moves instances has to return 2 as
// well.
int FromCanvasFixturePainterPolicy::dropAction() const
{
    switch (m_dropKind) {
    case Replace:
    case Copy: return 1;
    case Reparent:
    case Move: return 2;
    default: return 0;
    }
}

void FromCanvasFixturePainterPolicy::commit(const QPointF& planPoint)
{
    const FixturePainterServices* services = this->services();
    if (!services || !geometry())
        return;
    const CommandServices commandServices = services->commands;
    // One offset serves all the instances, so their arrangement is kept. With the origin at (10,
    // 20), a drop at (15, 18) shifts each by (5, -2).
    const QPointF offset = planPoint - m_origin;
    switch (m_dropKind) {
    case Replace: {
        // front() on an empty vector is undefined, so a drag without fixtures ends here.
        if (m_fixtureIds.empty())
            return;
        const std::uint32_t fixture = m_fixtureIds.front();
        auto command = std::make_unique<ReassignFixtureInstanceCommand>(commandServices,
                                                                        std::uint32_t(hoveredInstance()), fixture);
        // The pointer is still on the same instance, but that instance now belongs to the dragged
        // fixture, so the hover is updated by hand. If the push fails it keeps the old fixture.
        if (push(command))
            setHoveredFixture(int(fixture));
        break;
    }
    case Copy: {
        auto command = std::make_unique<CopyFixtureInstanceCommand>(commandServices, *geometry(), m_instances,
                                                                    std::uint32_t(targetSpace()), offset);
        push(command);
        break;
    }
    case Reparent: {
        auto command = std::make_unique<SetFixtureInstanceLocationCommand>(commandServices, *geometry(), m_instances,
                                                                           std::uint32_t(targetSpace()), offset);
        push(command);
        break;
    }
    case Move: {
        // The space stays the same in a move, so the command gets neither a geometry nor a space,
        // unlike the one for Reparent.
        auto command = std::make_unique<SetFixtureInstanceLocationCommand>(commandServices, m_instances, offset);
        push(command);
        break;
    }
    default:
        break;
    }
}

// The kind is reset first: only then does dropAction give 0, which makes markMovedInstances take
// the fading off. The event is the counterpart of the one activate posts.
void FromCanvasFixturePainterPolicy::finish()
{
    m_dropKind = None;
    markMovedInstances();
    if (services())
        services()->modes.postEvent(new FinishMovingFixturesEvent());
}

void FromCanvasFixturePainterPolicy::createPreviewItems()
{
    GeometryCache* transforms = geometry();
    // One model lookup per fixture model, however many instances use it.
    std::map<std::uint32_t, Archive::ConstObjectPtr<FixtureModel>> models;
    for (auto id = m_instances.find_first(); id != Pellin::Bitvector::npos; id = m_instances.find_next(id)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(id));
        // An instance that is gone gets no preview, so there can be fewer previews than bits in
        // m_instances.
        if (!instance)
            continue;
        PlanFixture& item = addPreviewItem();
        // Stays null when the fixture or its model is not found; the preview is still set up from
        // the instance.
        const FixtureModel* model = nullptr;
        if (const auto fixture = Archive::findObject<Fixture>(instance->getFixtureId())) {
            auto found = models.find(fixture->getModelId());
            if (found == models.end())
                found = models.emplace(fixture->getModelId(), Archive::findObject<FixtureModel>(fixture->getModelId()))
                            .first;
            // The raw pointer comes from the entry in the map, which outlives this pass of the
            // loop.
            model = found->second.get();
        }
        setPreviewInstance(item, model, *instance);
        const QPointF plan =
            transforms ? transforms->mapToPlan(instance->getLocation()) : instance->getLocation().position;
        // mapToPlan adds this offset to the snapped pointer. An instance at (12, 25) with the
        // origin at (10, 20) gets (2, 5), so with the pointer at (30, 30) it is tested at (32,
        // 35).
        previewItemsToMove().back().offset = plan - m_origin;
    }
}

void FromCanvasFixturePainterPolicy::activate()
{
    markMovedInstances();
    if (services())
        services()->modes.postEvent(new StartMovingFixturesEvent());
}

void FromCanvasFixturePainterPolicy::retranslate()
{
    switch (m_dropKind) {
    case Replace:
        setTitle(trCanvas("Replace fixture"));
        setTip(trCanvas("Press Escape to cancel."));
        break;
    case Copy:
        setTitle(trCanvas("Copy fixtures"));
        setTip(QString());
        break;
    case Reparent: {
        setTitle(trCanvas("Reparent fixtures in %1").arg(TextUtils::spaceName(std::uint32_t(targetSpace()))));
        // Before the drop, what the move takes them out of: their space, and
        // the space groups that hold them.
        const QString space = TextUtils::spaceName(std::uint32_t(m_commonSpace));
        // Three wordings: no group, one group, several. For the space Hall and the groups A and B
        // it reads "They leave Hall and the groups A, B."
        const QString leaving = m_spaceGroups.isEmpty()
                                    ? trCanvas("They leave %1.").arg(space)
                                    : (m_spaceGroups.size() == 1 ? trCanvas("They leave %1 and the group %2.")
                                                                 : trCanvas("They leave %1 and the groups %2."))
                                          .arg(space, m_spaceGroups.join(QStringLiteral(", ")));
        // Both strings go in with a single arg call. With two calls, a space or group name
        // containing "%2" would be taken for the placeholder.
        setTip(trCanvas("%1 %2. Press Escape to cancel.").arg(leaving, holdToCopy()));
        break;
    }
    default:
        if (m_commonSpace == -1) {
            // The plan refuses the drop: say so for the whole drag, not a
            // title that promises a move and a release that snaps back.
            setTitle(trCanvas("Fixtures of several spaces"));
            setTip(trCanvas("Fixtures of several spaces can only be dropped on the patch, to set their addresses. "
                            "On the plan, move them with the arrow keys. Press Escape to cancel."));
            break;
        }
        setTitle(trCanvas("Move fixtures"));
        setTip(trCanvas("%1. Drop on patch to set the address. Press Escape to cancel.").arg(holdToCopy()));
        break;
    }
}

// -1 means the drag is free to change space. Instances that are only a part of their fixture are
// held to the common space unless they are copied. mapToPlan chooses its space by the same
// condition, so the two must change together.
int FromCanvasFixturePainterPolicy::fixedSpace() const
{
    return m_optionHeld || m_wholeFixtures ? -1 : m_commonSpace;
}

QPointF FromCanvasFixturePainterPolicy::mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    const bool option = modifiers & Qt::AltModifier;
    const bool optionChanged = option != m_optionHeld;
    // Pressing or releasing Alt can switch between Move and Copy with hover and target space
    // unchanged, so the kind is worked out again here.
    if (optionChanged) {
        m_optionHeld = option;
        updateDropKind();
    }
    // Replacing needs exactly one dragged instance and no Alt. On a hit the point hitInstance
    // gives is returned in place of the snapped one, and the target space is left as it was.
    if (!m_optionHeld && m_instances.count() == 1) {
        if (const auto hit = hitInstance(planPoint)) {
            setPreviewVisible(true);
            return *hit;
        }
    }
    // Without this, updateDropKind would go on choosing Replace, since it looks at the hover
    // before the target space.
    setHoveredInstance(-1);
    const QPointF snapped = snapPoint(planPoint, modifiers);
    // If two of a fixture's three instances are dragged without Alt, only their own space is
    // tried, whatever lies under the pointer.
    const int space = m_optionHeld || m_wholeFixtures ? spaceAt(snapped) : m_commonSpace;
    bool anyInRect = false;
    bool allInRect = true;
    // Starts false when there is no space, so the inside test is never run for -1. It is also not
    // run again after the first preview that fails.
    bool allInSpace = space != -1;
    const auto inside = insideSpaceTest(space);
    for (const PreviewItem& preview : previewItems()) {
        const QPointF point = snapped + preview.offset;
        const bool inRect = inSceneRect(point);
        anyInRect = anyInRect || inRect;
        allInRect = allInRect && inRect;
        if (allInSpace)
            allInSpace = inside(point);
    }
    // Shown unless every preview lies outside the plan.
    setPreviewVisible(anyInRect || allInRect);
    // One preview outside is enough to refuse the space: with four of five inside, the target is
    // still -1.
    setTargetSpace(allInSpace ? space : -1);
    if (optionChanged)
        updatePreviewColours();
    return snapped;
}

bool FromCanvasFixturePainterPolicy::acceptsInstance(int instanceId) const
{
    // Negative ids are turned away before the cast, which would make them huge. As mapToPlan looks
    // for hits only with one dragged instance, the first bit is that instance, and it cannot
    // replace itself.
    if (instanceId < 0 || std::size_t(instanceId) == m_instances.find_first())
        return false;
    return spaceOfInstance(instanceId) == m_commonSpace;
}

bool FromCanvasFixturePainterPolicy::endsOnInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes) const
{
    for (const auto& removed : changes.removed) {
        // A null entry becomes npos, which fails the size check below, so test() is not reached
        // with it.
        const auto id = removed ? std::size_t(removed->getObjectId()) : Pellin::Bitvector::npos;
        if (id < m_instances.size() && m_instances.test(id))
            return true;
    }
    return false;
}

void FromCanvasFixturePainterPolicy::visibilityChanged(bool visible)
{
    // When shown again, the kind is derived afresh from hover and target space. When hidden, it
    // drops to None, so the items lose their fading while the pointer is elsewhere.
    if (visible) {
        updateDropKind();
        return;
    }
    m_dropKind = None;
    markMovedInstances();
    retranslate();
}

void FromCanvasFixturePainterPolicy::markMovedInstances()
{
    if (!plan())
        return;
    const bool moving = dropAction() == 2;
    // The items' look changes only with the drop kind.
    if (m_marked == moving)
        return;
    m_marked = moving;
    // An instance may have no item on the plan, hence the null check. Items that already have the
    // wanted look are left alone.
    for (auto id = m_instances.find_first(); id != Pellin::Bitvector::npos; id = m_instances.find_next(id))
        if (VeskoPlanFixtureItem* item = plan()->itemProvider().fixtureItem(int(id)))
            if (item->isGhosted() != moving)
                item->setGhosted(moving);
}
