#pragma once

// How the editors and panels were left, so that a reopened project shows the
// same tabs, zooms and filters: one object per editor or panel kind in object
// array 35, at fixed object ids, and the records kept inside them.
//
// Savers write the current form in full; the archive-version gates apply to
// loading only. Loading a container empties it first, so constructor
// defaults give way to what is stored.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/browser_model_path.h"
#include "pellin_core/id_set.h"
#include "scheduling/new_interface_records.h"

#include <QByteArray>
#include <QDate>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// The object ids of the view states in object array 35.
namespace ViewStateIds {
constexpr Archive::ArrayId ArrayId = 35;
constexpr Archive::ObjectId ColourData = 0;
constexpr Archive::ObjectId Browser = 1;
constexpr Archive::ObjectId LayoutManager = 2;
constexpr Archive::ObjectId InterfaceManager = 3;
constexpr Archive::ObjectId ReportWidget = 4;
constexpr Archive::ObjectId ExportWizard = 5;
constexpr Archive::ObjectId PixelMatrixView = 6;
constexpr Archive::ObjectId DaliView = 7;
constexpr Archive::ObjectId TimelineView = 8;
constexpr Archive::ObjectId TriggerView = 9;
constexpr Archive::ObjectId IoMManager = 10;
constexpr Archive::ObjectId PatchView = 11;
constexpr Archive::ObjectId ScheduleView = 12;
constexpr Archive::ObjectId PlanItemMask = 14;
} // namespace ViewStateIds

// The zoom and position of one plan. Stream form: uint32 zoom percent, point,
// bool; data before archive version 32 has no bool and reads as having a
// position. The owner frames it with tag 165.
class PlanTransformData
{
public:
    ARCHIVE_RECORD_CODE(PlanTransformData, 165)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PlanTransformData&) const = default;

    std::int32_t zoomPercent = 100;
    QPointF viewPosition;
    bool hasViewPosition = false;
};

// The visible range of one timeline, in milliseconds; the largest int32
// means unset. Stream form: two int32; the owner frames it with tag 192.
class TimelineTransformData
{
public:
    ARCHIVE_RECORD_CODE(TimelineTransformData, 192)
    static constexpr std::int32_t Unset = std::numeric_limits<std::int32_t>::max();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TimelineTransformData&) const = default;

    std::int32_t visibleStart = Unset;
    std::int32_t visibleEnd = Unset;
};

// The scroll position and cursor of one script editor. Stream form: three
// int32; the owner frames it with tag 285.
class SourceCodeEditorData
{
public:
    ARCHIVE_RECORD_CODE(SourceCodeEditorData, 285)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SourceCodeEditorData&) const = default;

    std::int32_t scrollValue = 0;
    std::int32_t cursorLine = -1;
    std::int32_t cursorColumn = -1;
};

// A row of tabs: object ids in display order (an id may appear more than
// once) and the current one (-1 for none). Stream form: the ids as a
// growable array of uint32, then the current tab as uint32.
class AbstractTabBarState : public Archive::ObjectBase
{
public:
    void load(Archive::InStream& in) override = 0;
    void save(Archive::OutStream& out) const override = 0;
    std::uint32_t getInstanceTag() const override = 0;

    const std::vector<std::uint32_t>& getTabs() const { return m_tabs; }
    void setTabs(std::vector<std::uint32_t> tabs) { m_tabs = std::move(tabs); }
    std::int32_t getCurrentTab() const { return m_currentTab; }
    void setCurrentTab(std::int32_t id) { m_currentTab = id; }

    // The position of the first tab of that id; -1 when there is none.
    std::int32_t findTab(std::uint32_t id) const;
    // A position beyond the end appends. The current tab stays.
    void insertTab(std::uint32_t position, std::uint32_t id);
    // Removes the first tab of that id. When it was current, the tab that
    // followed it becomes current, or the one before it when it was last, or
    // none when no tab is left. An id not in the row changes nothing.
    void removeTab(std::uint32_t id);

protected:
    void loadTabBar(Archive::InStream& in);
    void saveTabBar(Archive::OutStream& out) const;

private:
    std::vector<std::uint32_t> m_tabs;
    std::int32_t m_currentTab = -1;
};

