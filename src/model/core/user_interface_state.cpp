/*
 * Streams UserInterfaceState, one object that holds the state of several views, and spreads it
 * over separate view state objects in the database. upgradeUserInterfaceState copies the old
 * object into those states through editOrAdd and then removes it, while addMissing supplies
 * defaults for ids that hold nothing. load and save walk one sequence of fields, so their order
 * has to agree.
 */
#include "model/core/user_interface_state.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/browser_state.h"
#include "model/core/colour_data_state.h"
#include "model/core/container_io.h"
#include "model/core/dali_view_state.h"
#include "model/core/fixture_tool_tip_options_state.h"
#include "model/core/interface_manager_state.h"
#include "model/core/io_m_manager_state.h"
#include "model/core/layout_manager_state.h"
#include "model/core/patch_view_state.h"
#include "model/core/pixel_matrix_view_state.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/schedule_view_state.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_view_state.h"
#include "model/core/view_state_ids.h"

namespace {

// Archive versions of the older forms.
constexpr quint16 ReportTablesVersion = 2;
constexpr quint16 ExportSelectionsVersion = 18;
constexpr quint16 KeyValueMovedVersion = 37;
constexpr quint16 FurtherTabBarVersion = 62;

// A key flag: pair tag, key tag, uint64 key, bool.
constexpr quint64 MinStoredKeyFlagSize = 2 + 2 + 8 + 1;

void readTabBar(Archive::InStream& in, UserInterfaceState::TabBar& bar)
{
    Archive::readVector(in, bar.tabs);
    // The index travels as unsigned 32 bits and is cast back, so a current tab of -1 is stored as
    // 4294967295 and returns as -1.
    quint32 current = 0;
    in >> current;
    bar.currentTab = static_cast<std::int32_t>(current);
}

void writeTabBar(Archive::OutStream& out, const UserInterfaceState::TabBar& bar)
{
    Archive::writeVector(out, bar.tabs);
    out << static_cast<quint32>(bar.currentTab);
}

void readKeyFlags(Archive::InStream& in, std::vector<std::pair<FixOrGroupKey, bool>>& flags)
{
    flags.clear();
    in.beginTag(Archive::TagList);
    // The smallest stored entry is 13 bytes, the element size given to readCount for this list.
    const quint32 count = in.readCount(MinStoredKeyFlagSize);
    for (quint32 i = 0; i < count; ++i) {
        FixOrGroupKey key;
        bool flag = false;
        in.beginTag(Archive::TagPair);
        Archive::readRecord(in, key);
        in >> flag;
        in.endTag(Archive::TagPair);
        // Before version 37, keys whose first byte is 7 held two bytes at positions 3 and 4 that
        // now belong at 1 and 2. A key starting 7, 0, 0, 5, 1 becomes 7, 5, 1, 0, 0. The copies
        // must come before the zeroing, or the values are lost.
        if (in.version < KeyValueMovedVersion && key.bytes()[0] == 7) {
            FixOrGroupKey::Bytes& bytes = key.bytes();
            bytes[1] = bytes[3];
            bytes[2] = bytes[4];
            bytes[3] = 0;
            bytes[4] = 0;
        }
        flags.emplace_back(key, flag);
    }
    in.endTag(Archive::TagList);
}

void writeKeyFlags(Archive::OutStream& out, const std::vector<std::pair<FixOrGroupKey, bool>>& flags)
{
    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(flags.size());
    // Each entry gets its own pair tag inside the list tag, the nesting readKeyFlags expects.
    for (const auto& [key, flag] : flags) {
        out.beginTag(Archive::TagPair, true);
        Archive::writeRecord(out, key);
        out << flag;
        out.endTag(Archive::TagPair);
    }
    out.endTag(Archive::TagList);
}

} // namespace

