/*
 * Reads and writes the remembered editor and panel states and holds the rules for changing them in
 * memory. A load takes its blocks in the order the matching save writes them, so the two must
 * change together. Blocks added later are read behind a check of the stream's version; for older
 * data the member keeps its value unless a fallback is set. States with tabs put the tab bar
 * first, through shared helpers. Keyed getters answer an unknown key with a default or nothing and
 * store no entry, while keyed setters create it.
 */
#include "model/core/abstract_plan_state.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/browser_state.h"
#include "model/core/colour_data_state.h"
#include "model/core/export_wizard_state.h"
#include "model/core/interface_manager_state.h"
#include "model/core/patch_view_state.h"
#include "model/core/plan_transform_data.h"
#include "model/core/report_widget_state.h"
#include "model/core/schedule_view_state.h"
#include "model/core/source_code_editor_data.h"
#include "model/core/timeline_transform_data.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_view_state.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/container_io.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Archive versions of the older forms.
constexpr quint16 PlanPositionFlagVersion = 32;
constexpr quint16 BrowserZoomVersion = 525;
constexpr quint16 BrowserSecondZoomVersion = 753;
constexpr quint16 BrowserFlagVersion = 760;
constexpr quint16 InterfacePageDataVersion = 75;
constexpr quint16 NewInterfaceDataVersion = 107;
constexpr quint16 TimelineExtraSizesVersion = 106;
constexpr quint16 TimelineExtraIdsVersion = 180;
constexpr quint16 ScriptEditorDataVersion = 101;
// The last version that still holds the zoom level, so it is tested with <=. The other constants
// name the first version that has a block and are tested with >=.
constexpr quint16 LastScheduleZoomVersion = 382;
constexpr quint16 ScheduleSpacesVersion = 381;
constexpr quint16 ScheduleSplitterVersion = 385;

} // namespace

// ---- records ----

void PlanTransformData::load(Archive::InStream& in)
{
    // The stream holds the zoom as unsigned 32 bits while the member is signed; the casts here and
    // in save keep the bit pattern, so negative values survive the round trip.
    quint32 zoom = 0;
    in >> zoom >> viewPosition;
    zoomPercent = static_cast<std::int32_t>(zoom);
    // Data of version 31 and older ends after the position. Reading a flag there would consume
    // bytes of whatever follows, so the stored position simply counts as set.
    if (in.version >= PlanPositionFlagVersion)
        in >> hasViewPosition;
    else
        hasViewPosition = true;
}

void PlanTransformData::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(zoomPercent) << viewPosition << hasViewPosition;
}

void TimelineTransformData::load(Archive::InStream& in)
{
    in >> visibleStart >> visibleEnd;
}

void TimelineTransformData::save(Archive::OutStream& out) const
{
    out << visibleStart << visibleEnd;
}

void SourceCodeEditorData::load(Archive::InStream& in)
{
    in >> scrollValue >> cursorLine >> cursorColumn;
}

void SourceCodeEditorData::save(Archive::OutStream& out) const
{
    out << scrollValue << cursorLine << cursorColumn;
}

// ---- tab bars and plans ----

std::int32_t AbstractTabBarState::findTab(std::uint32_t id) const
{
    // Yields an index into the tabs, whereas the current tab is kept as an id; the two must not be
    // mixed.
    const auto found = std::find(m_tabs.begin(), m_tabs.end(), id);
    return found == m_tabs.end() ? -1 : static_cast<std::int32_t>(found - m_tabs.begin());
}

void AbstractTabBarState::insertTab(std::uint32_t position, std::uint32_t id)
{
    // A position past the end appends: with three tabs, position 9 becomes 3. The current tab
    // needs no adjustment because it is an id, not an index. An id that is already present is not
    // detected here.
    const std::size_t at = std::min<std::size_t>(position, m_tabs.size());
    m_tabs.insert(m_tabs.begin() + static_cast<std::ptrdiff_t>(at), id);
}