// A row of tabs of plans, with the zoom and position of each plan. Stream
// form: the tab bar, then the transforms as a map of uint32 key to records
// framed by tag 165, in ascending key order.
class AbstractPlanState : public AbstractTabBarState
{
public:
    const std::map<std::uint32_t, PlanTransformData>& getPlanTransforms() const { return m_planTransforms; }
    std::optional<PlanTransformData> getPlanTransform(std::uint32_t key) const;
    void setPlanTransform(std::uint32_t key, const PlanTransformData& transform);
    // Both create the record with its defaults when it is absent.
    void setViewPosition(std::uint32_t key, const QPointF& position);
    void setZoomPercent(std::uint32_t key, std::int32_t percent);
    void removePlanTransform(std::uint32_t key);

    void setPlanTransforms(std::map<std::uint32_t, PlanTransformData> transforms)
    {
        m_planTransforms = std::move(transforms);
    }

protected:
    void loadPlanState(Archive::InStream& in);
    void savePlanState(Archive::OutStream& out) const;

private:
    std::map<std::uint32_t, PlanTransformData> m_planTransforms;
};

// The colours of the colour palettes (0xAARRGGBB). Object 0.
class ColourDataState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(259)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ColourDataState>(*this); }

    // A new project's palette: the twelve fully saturated, full-value hues
    // from hue 0 in twelfths of the circle, then white.
    static std::vector<std::uint32_t> defaultPaletteColours();

    const std::vector<std::uint32_t>& getStoredColours() const { return m_storedColours; }
    void setStoredColours(std::vector<std::uint32_t> colours) { m_storedColours = std::move(colours); }
    const std::vector<std::uint32_t>& getPaletteColours() const { return m_paletteColours; }
    void setPaletteColours(std::vector<std::uint32_t> colours) { m_paletteColours = std::move(colours); }

    // Two growable arrays of uint32.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::vector<std::uint32_t> m_storedColours;
    std::vector<std::uint32_t> m_paletteColours;
};

// Browser paths ordered by their keys as 64-bit values in memory order, key
// by key; a path that is a prefix of another sorts first.
struct BrowserModelPathLess
{
    bool operator()(const BrowserModelPath& a, const BrowserModelPath& b) const;
};

// The browser tree: its expanded paths and zoom. Object 1.
class BrowserState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(260)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<BrowserState>(*this); }

    using PathSet = std::set<BrowserModelPath, BrowserModelPathLess>;

    const PathSet& getExpandedPaths() const { return m_expandedPaths; }
    void setExpandedPaths(PathSet paths) { m_expandedPaths = std::move(paths); }
    double getZoomFactor() const { return m_zoomFactor; }
    double getSecondZoomFactor() const { return m_secondZoomFactor; }
    void setZoomFactors(double zoomFactor, double secondZoomFactor);
    bool getOptionFlag() const { return m_optionFlag; }
    void setOptionFlag(bool flag) { m_optionFlag = flag; }

    // The paths as a set of records framed by tag 269; double zoom (from
    // archive version 525); double second zoom (from 753; data of 525 to 752
    // takes the first zoom); bool flag (from 760).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    PathSet m_expandedPaths;
    double m_zoomFactor = 1.0;
    double m_secondZoomFactor = 4.0;
    bool m_optionFlag = true;
};

// The open layouts (tabs are layout ids) and the transforms of their plans
// by layout id. Object 2.
class LayoutManagerState : public AbstractPlanState
{
public:
    ARCHIVE_TYPE_CODE(261)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<LayoutManagerState>(*this);
    }
    void load(Archive::InStream& in) override { loadPlanState(in); }
    void save(Archive::OutStream& out) const override { savePlanState(out); }
};

