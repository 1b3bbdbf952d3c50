/*
 * Carries a set of fixtures dragged from the browser over the plan and places those that have no
 * instance there yet. The constructor sorts out the unplaced ones and lays a grid of offsets for
 * them; mapToPlan moves the previews over that grid as the pointer moves, and commit builds one
 * command from the same calculation. m_unplaced and m_offsets are read with the same index, so
 * they must change together. The drop kind decides whether commit does anything, and the title and
 * tip follow it.
 */
#include "plan/from_browser_fixture_painter_policy.h"

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/place_fixtures_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_settings.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/placement_grid.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context is fixed so that lookups match this policy's texts. With n left at -1 no %n is
// filled in; a count from 0 up fills it and picks the plural form.
QString trBrowser(const char* text, int n = -1)
{
    return QCoreApplication::translate("FromBrowserFixturePainterPolicy", text, nullptr, n);
}

// The first fixture's model's default instance size: the grid's pitch
// comes from it, and the room a cell keeps from the space's edge.
TarnelOperations::FixtureInstanceSettings instanceSettingsOf(std::uint32_t fixtureId)
{
    // When no model object is found, the settings keep the values they were constructed with.
    TarnelOperations::FixtureInstanceSettings settings;
    const std::uint32_t modelId = FixturePainterPolicy::modelOfFixture(fixtureId);
    if (modelId != 0xFFFFFFFFu)
        if (const auto model = Archive::findObject<FixtureModel>(Archive::ObjectId(modelId)))
            TarnelOperations::applyModelInstanceDefaults(settings, *model);
    return settings;
}

} // namespace

FromBrowserFixturePainterPolicy::FromBrowserFixturePainterPolicy(const FixturePainterServices* services,
                                                                 PlanCanvas* plan, VeskoStateText* texts,
                                                                 std::vector<std::uint32_t> fixtureIds)
    : FixturePainterPolicy(services, plan, texts)
    , m_fixtureIds(std::move(fixtureIds))
{
    // Fixtures already on the plan stay in m_fixtureIds, which still serves the refusal text and
    // the check for removed fixtures.
    for (const std::uint32_t id : m_fixtureIds)
        if (!UsageTracker::hasFixtureInstances(id))
            m_unplaced.push_back(id);
    if (!m_unplaced.empty()) {
        // The first unplaced fixture sets the pitch for all, so a mix of models shares one even
        // grid. With nothing unplaced the offsets stay empty and the loops over them do nothing.
        const auto settings = instanceSettingsOf(m_unplaced.front());
        m_offsets =
            PlacementGrid::centredOffsets(m_unplaced.size(), PlacementGrid::pitchFor(settings.width, settings.height));
        // Half the longer side, divided as a double: 4 by 5 gives 2.5.
        m_margin = double(std::max(settings.width, settings.height)) / 2;
    }
    retranslate();
}

// Gives one plan position per unplaced fixture: a point at (10, 5) with an offset of (-1, 0) gives
// (9, 5). Both the preview and the drop use it, so they agree for the same point and space.
// Without a space or a geometry cache the cells stay round the point and fitted is false.
std::vector<QPointF> FromBrowserFixturePainterPolicy::cellsAt(const QPointF& planPoint, int space, bool& fitted)
{
    std::vector<QPointF> cells;
    cells.reserve(m_offsets.size());
    for (const QPointF& offset : m_offsets)
        cells.push_back(planPoint + offset);
    GeometryCache* transforms = geometry();
    // The test for a negative space must come first, as the cast would turn -1 into a huge space
    // number.
    fitted = space >= 0 && transforms
             && PlacementGrid::fitInside(cells, transforms->spaceOutline(std::uint32_t(space)), m_margin);
    return cells;
}

void FromBrowserFixturePainterPolicy::updateDropKind()
{
    m_dropKind = targetSpace() != -1 && !m_unplaced.empty() ? Place : None;
    retranslate();
}

// The cells are worked out again from the drop point rather than taken from the previews, which
// may be fewer than the fixtures.
void FromBrowserFixturePainterPolicy::commit(const QPointF& planPoint)
{
    const FixturePainterServices* services = this->services();
    if (!services || m_dropKind != Place)
        return;
    const int space = targetSpace();
    bool fitted = false;
    const std::vector<QPointF> cells = cellsAt(planPoint, space, fitted);
    std::vector<PlaceFixturesCommand::Placement> placements;
    placements.reserve(m_unplaced.size());
    // Cells are in plan coordinates, while a placement is stored relative to its space.
    for (std::size_t i = 0; i < m_unplaced.size(); ++i)
        placements.push_back({m_unplaced[i], localPosition(cells[i], space)});
    const CommandServices commandServices = services->commands;
    auto command = std::make_unique<PlaceFixturesCommand>(commandServices, std::uint32_t(space),
                                                          std::move(placements), &commandServices.messages());
    // If the push is refused, the lists stay as they were and the same fixtures can be dropped
    // again.
    if (push(command)) {
        // Placed: a second drop at the same point has nothing left to place.
        m_unplaced.clear();
        m_offsets.clear();
        setTargetSpace(-1);
    }
}