void UserInterfaceState::load(Archive::InStream& in)
{
    // Fields are found by position alone, so a new one needs a version test here and the matching
    // place in save. A field whose test fails keeps the value it already had.
    Archive::readVector(in, storedColours);
    Archive::readVector(in, paletteColours);
    readKeyFlags(in, keyFlags);
    readTabBar(in, layoutManager);
    Archive::readRecordMap(in, layoutTransforms);
    readTabBar(in, daliView);
    readTabBar(in, pixelMatrixView);
    Archive::readRecordMap(in, pixelMatrixTransforms);
    // This bar sits in the middle of the sequence; reading it from an archive before version 62
    // would consume the timeline tabs instead.
    if (in.version >= FurtherTabBarVersion)
        readTabBar(in, furtherTabBar);
    readTabBar(in, timelineView);
    Archive::readRecordMap(in, timelineTransforms);
    readTabBar(in, interfaceManager);
    Archive::readVector(in, values);
    readTabBar(in, triggerView);
    if (in.version >= ReportTablesVersion)
        ReportWidgetState::loadTables(in, reportTables);
    if (in.version >= ExportSelectionsVersion)
        ExportWizardState::loadSelections(in, exportSelections);
}

void UserInterfaceState::save(Archive::OutStream& out) const
{
    // Writes the fields without version tests, including those that load treats as optional.
    Archive::writeVector(out, storedColours);
    Archive::writeVector(out, paletteColours);
    writeKeyFlags(out, keyFlags);
    writeTabBar(out, layoutManager);
    Archive::writeRecordMap(out, layoutTransforms);
    writeTabBar(out, daliView);
    writeTabBar(out, pixelMatrixView);
    Archive::writeRecordMap(out, pixelMatrixTransforms);
    writeTabBar(out, furtherTabBar);
    writeTabBar(out, timelineView);
    Archive::writeRecordMap(out, timelineTransforms);
    writeTabBar(out, interfaceManager);
    Archive::writeVector(out, values);
    writeTabBar(out, triggerView);
    ReportWidgetState::saveTables(out, reportTables);
    ExportWizardState::saveSelections(out, exportSelections);
}