// Closing the current tab selects its right neighbour, or the new last tab if there is none. With
// tabs 4, 7, 9 and current 7, removing 7 selects 9, removing 9 then selects 4, and removing 4
// leaves -1. Closing another tab, or an unknown id, leaves the selection alone.
void AbstractTabBarState::removeTab(std::uint32_t id)
{
    const auto found = std::find(m_tabs.begin(), m_tabs.end(), id);
    if (found == m_tabs.end())
        return;
    // Taken before the erase, which invalidates the iterator. Afterwards the same index names the
    // tab that moved into the gap.
    const std::size_t position = static_cast<std::size_t>(found - m_tabs.begin());
    m_tabs.erase(found);
    if (m_currentTab != static_cast<std::int32_t>(id))
        return;
    if (m_tabs.empty())
        m_currentTab = -1;
    else if (position < m_tabs.size())
        m_currentTab = static_cast<std::int32_t>(m_tabs[position]);
    else
        m_currentTab = static_cast<std::int32_t>(m_tabs.back());
}

void AbstractTabBarState::loadTabBar(Archive::InStream& in)
{
    Archive::readVector(in, m_tabs);
    quint32 current = 0;
    in >> current;
    // No current tab, -1, travels as 0xFFFFFFFF and turns back into -1 here. The id is not checked
    // against the loaded tabs.
    m_currentTab = static_cast<std::int32_t>(current);
}

void AbstractTabBarState::saveTabBar(Archive::OutStream& out) const
{
    Archive::writeVector(out, m_tabs);
    out << static_cast<quint32>(m_currentTab);
}

// The empty optional lets a caller tell a plan that was never stored from one stored with default
// values.
std::optional<PlanTransformData> AbstractPlanState::getPlanTransform(std::uint32_t key) const
{
    const auto found = m_planTransforms.find(key);
    if (found == m_planTransforms.end())
        return std::nullopt;
    return found->second;
}

void AbstractPlanState::setPlanTransform(std::uint32_t key, const PlanTransformData& transform)
{
    m_planTransforms[key] = transform;
}

void AbstractPlanState::setViewPosition(std::uint32_t key, const QPointF& position)
{
    // An unknown key gets a default entry first, so its zoom is the default one. The flag has to
    // be set along with the position, since it is what marks the position as present.
    PlanTransformData& transform = m_planTransforms[key];
    transform.viewPosition = position;
    transform.hasViewPosition = true;
}

void AbstractPlanState::setZoomPercent(std::uint32_t key, std::int32_t percent)
{
    // Leaves the position and its flag as they are; a new entry has their defaults.
    m_planTransforms[key].zoomPercent = percent;
}

void AbstractPlanState::removePlanTransform(std::uint32_t key)
{
    m_planTransforms.erase(key);
}

void AbstractPlanState::loadPlanState(Archive::InStream& in)
{
    // Tab bar first, then the transforms; savePlanState writes the same order.
    loadTabBar(in);
    Archive::readRecordMap(in, m_planTransforms);
}

void AbstractPlanState::savePlanState(Archive::OutStream& out) const
{
    saveTabBar(out);
    Archive::writeRecordMap(out, m_planTransforms);
}

// ---- colours ----

std::vector<std::uint32_t> ColourDataState::defaultPaletteColours()
{
    // Gives 13 opaque colours: twelve hues in steps of 30 degrees, starting at red, then white.
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 12; ++i) {
        // Hue in sixths of the circle: one component full, one rising or
        // falling, one off.
        const double h = i / 2.0;
        // The loop ends at i = 11, where h is 5.5, so the sector stays within 0 to 5 and the
        // default case below stands for sector 5 alone.
        const int sector = static_cast<int>(h);
        const double f = h - sector;
        const auto level = [](double x) { return static_cast<std::uint32_t>(std::lround(x * 255.0)); };
        // For i = 1, h is 0.5, so the sector is 0 and f is 0.5. Rising is 127.5 rounded to 128,
        // which gives 0xFFFF8000. At i = 2 a new sector starts with f = 0 and falling = 255, which
        // gives 0xFFFFFF00.
        const std::uint32_t rising = level(f);
        const std::uint32_t falling = level(1.0 - f);
        std::uint32_t r = 0, g = 0, b = 0;
        switch (sector) {
        case 0: r = 255; g = rising; break;
        case 1: r = falling; g = 255; break;
        case 2: g = 255; b = rising; break;
        case 3: g = falling; b = 255; break;
        case 4: r = rising; b = 255; break;
        default: r = 255; b = falling; break;
        }
        // Alpha is in the top byte, then red, green and blue; the shifts bind tighter than the
        // ors.
        colours.push_back(0xFF000000u | r << 16 | g << 8 | b);
    }
    colours.push_back(0xFFFFFFFFu);
    return colours;
}