// The two texts count different things: the first all the fixtures dragged, the second only those
// still to be placed.
QString FromBrowserFixturePainterPolicy::refusedDropText() const
{
    if (m_unplaced.empty())
        return trBrowser("Nothing was placed: the %n fixture(s) dragged are on the plan already.",
                         int(m_fixtureIds.size()));
    return trBrowser("Nothing was placed: the drop was outside every space. Drop the %n fixture(s) on a space "
                     "to place them.",
                     int(m_unplaced.size()));
}

void FromBrowserFixturePainterPolicy::finish()
{
    if (services())
        services()->modes.postEvent(new DeactivateFixturePainterEvent());
}

void FromBrowserFixturePainterPolicy::createPreviewItems()
{
    // The limit applies to the previews alone; commit places every unplaced fixture.
    const std::size_t shown = std::min(m_unplaced.size(), PreviewLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        setPreviewModel(addPreviewItem(), keyOfFixture(m_unplaced[i]));
        // The preview just added is expected at the back of the list. Its offset is the unfitted
        // one until mapToPlan replaces it.
        previewItemsToMove().back().offset = m_offsets[i];
    }
}

void FromBrowserFixturePainterPolicy::activate()
{
    if (services())
        services()->modes.postEvent(new ActivateFixturePainterEvent());
}

void FromBrowserFixturePainterPolicy::retranslate()
{
    const int count = int(m_unplaced.size());
    if (m_dropKind == Place) {
        setTitle(trBrowser("Add %n fixture(s) to %1.", count)
                     .arg(TextUtils::spaceName(std::uint32_t(targetSpace()))));
        setTip(m_fitted ? trBrowser("The grid is moved to fit inside the space. Press Escape to cancel.")
                        : trBrowser("They are placed in a grid round the drop point. Press Escape to cancel."));
        return;
    }
    setTitle(trBrowser("Patching fixtures"));
    // With nothing left to place, the tip offers only the patch.
    if (count == 0)
        setTip(trBrowser("Drop on the patch to set their addresses. Press Escape to cancel."));
    else
        setTip(trBrowser("Drop on a space to place the %n fixture(s) not yet on the plan, or on the patch to set "
                         "their addresses. Press Escape to cancel.",
                         count));
}

// Snapping comes first, and the visibility, the target space and the cells are all taken from the
// snapped point, which is also returned.
QPointF FromBrowserFixturePainterPolicy::mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    const QPointF snapped = snapPoint(planPoint, modifiers);
    setPreviewVisible(!m_unplaced.empty() && inSceneRect(snapped));
    // With nothing to place, no space becomes the target, even when the pointer is over one.
    setTargetSpace(m_unplaced.empty() ? -1 : spaceAt(snapped));
    // The previews show where the drop puts each one: inside the space.
    bool fitted = false;
    const std::vector<QPointF> cells = cellsAt(snapped, targetSpace(), fitted);
    std::vector<PreviewItem>& previews = previewItemsToMove();
    // Both bounds are needed: the preview limit can make the previews fewer than the cells, and a
    // successful drop empties the offsets, which leaves no cells. Offsets are relative to the
    // snapped point: a cell at (12, 5) for a point at (10, 5) gives (2, 0).
    for (std::size_t i = 0; i < previews.size() && i < cells.size(); ++i)
        previews[i].offset = cells[i] - snapped;
    // The texts are rebuilt only when the fit changes, not at each pointer move.
    if (fitted != m_fitted) {
        m_fitted = fitted;
        retranslate();
    }
    return snapped;
}

// One removed fixture of the dragged set is enough, even one that was already on the plan, since
// its id is still held here. Null entries in the change are passed over.
bool FromBrowserFixturePainterPolicy::endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const
{
    for (const auto& removed : changes.removed)
        if (removed
            && std::find(m_fixtureIds.begin(), m_fixtureIds.end(), std::uint32_t(removed->getObjectId()))
                != m_fixtureIds.end())
            return true;
    return false;
}

// Hiding cancels a pending placement, so a commit that follows does nothing. Becoming visible does
// not bring it back; updateDropKind has to set it again.
void FromBrowserFixturePainterPolicy::visibilityChanged(bool visible)
{
    if (!visible && m_dropKind != None) {
        m_dropKind = None;
        retranslate();
    }
}
