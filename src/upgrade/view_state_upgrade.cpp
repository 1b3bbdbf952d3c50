/*
 * Brings the stored view states of a project database up to date, working on one state at a time.
 * Both entry points follow the same path: a state is looked up for reading, the new values are
 * worked out in local copies and compared with the stored ones, and only a difference opens the
 * state for writing. A state that is not there is passed over and never created by the pruning
 * steps. The version gates the conversions of values, while the check for objects that still exist
 * runs for all versions.
 */
#include "upgrade/view_state_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/colour_data_state.h"
#include "model/core/dali_view_state.h"
#include "model/core/interface_manager_state.h"
#include "model/core/layout.h"
#include "model/core/layout_manager_state.h"
#include "model/core/pixel_matrix.h"
#include "model/core/pixel_matrix_view_state.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_script.h"
#include "model/core/trigger_view_state.h"
#include "model/core/user_interface_state.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/interface_configuration.h"
#include "model/programming/timeline.h"

#include <algorithm>
#include <map>
#include <vector>

namespace LegacyUpgrade {

namespace {

// Taken out of the timeline view's extra ids up to LastTimelineValueFiveVersion; in later versions
// a 5 is left where it is.
constexpr std::uint32_t RetiredTimelineValue = 5;

// The id alone picks the object in the shared view-state array, so the caller has to name the
// State that belongs to that id. Callers test the result before they use it.
template <class State>
Archive::ConstObjectPtr<State> findViewState(Archive::ObjectId id, Archive::DatabaseId databaseId)
{
    return Archive::ConstObjectPtr<State>(Archive::getFromContext(ViewStateIds::ArrayId, id, databaseId));
}

// The result is used without a test: callers come here only after findViewState gave them the same
// state and a difference was found.
template <class State>
Archive::ObjectPtr<State> editViewState(Archive::ObjectId id, Archive::DatabaseId databaseId)
{
    return Archive::ObjectPtr<State>(Archive::getMod(ViewStateIds::ArrayId, id, databaseId));
}

// View states hold plain numbers, so Target decides which kind of object a number is looked up as.
template <class Target>
bool exists(std::uint32_t id, Archive::DatabaseId databaseId)
{
    return static_cast<bool>(Archive::findCommittedObject<Target>(static_cast<Archive::ObjectId>(id), databaseId));
}

// Order and duplicates are kept, so the result equals the input exactly when no tab was dropped.
// With 9 gone, {4, 9, 4} becomes {4, 4}.
template <class Target>
std::vector<std::uint32_t> existingTabs(const std::vector<std::uint32_t>& tabs, Archive::DatabaseId databaseId)
{
    std::vector<std::uint32_t> kept;
    for (const std::uint32_t id : tabs) {
        if (exists<Target>(id, databaseId))
            kept.push_back(id);
    }
    return kept;
}

// Values are copied as they are, so the result differs from the input only by the entries whose
// object is gone.
template <class Target, class Value>
std::map<std::uint32_t, Value> existingEntries(const std::map<std::uint32_t, Value>& entries,
                                               Archive::DatabaseId databaseId)
{
    std::map<std::uint32_t, Value> kept;
    for (const auto& [id, value] : entries) {
        if (exists<Target>(id, databaseId))
            kept.emplace(id, value);
    }
    return kept;
}

// A tab bar's tabs of objects that exist.
template <class State, class Target>
void pruneTabs(Archive::ObjectId stateId, Archive::DatabaseId databaseId)
{
    const auto state = findViewState<State>(stateId, databaseId);
    if (!state)
        return;
    auto tabs = existingTabs<Target>(state->getTabs(), databaseId);
    if (tabs != state->getTabs())
        editViewState<State>(stateId, databaseId)->setTabs(std::move(tabs));
}

// A plan state's tabs and transforms of objects that exist.
template <class State, class Target>
void prunePlanState(Archive::ObjectId stateId, Archive::DatabaseId databaseId)
{
    const auto state = findViewState<State>(stateId, databaseId);
    if (!state)
        return;
    auto tabs = existingTabs<Target>(state->getTabs(), databaseId);
    auto transforms = existingEntries<Target>(state->getPlanTransforms(), databaseId);
    if (tabs == state->getTabs() && transforms == state->getPlanTransforms())
        return;
    // Both values were compared before this point because the moves below empty the local copies.
    // A change in one of them writes both.
    const auto edited = editViewState<State>(stateId, databaseId);
    edited->setTabs(std::move(tabs));
    edited->setPlanTransforms(std::move(transforms));
}

// The plan of a layout that became ten times finer: the same region shows at
// ten times the position and a tenth of the zoom (the old entry kept the
// region as a rectangle; the record keeps its position and zoom).
PlanTransformData finerPlanTransform(const PlanTransformData& transform)
{
    // Starts from a copy, so that fields not set below carry over.
    PlanTransformData finer = transform;
    finer.viewPosition = transform.viewPosition * 10.0;
    // Adding 5 before the division rounds to the nearest percent: 84 gives 8 and 85 gives 9. A
    // zoom of 3 would give 0 and is raised to 1, so the result is never zero.
    finer.zoomPercent = std::max<std::int32_t>(1, (transform.zoomPercent + 5) / 10);
    finer.hasViewPosition = true;
    return finer;
}

// The layout manager's tabs and transforms of layouts that exist; up to 299
// the transforms of layouts no controller shows follow the finer layout.
void pruneLayoutManager(ArchiveVersion version, Archive::DatabaseId databaseId, const Pellin::Bitvector& shownLayouts)
{
    const auto state = findViewState<LayoutManagerState>(ViewStateIds::LayoutManager, databaseId);
    if (!state)
        return;
    auto tabs = existingTabs<Layout>(state->getTabs(), databaseId);
    auto transforms = existingEntries<Layout>(state->getPlanTransforms(), databaseId);
    if (version <= LastLayoutWithoutSpaceVersion) {
        // Changes the local copy in place, after the entries of lost layouts have gone. The
        // scaling must run once per project: a position of 20 becomes 200, and a second run would
        // make it 2000.
        for (auto& [layoutId, transform] : transforms) {
            if (!Pellin::safeBitvectorTest(shownLayouts, layoutId))
                transform = finerPlanTransform(transform);
        }
    }
    if (tabs == state->getTabs() && transforms == state->getPlanTransforms())
        return;
    const auto edited = editViewState<LayoutManagerState>(ViewStateIds::LayoutManager, databaseId);
    edited->setTabs(std::move(tabs));
    edited->setPlanTransforms(std::move(transforms));
}

// The interface manager's tabs of configurations that exist; up to 267 its
// new-interface record is stored again in the form its setter keeps.
void pruneInterfaceManager(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    const auto state = findViewState<InterfaceManagerState>(ViewStateIds::InterfaceManager, databaseId);
    if (!state)
        return;
    auto tabs = existingTabs<InterfaceConfiguration>(state->getTabs(), databaseId);
    // A scratch state that is never stored: passing the record through its setter and reading it
    // back gives the form the setter keeps.
    InterfaceManagerState rebuilt;
    rebuilt.setNewInterfaceData(state->getNewInterfaceData());
    // Both conditions are needed: a newer project keeps its record even if the setter would change
    // it, and an old one whose record already has that form is not written for it.
    const bool rebuild = version <= LastOldInterfaceSnapshotVersion
        && !(rebuilt.getNewInterfaceData() == state->getNewInterfaceData());
    if (tabs == state->getTabs() && !rebuild)
        return;
    const auto edited = editViewState<InterfaceManagerState>(ViewStateIds::InterfaceManager, databaseId);
    edited->setTabs(std::move(tabs));
    // When only the tabs changed, the record is left alone.
    if (rebuild)
        edited->setNewInterfaceData(rebuilt.getNewInterfaceData());
}

} // namespace

void splitViewStates(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    // Called for every version, with the version passed on. It stands before the colour state is
    // looked up, so that the lookup sees what this step has left.
    ViewStates::upgradeUserInterfaceState(version, databaseId);
    if (version > LastOldPaletteVersion)
        return;
    const auto colours = findViewState<ColourDataState>(ViewStateIds::ColourData, databaseId);
    if (!colours) {
        qCInfo(upgradeLog) << "no colour state to give the default palette";
        return;
    }
    const auto palette = ColourDataState::defaultPaletteColours();
    // A state that already has the default palette and no stored colours would not change, so it
    // is not opened for writing.
    if (colours->getPaletteColours() == palette && colours->getStoredColours().empty())
        return;
    const auto edited = editViewState<ColourDataState>(ViewStateIds::ColourData, databaseId);
    edited->setPaletteColours(palette);
    edited->setStoredColours({});
}

void pruneViewStates(ArchiveVersion version, Archive::DatabaseId databaseId, const Pellin::Bitvector& shownLayouts)
{
    pruneLayoutManager(version, databaseId, shownLayouts);
    pruneTabs<DaliViewState, DaliInterface>(ViewStateIds::DaliView, databaseId);
    prunePlanState<PixelMatrixViewState, PixelMatrix>(ViewStateIds::PixelMatrixView, databaseId);
    pruneInterfaceManager(version, databaseId);
    pruneTabs<TriggerViewState, TriggerScript>(ViewStateIds::TriggerView, databaseId);

    // The timeline view is handled here rather than in a helper, and last: its early returns leave
    // the whole function, so a step placed after it could be skipped.
    const auto timelines = findViewState<TimelineViewState>(ViewStateIds::TimelineView, databaseId);
    if (!timelines)
        return;
    auto tabs = existingTabs<Timeline>(timelines->getTabs(), databaseId);
    auto transforms = existingEntries<Timeline>(timelines->getTimelineTransforms(), databaseId);
    auto values = timelines->getExtraIds();
    // The remaining values keep their order: {5, 2, 5, 7} becomes {2, 7}.
    if (version <= LastTimelineValueFiveVersion)
        values.erase(std::remove(values.begin(), values.end(), RetiredTimelineValue), values.end());
    if (tabs == timelines->getTabs() && transforms == timelines->getTimelineTransforms()
        && values == timelines->getExtraIds())
        return;
    const auto edited = editViewState<TimelineViewState>(ViewStateIds::TimelineView, databaseId);
    edited->setTabs(std::move(tabs));
    edited->setTimelineTransforms(std::move(transforms));
    edited->setExtraIds(std::move(values));
}

} // namespace LegacyUpgrade