void ColourDataState::load(Archive::InStream& in)
{
    Archive::readVector(in, m_storedColours);
    Archive::readVector(in, m_paletteColours);
}

void ColourDataState::save(Archive::OutStream& out) const
{
    Archive::writeVector(out, m_storedColours);
    Archive::writeVector(out, m_paletteColours);
}

// ---- browser ----

bool BrowserModelPathLess::operator()(const BrowserModelPath& a, const BrowserModelPath& b) const
{
    // Orders paths number by number, and a path that is the beginning of another comes first: {1,
    // 2} before {1, 2, 0} before {1, 3}. The expanded paths are inserted and found by this order,
    // so changing it changes which paths count as equal.
    const std::uint32_t common = std::min(a.getLength(), b.getLength());
    for (std::uint32_t i = 0; i < common; ++i) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        // A path is a byte array of 8-byte numbers. Copying them out avoids reading through a
        // possibly misaligned pointer, and comparing whole integers differs from comparing bytes
        // on little-endian machines.
        std::memcpy(&x, a.bytes().constData() + static_cast<qsizetype>(i) * 8, 8);
        std::memcpy(&y, b.bytes().constData() + static_cast<qsizetype>(i) * 8, 8);
        if (x != y)
            return x < y;
    }
    return a.getLength() < b.getLength();
}

void BrowserState::setZoomFactors(double zoomFactor, double secondZoomFactor)
{
    m_zoomFactor = zoomFactor;
    m_secondZoomFactor = secondZoomFactor;
}

void BrowserState::load(Archive::InStream& in)
{
    m_expandedPaths.clear();
    in.beginTag(Archive::TagSet);
    // The argument is the least number of bytes one stored path can take, here 6.
    const quint32 count = in.readCount(2 + 4);
    for (quint32 i = 0; i < count; ++i) {
        BrowserModelPath path;
        Archive::readRecord(in, path);
        m_expandedPaths.insert(std::move(path));
    }
    in.endTag(Archive::TagSet);
    // Versions 525 to 752 store one zoom factor, which then serves for both. Older data stores
    // none and leaves both factors unchanged.
    if (in.version >= BrowserZoomVersion) {
        in >> m_zoomFactor;
        if (in.version >= BrowserSecondZoomVersion)
            in >> m_secondZoomFactor;
        else
            m_secondZoomFactor = m_zoomFactor;
    }
    if (in.version >= BrowserFlagVersion)
        in >> m_optionFlag;
}

void BrowserState::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(m_expandedPaths.size());
    for (const BrowserModelPath& path : m_expandedPaths)
        Archive::writeRecord(out, path);
    out.endTag(Archive::TagSet);
    out << m_zoomFactor << m_secondZoomFactor << m_optionFlag;
}

// ---- touch interfaces ----

void InterfaceManagerState::setNewInterfaceData(const NewInterfaceData& data)
{
    // Takes over the plain fields but not the pages and ids: the remembered data is left with a
    // single default page and no ids, whatever the caller passed.
    m_newInterfaceData.name = data.name;
    m_newInterfaceData.settingByte = data.settingByte;
    m_newInterfaceData.firstValue = data.firstValue;
    m_newInterfaceData.secondValue = data.secondValue;
    m_newInterfaceData.firstText = data.firstText;
    m_newInterfaceData.secondText = data.secondText;
    m_newInterfaceData.thirdText = data.thirdText;
    m_newInterfaceData.pages.assign(1, NewInterfacePageData());
    m_newInterfaceData.ids.clear();
}

// All unknown keys share one static default page, so the reference is valid even without an entry.
// A reference to a stored page must not be used after removePageData has dropped its key.
const NewInterfacePageData& InterfaceManagerState::getPageData(std::uint32_t key) const
{
    static const NewInterfacePageData defaultPage;
    const auto found = m_pageData.find(key);
    return found == m_pageData.end() ? defaultPage : found->second;
}

void InterfaceManagerState::setPageData(std::uint32_t key, const NewInterfacePageData& page)
{
    m_pageData[key] = page;
}

void InterfaceManagerState::removePageData(std::uint32_t key)
{
    m_pageData.erase(key);
}