// The open touch interfaces and what new ones look like. Object 3.
class InterfaceManagerState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(262)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceManagerState>(*this);
    }

    const NewInterfaceData& getNewInterfaceData() const { return m_newInterfaceData; }
    // Takes the record's name, setting byte, two values and three texts; the
    // stored record keeps exactly one default page and no ids.
    void setNewInterfaceData(const NewInterfaceData& data);

    // A shared default page record when the key has none.
    const NewInterfacePageData& getPageData(std::uint32_t key) const;
    void setPageData(std::uint32_t key, const NewInterfacePageData& page);
    void removePageData(std::uint32_t key);
    const std::map<std::uint32_t, NewInterfacePageData>& getAllPageData() const { return m_pageData; }

    // The tab bar; from archive version 107 the new-interface record framed
    // by tag 296 (saved without pages; loaded, it holds one default page);
    // from version 75 the page records by uint32 key, framed by tag 271.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    NewInterfaceData m_newInterfaceData;
    std::map<std::uint32_t, NewInterfacePageData> m_pageData;
};

// The report tables: per table a map of uint32 to a pair of uint32. Object 4.
class ReportWidgetState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(263)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ReportWidgetState>(*this); }

    using Table = std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>;

    const std::vector<Table>& getTables() const { return m_tables; }
    void setTables(std::vector<Table> tables) { m_tables = std::move(tables); }

    // A growable array of maps, each entry a uint32 key and a pair.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

    static void loadTables(Archive::InStream& in, std::vector<Table>& tables);
    static void saveTables(Archive::OutStream& out, const std::vector<Table>& tables);

private:
    std::vector<Table> m_tables;
};

// The selections of the export wizard: a set of texts per key. Object 5.
class ExportWizardState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(264)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ExportWizardState>(*this); }

    using Selections = std::map<std::uint32_t, std::set<QString>>;

    const Selections& getSelections() const { return m_selections; }
    void setSelections(Selections selections) { m_selections = std::move(selections); }
    // Empty when the key has none.
    std::set<QString> getSelection(std::uint32_t key) const;
    void setSelection(std::uint32_t key, std::set<QString> selection);

    // A map of uint32 key to a set of texts.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

    static void loadSelections(Archive::InStream& in, Selections& selections);
    static void saveSelections(Archive::OutStream& out, const Selections& selections);

private:
    Selections m_selections;
};

// The open pixel matrices and the transforms of their plans by pixel-matrix
// id. Object 6.
class PixelMatrixViewState : public AbstractPlanState
{
public:
    ARCHIVE_TYPE_CODE(265)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixelMatrixViewState>(*this);
    }
    void load(Archive::InStream& in) override { loadPlanState(in); }
    void save(Archive::OutStream& out) const override { savePlanState(out); }
};

// The open DALI interfaces. Object 7.
class DaliViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(266)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<DaliViewState>(*this); }
    void load(Archive::InStream& in) override { loadTabBar(in); }
    void save(Archive::OutStream& out) const override { saveTabBar(out); }
};

// The open timelines and their visible ranges. Object 8.
class TimelineViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(267)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TimelineViewState>(*this); }

    const std::map<std::uint32_t, TimelineTransformData>& getTimelineTransforms() const
    {
        return m_timelineTransforms;
    }
    void setTimelineTransforms(std::map<std::uint32_t, TimelineTransformData> transforms)
    {
        m_timelineTransforms = std::move(transforms);
    }
    std::optional<TimelineTransformData> getTimelineTransform(std::uint32_t timelineId) const;
    void setTimelineTransform(std::uint32_t timelineId, const TimelineTransformData& transform);
    void removeTimelineTransform(std::uint32_t timelineId);
    // After a timeline's length became `length`: a visible range ending
    // beyond it is moved back to end there, its start moving by the same
    // amount but not below 0. A shorter range stays as it is.
    void fitTimelineTransform(std::uint32_t timelineId, std::int32_t length);

    // Read widened; written as their low 16 bits.
    std::vector<int> getExtraSizes() const;
    void setExtraSizes(const std::vector<int>& sizes);
    const std::vector<std::uint32_t>& getExtraIds() const { return m_extraIds; }
    void setExtraIds(std::vector<std::uint32_t> ids) { m_extraIds = std::move(ids); }

    // The tab bar; the transforms by uint32 timeline id, framed by tag 192;
    // uint16 sizes (from archive version 106); uint32 ids (from 180).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::map<std::uint32_t, TimelineTransformData> m_timelineTransforms;
    std::vector<std::uint16_t> m_extraSizes;
    std::vector<std::uint32_t> m_extraIds;
};