namespace ViewStates {

namespace {

// The view state of that id as the transaction sees it, for editing; a new
// default one is added when the database has none.
template <class T>
T* editOrAdd(Archive::ObjectId id, Archive::DatabaseId databaseId)
{
    // getMod comes first so that a state already present is edited in place, and fields the caller
    // does not set keep their values.
    Archive::ObjectPtr<T> existing = Archive::getMod(ViewStateIds::ArrayId, id, databaseId);
    if (existing)
        return existing.get();
    auto created = std::make_shared<T>();
    Archive::ObjectId wanted = id;
    Archive::addObject(ViewStateIds::ArrayId, wanted, Archive::PointerBase(created), databaseId);
    // The local shared pointer ends here, so the raw pointer relies on the database keeping the
    // added object.
    return created.get();
}

template <class T>
void addIfMissing(Archive::ObjectId id, Archive::DatabaseId databaseId, void (*prepare)(T&) = nullptr)
{
    // An object already under this id is left untouched, so calling this again changes nothing.
    if (Archive::getFromContext(ViewStateIds::ArrayId, id, databaseId).holdsObject())
        return;
    // The new state is prepared before it is added, so it enters the database with its starting
    // values set.
    auto created = std::make_shared<T>();
    if (prepare)
        prepare(*created);
    Archive::ObjectId wanted = id;
    Archive::addObject(ViewStateIds::ArrayId, wanted, Archive::PointerBase(created), databaseId);
}

void copyTabBar(const UserInterfaceState::TabBar& bar, AbstractTabBarState& state)
{
    // The tabs go in before the current tab, which is an index kept alongside them.
    state.setTabs(bar.tabs);
    state.setCurrentTab(bar.currentTab);
}

} // namespace

void addMissing(Archive::DatabaseId databaseId)
{
    using namespace ViewStateIds;
    // Only the colour state needs more than its default constructor. The lambda must stay without
    // captures to convert to the plain function pointer that addIfMissing takes.
    addIfMissing<ColourDataState>(ColourData, databaseId, [](ColourDataState& state) {
        state.setPaletteColours(ColourDataState::defaultPaletteColours());
    });
    addIfMissing<BrowserState>(Browser, databaseId);
    addIfMissing<LayoutManagerState>(LayoutManager, databaseId);
    addIfMissing<InterfaceManagerState>(InterfaceManager, databaseId);
    addIfMissing<ReportWidgetState>(ReportWidget, databaseId);
    addIfMissing<ExportWizardState>(ExportWizard, databaseId);
    addIfMissing<PixelMatrixViewState>(PixelMatrixView, databaseId);
    addIfMissing<DaliViewState>(DaliView, databaseId);
    addIfMissing<TimelineViewState>(TimelineView, databaseId);
    addIfMissing<TriggerViewState>(TriggerView, databaseId);
    addIfMissing<PatchViewState>(PatchView, databaseId);
    addIfMissing<ScheduleViewState>(ScheduleView, databaseId);
    addIfMissing<PlanItemMaskState>(PlanItemMask, databaseId);
    // This id comes from the state's own class rather than from ViewStateIds, but the object goes
    // into the same array.
    addIfMissing<FixtureToolTipOptionsState>(FixtureToolTipOptionsState::ObjectId, databaseId);
}

// Works before or after addMissing: states that exist are overwritten with the old values, and
// states created here are then skipped by addMissing. The old object's keyFlags, furtherTabBar and
// values are not carried over.
void upgradeUserInterfaceState(quint16 archiveVersion, Archive::DatabaseId databaseId)
{
    // From SeparateViewStatesVersion on, the archive is left as it is.
    if (archiveVersion >= SeparateViewStatesVersion)
        return;
    const Archive::PointerBase stored =
        Archive::getFromContext(UserInterfaceState::ArrayId, UserInterfaceState::ObjectId, databaseId);
    // The typed pointer is null when no such object is stored, and then no view state is created
    // or changed. That also makes a second call harmless, since the first one removes the object.
    const Archive::ConstObjectPtr<UserInterfaceState> old(stored);
    if (!old)
        return;

    using namespace ViewStateIds;
    // The pointer is used for several setters, so the state is looked up or added just once.
    ColourDataState* colours = editOrAdd<ColourDataState>(ColourData, databaseId);
    colours->setStoredColours(old->storedColours);
    colours->setPaletteColours(old->paletteColours);

    LayoutManagerState* layouts = editOrAdd<LayoutManagerState>(LayoutManager, databaseId);
    copyTabBar(old->layoutManager, *layouts);
    // Transforms are set separately because copyTabBar carries just the tabs and the current tab.
    layouts->setPlanTransforms(old->layoutTransforms);

    copyTabBar(old->daliView, *editOrAdd<DaliViewState>(DaliView, databaseId));

    PixelMatrixViewState* matrices = editOrAdd<PixelMatrixViewState>(PixelMatrixView, databaseId);
    copyTabBar(old->pixelMatrixView, *matrices);
    matrices->setPlanTransforms(old->pixelMatrixTransforms);

    TimelineViewState* timelines = editOrAdd<TimelineViewState>(TimelineView, databaseId);
    copyTabBar(old->timelineView, *timelines);
    timelines->setTimelineTransforms(old->timelineTransforms);

    copyTabBar(old->interfaceManager, *editOrAdd<InterfaceManagerState>(InterfaceManager, databaseId));
    // Only the tab bar is taken over here; the trigger view's values and script editor records
    // stay as they are.
    copyTabBar(old->triggerView, *editOrAdd<TriggerViewState>(TriggerView, databaseId));
    editOrAdd<ReportWidgetState>(ReportWidget, databaseId)->setTables(old->reportTables);
    editOrAdd<ExportWizardState>(ExportWizard, databaseId)->setSelections(old->exportSelections);

    // Removal comes last, after everything needed from the old object has been copied.
    Archive::removeObject(UserInterfaceState::ArrayId, stored, databaseId);
}

void removeIoMManagerState(Archive::DatabaseId databaseId)
{
    const Archive::PointerBase stored = Archive::getFromContext(ViewStateIds::ArrayId, ViewStateIds::IoMManager, databaseId);
    // The typed check limits removal to an IoMManagerState; an empty id leaves the database
    // unchanged. addMissing does not add this state, so it does not bring it back.
    if (Archive::ConstObjectPtr<IoMManagerState>(stored))
        Archive::removeObject(ViewStateIds::ArrayId, stored, databaseId);
}

} // namespace ViewStates