void InterfaceManagerState::load(Archive::InStream& in)
{
    loadTabBar(in);
    // This block stands before the page data although it came later. Versions 75 to 106 therefore
    // go from the tab bar straight to the page data, and older ones end after the tab bar.
    if (in.version >= NewInterfaceDataVersion) {
        Archive::readRecord(in, m_newInterfaceData);
        // The record keeps one default page whatever was stored: data before
        // version 350 stored real pages, later data stores none.
        m_newInterfaceData.pages.assign(1, NewInterfacePageData());
    }
    if (in.version >= InterfacePageDataVersion)
        Archive::readRecordMap(in, m_pageData);
}

void InterfaceManagerState::save(Archive::OutStream& out) const
{
    saveTabBar(out);
    // Works on a copy because the member has to keep its one default page, while the stream gets
    // none; load puts the page back.
    NewInterfaceData data = m_newInterfaceData;
    data.pages.clear();
    Archive::writeRecord(out, data);
    Archive::writeRecordMap(out, m_pageData);
}

// ---- reports and export ----

void ReportWidgetState::loadTables(Archive::InStream& in, std::vector<Table>& tables)
{
    tables.clear();
    in.beginTag(Archive::TagVector);
    // A stored table is at least its map tag and count.
    const quint32 count = in.readCount(2 + 4);
    tables.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        Table table;
        // Each table is a map tag nested in the vector tag, and each value pair has a tag inside
        // that. The tags must be closed in the reverse order of opening, as in saveTables.
        in.beginTag(Archive::TagMap);
        // An entry: key, pair tag, two values.
        const quint32 entries = in.readCount(4 + 2 + 8);
        for (quint32 e = 0; e < entries; ++e) {
            quint32 key = 0;
            quint32 first = 0;
            quint32 second = 0;
            in >> key;
            in.beginTag(Archive::TagPair);
            in >> first >> second;
            in.endTag(Archive::TagPair);
            // If a key occurs twice in the stream, the later pair wins.
            table[key] = {first, second};
        }
        in.endTag(Archive::TagMap);
        tables.push_back(std::move(table));
    }
    in.endTag(Archive::TagVector);
}

void ReportWidgetState::saveTables(Archive::OutStream& out, const std::vector<Table>& tables)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(tables.size());
    for (const Table& table : tables) {
        out.beginTag(Archive::TagMap, true);
        out << static_cast<quint32>(table.size());
        for (const auto& [key, pair] : table) {
            out << static_cast<quint32>(key);
            out.beginTag(Archive::TagPair, true);
            out << static_cast<quint32>(pair.first) << static_cast<quint32>(pair.second);
            out.endTag(Archive::TagPair);
        }
        out.endTag(Archive::TagMap);
    }
    out.endTag(Archive::TagVector);
}

void ReportWidgetState::load(Archive::InStream& in)
{
    loadTables(in, m_tables);
}

void ReportWidgetState::save(Archive::OutStream& out) const
{
    saveTables(out, m_tables);
}

std::set<QString> ExportWizardState::getSelection(std::uint32_t key) const
{
    // Returns a copy, and an empty set both for an unknown key and for a stored empty selection,
    // so callers cannot tell these apart.
    const auto found = m_selections.find(key);
    return found == m_selections.end() ? std::set<QString>() : found->second;
}

void ExportWizardState::setSelection(std::uint32_t key, std::set<QString> selection)
{
    m_selections[key] = std::move(selection);
}

void ExportWizardState::loadSelections(Archive::InStream& in, Selections& selections)
{
    // Emptied first because the loop only adds or replaces keys; old selections would otherwise
    // survive the load.
    selections.clear();
    in.beginTag(Archive::TagMap);
    // An entry: key, set tag and count.
    const quint32 count = in.readCount(4 + 2 + 4);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        std::set<QString> texts;
        Archive::readStringSet(in, texts);
        selections[key] = std::move(texts);
    }
    in.endTag(Archive::TagMap);
}

void ExportWizardState::saveSelections(Archive::OutStream& out, const Selections& selections)
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(selections.size());
    for (const auto& [key, texts] : selections) {
        out << static_cast<quint32>(key);
        Archive::writeStringSet(out, texts);
    }
    out.endTag(Archive::TagMap);
}