// The open triggers and the state of their script editors. Object 9.
class TriggerViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(268)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TriggerViewState>(*this); }

    const std::vector<std::int32_t>& getValues() const { return m_values; }
    void setValues(std::vector<std::int32_t> values) { m_values = std::move(values); }

    const std::map<std::uint32_t, SourceCodeEditorData>& getAllScriptEditorData() const { return m_scriptEditorData; }
    // The defaults (0, -1, -1) when the key has none.
    SourceCodeEditorData getScriptEditorData(std::uint32_t key) const;
    void setScriptEditorData(std::uint32_t key, const SourceCodeEditorData& data);
    std::int32_t getScrollValue(std::uint32_t key) const;
    void setScrollValue(std::uint32_t key, std::int32_t value);
    std::int32_t getCursorLine(std::uint32_t key) const;
    void setCursor(std::uint32_t key, std::int32_t line, std::int32_t column);

    // The tab bar; int32 values; the editor records by uint32 key, framed by
    // tag 285 (from archive version 101).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::vector<std::int32_t> m_values;
    std::map<std::uint32_t, SourceCodeEditorData> m_scriptEditorData;
};

// The open IO modules of older projects; current projects drop it. Object 10.
class IoMManagerState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(330)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<IoMManagerState>(*this); }
    void load(Archive::InStream& in) override { loadTabBar(in); }
    void save(Archive::OutStream& out) const override { saveTabBar(out); }
};

// The column widths of the patch view. Object 11.
class PatchViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(334)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<PatchViewState>(*this); }

    static constexpr std::int32_t DefaultColumnWidth = 200;

    // 200 for a column without an entry.
    std::int32_t getColumnWidth(std::uint16_t column) const;
    void setColumnWidth(std::uint16_t column, std::int32_t width);
    const std::map<std::uint16_t, std::int32_t>& getColumnWidths() const { return m_columnWidths; }

    // A map of uint16 column to int32 width.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::map<std::uint16_t, std::int32_t> m_columnWidths{{1, 150}, {3, 150}, {4, 150}, {6, 175}, {7, 150}};
};

// The calendar's view and filters. Object 12. The date, the zoom and the
// scroll positions are kept only while the project is open (the zoom is read
// from data before archive version 383).
class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(514)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ScheduleViewState>(*this); }

    std::uint8_t getViewType() const { return m_viewType; }
    void setViewType(std::uint8_t type) { m_viewType = type; }
    const QDate& getCurrentDate() const { return m_currentDate; }
    void setCurrentDate(const QDate& date) { m_currentDate = date; }
    double getZoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double level) { m_zoomLevel = level; }
    std::int32_t getHorizontalScroll() const { return m_horizontalScroll; }
    void setHorizontalScroll(std::int32_t value) { m_horizontalScroll = value; }
    std::int32_t getVerticalScroll() const { return m_verticalScroll; }
    void setVerticalScroll(std::int32_t value) { m_verticalScroll = value; }
    const QByteArray& getSplitterState() const { return m_splitterState; }
    void setSplitterState(const QByteArray& state) { m_splitterState = state; }

    // Tag-set and space ids: an id beyond the set is not visible; making an
    // id visible grows the set as needed (the invalid id -1 is never added).
    const Pellin::Bitvector& getVisibleTagSets() const { return m_visibleTagSets; }
    const Pellin::Bitvector& getVisibleSpaces() const { return m_visibleSpaces; }
    bool isTagSetVisible(std::uint32_t id) const;
    bool isSpaceVisible(std::uint32_t id) const;
    void setTagSetVisible(std::uint32_t id, bool visible);
    void setSpaceVisible(std::uint32_t id, bool visible);

    // uint8 view type; double zoom (read only up to archive version 382,
    // never written); the tag-set ids; the space ids (from 381); the splitter
    // state (from 385).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::uint8_t m_viewType = 1;
    QDate m_currentDate;
    double m_zoomLevel = 0;
    std::int32_t m_horizontalScroll = 0;
    std::int32_t m_verticalScroll = 0;
    Pellin::Bitvector m_visibleTagSets;
    Pellin::Bitvector m_visibleSpaces;
    QByteArray m_splitterState;
};