void ExportWizardState::load(Archive::InStream& in)
{
    loadSelections(in, m_selections);
}

void ExportWizardState::save(Archive::OutStream& out) const
{
    saveSelections(out, m_selections);
}

// ---- timelines ----

std::optional<TimelineTransformData> TimelineViewState::getTimelineTransform(std::uint32_t timelineId) const
{
    const auto found = m_timelineTransforms.find(timelineId);
    if (found == m_timelineTransforms.end())
        return std::nullopt;
    return found->second;
}

void TimelineViewState::setTimelineTransform(std::uint32_t timelineId, const TimelineTransformData& transform)
{
    m_timelineTransforms[timelineId] = transform;
}

void TimelineViewState::removeTimelineTransform(std::uint32_t timelineId)
{
    m_timelineTransforms.erase(timelineId);
}

// Moves a visible range that ends beyond the given length back so that it ends there, keeping its
// width where possible. With 2000 to 10000 and length 9000 it becomes 1000 to 9000. With length
// 5000 the start would be -3000, so it is held at 0 and the range shrinks to 0 to 5000.
void TimelineViewState::fitTimelineTransform(std::uint32_t timelineId, std::int32_t length)
{
    TimelineTransformData transform = getTimelineTransform(timelineId).value_or(TimelineTransformData());
    // A range that already fits returns before the map is touched, so no entry is created for a
    // timeline that had none.
    if (length >= transform.visibleEnd)
        return;
    // Computed in 64 bits, since the difference of two 32-bit values can exceed their range.
    const std::int64_t moved = std::int64_t(transform.visibleEnd) - length;
    // An unset start is a marker and not a position, so it must not be shifted; it counts as 0.
    const std::int64_t start =
        transform.visibleStart == TimelineTransformData::Unset ? 0 : std::int64_t(transform.visibleStart) - moved;
    transform.visibleEnd = length;
    transform.visibleStart = static_cast<std::int32_t>(std::max<std::int64_t>(0, start));
    m_timelineTransforms[timelineId] = transform;
}

std::vector<int> TimelineViewState::getExtraSizes() const
{
    return std::vector<int>(m_extraSizes.begin(), m_extraSizes.end());
}

// Sizes are kept in 16 bits, so only values from 0 to 65535 come back unchanged from
// getExtraSizes.
void TimelineViewState::setExtraSizes(const std::vector<int>& sizes)
{
    m_extraSizes.clear();
    for (const int size : sizes)
        m_extraSizes.push_back(static_cast<std::uint16_t>(size));
}

void TimelineViewState::load(Archive::InStream& in)
{
    loadTabBar(in);
    Archive::readRecordMap(in, m_timelineTransforms);
    // The two blocks have separate gates: data of version 150, for example, has the sizes but not
    // the ids.
    if (in.version >= TimelineExtraSizesVersion)
        Archive::readVector(in, m_extraSizes);
    if (in.version >= TimelineExtraIdsVersion)
        Archive::readVector(in, m_extraIds);
}

void TimelineViewState::save(Archive::OutStream& out) const
{
    saveTabBar(out);
    Archive::writeRecordMap(out, m_timelineTransforms);
    Archive::writeVector(out, m_extraSizes);
    Archive::writeVector(out, m_extraIds);
}

// ---- triggers ----

SourceCodeEditorData TriggerViewState::getScriptEditorData(std::uint32_t key) const
{
    const auto found = m_scriptEditorData.find(key);
    return found == m_scriptEditorData.end() ? SourceCodeEditorData() : found->second;
}

void TriggerViewState::setScriptEditorData(std::uint32_t key, const SourceCodeEditorData& data)
{
    m_scriptEditorData[key] = data;
}

std::int32_t TriggerViewState::getScrollValue(std::uint32_t key) const
{
    // Goes through the getter's copy; indexing the map instead would create an entry, which a
    // const method cannot do.
    return getScriptEditorData(key).scrollValue;
}

void TriggerViewState::setScrollValue(std::uint32_t key, std::int32_t value)
{
    // Changes the scroll value alone. An editor not seen before starts with the default cursor,
    // just as setCursor leaves a new entry with the default scroll value.
    m_scriptEditorData[key].scrollValue = value;
}

std::int32_t TriggerViewState::getCursorLine(std::uint32_t key) const
{
    return getScriptEditorData(key).cursorLine;
}

void TriggerViewState::setCursor(std::uint32_t key, std::int32_t line, std::int32_t column)
{
    SourceCodeEditorData& data = m_scriptEditorData[key];
    data.cursorLine = line;
    data.cursorColumn = column;
}

void TriggerViewState::load(Archive::InStream& in)
{
    // The tab bar and the values are in data of every version; the editor data follows them from
    // version 101 on.
    loadTabBar(in);
    Archive::readVector(in, m_values);
    if (in.version >= ScriptEditorDataVersion)
        Archive::readRecordMap(in, m_scriptEditorData);
}

void TriggerViewState::save(Archive::OutStream& out) const
{
    saveTabBar(out);
    Archive::writeVector(out, m_values);
    Archive::writeRecordMap(out, m_scriptEditorData);
}

// ---- patch view ----

std::int32_t PatchViewState::getColumnWidth(std::uint16_t column) const
{
    // Only widths that were set have an entry, so a change of DefaultColumnWidth also affects the
    // other columns of stored projects.
    const auto found = m_columnWidths.find(column);
    return found == m_columnWidths.end() ? DefaultColumnWidth : found->second;
}

void PatchViewState::setColumnWidth(std::uint16_t column, std::int32_t width)
{
    m_columnWidths[column] = width;
}

void PatchViewState::load(Archive::InStream& in)
{
    m_columnWidths.clear();
    in.beginTag(Archive::TagMap);
    // An entry is a 16-bit column and a 32-bit width, 6 bytes, with no tag around the two.
    const quint32 count = in.readCount(2 + 4);
    for (quint32 i = 0; i < count; ++i) {
        quint16 column = 0;
        qint32 width = 0;
        in >> column >> width;
        m_columnWidths[column] = width;
    }
    in.endTag(Archive::TagMap);
}

void PatchViewState::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_columnWidths.size());
    // The casts fix the stored widths at 16 and 32 bits, which load relies on; changing a member's
    // type must not change them.
    for (const auto& [column, width] : m_columnWidths)
        out << static_cast<quint16>(column) << static_cast<qint32>(width);
    out.endTag(Archive::TagMap);
}

// ---- calendar ----

bool ScheduleViewState::isTagSetVisible(std::uint32_t id) const
{
    return Pellin::safeBitvectorTest(m_visibleTagSets, id);
}

bool ScheduleViewState::isSpaceVisible(std::uint32_t id) const
{
    return Pellin::safeBitvectorTest(m_visibleSpaces, id);
}

namespace {

// Shared by tag sets and spaces. Showing NoId is ignored, so the setters never turn the no-object
// id into a set bit; hiding passes any id on to the reset.
void setVisible(Pellin::Bitvector& set, std::uint32_t id, bool visible)
{
    if (!visible)
        Pellin::safeBitvectorReset(set, id);
    else if (id != Pellin::NoId)
        Pellin::safeBitvectorSet(set, id, true);
}

} // namespace

void ScheduleViewState::setTagSetVisible(std::uint32_t id, bool visible)
{
    setVisible(m_visibleTagSets, id, visible);
}

void ScheduleViewState::setSpaceVisible(std::uint32_t id, bool visible)
{
    setVisible(m_visibleSpaces, id, visible);
}

void ScheduleViewState::load(Archive::InStream& in)
{
    in >> m_viewType;
    // The zoom level went away after the spaces came in, so the ranges overlap: versions 381 and
    // 382 hold both, 383 and 384 hold the spaces without zoom level or splitter, and from 385 on
    // the splitter state follows the spaces. Up to 380 the stream has the zoom level and tag sets
    // only.
    if (in.version <= LastScheduleZoomVersion)
        in >> m_zoomLevel;
    in >> m_visibleTagSets;
    if (in.version >= ScheduleSpacesVersion)
        in >> m_visibleSpaces;
    if (in.version >= ScheduleSplitterVersion)
        in >> m_splitterState;
}

void ScheduleViewState::save(Archive::OutStream& out) const
{
    // Writes the form that load expects from version 385 on. The zoom level is left out, so a
    // value loaded from older data is not carried into a newly saved project.
    out << m_viewType << m_visibleTagSets << m_visibleSpaces << m_splitterState;
}
