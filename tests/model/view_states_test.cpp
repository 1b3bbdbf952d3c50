/*
 * Checks how the view state classes are stored and how they behave on missing, repeated and
 * out-of-range input. Most tests build the expected byte stream by hand with Bytes, load it into a
 * state under a chosen format version, compare the getters, then save the state and compare the
 * bytes as hex. The small helpers below produce the pieces the streams share, so a change to a tab
 * bar or id list layout is made in one place. The last two tests run against a database created
 * per test, where objects are added and upgraded inside an edit context and read back after its
 * commit.
 */
#include "archive/access.h"
#include "model/core/browser_state.h"
#include "model/core/colour_data_state.h"
#include "model/core/dali_view_state.h"
#include "model/core/export_wizard_state.h"
#include "model/core/fixture_tool_tip_options_state.h"
#include "model/core/interface_manager_state.h"
#include "model/core/io_m_manager_state.h"
#include "model/core/layout_manager_state.h"
#include "model/core/patch_view_state.h"
#include "model/core/pixel_matrix_view_state.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/plan_transform_data.h"
#include "model/core/report_widget_state.h"
#include "model/core/schedule_view_state.h"
#include "model/core/source_code_editor_data.h"
#include "model/core/timeline_transform_data.h"
#include "model/core/timeline_view_state.h"
#include "model/core/trigger_view_state.h"
#include "model/core/user_interface_state.h"
#include "model/core/view_state_ids.h"
#include "model/programming/fixture_sampler.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace ViewStatesTestFile {

// A list is tag 6, a 32-bit count, then the ids in the order given: idList({5, 8}) gives tag 6, 2,
// 5, 8. Nothing is sorted, so the caller's order is the order compared.
Bytes idList(std::initializer_list<std::uint32_t> ids)
{
    Bytes b;
    b.tag(6).u32(static_cast<std::uint32_t>(ids.size()));
    for (std::uint32_t id : ids)
        b.u32(id);
    return b;
}

// The current tab follows the list untagged and is stored as an id, not an index. 0xFFFFFFFF
// stands for no current tab and reads back as -1.
Bytes tabBar(std::initializer_list<std::uint32_t> ids, std::uint32_t current)
{
    return idList(ids).u32(current);
}

// Writes a 32-bit length and then the bytes, without a tag. Where the stream needs a tag, as for
// browser paths, the caller writes it first.
Bytes byteArray(const QByteArray& bytes)
{
    return Bytes().u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
}

// An id set in its stream form: tag 24, the bit count, the bits packed eight to a byte.
Bytes bitvector(std::uint32_t size, std::initializer_list<std::uint32_t> ids)
{
    // Rounds up to whole bytes: 100 bits take (100 + 7) / 8 = 13 bytes, 8 bits take one, and 0
    // bits take none, leaving just the tag and the count.
    QByteArray bits((size + 7) / 8, '\0');
    // The lowest bit of a byte belongs to the lowest id: id 3 sets value 8 in byte 0, id 10 would
    // set value 4 in byte 1. Each id has to be below size, since the count written does not grow
    // with the ids.
    for (std::uint32_t id : ids)
        bits[id / 8] = static_cast<char>(bits[id / 8] | (1 << (id % 8)));
    return Bytes().tag(24).u32(size).raw(bits);
}


TEST(ViewStates, TabBars)
{
    DaliViewState state;
    state.setTabs({5, 8, 9});
    state.setCurrentTab(8);
    // Removing the current tab passes the selection to the tab that moves into its place: 8 sits
    // at index 1, and 9 slides there.
    state.removeTab(8);
    EXPECT_EQ(state.getTabs(), (std::vector<std::uint32_t>{5, 9}));
    EXPECT_EQ(state.getCurrentTab(), 9);
    // 9 is now the last tab, so no tab follows it and the selection falls back to the one before,
    // 5.
    state.removeTab(9);
    EXPECT_EQ(state.getCurrentTab(), 5);
    // With no tab left to select, the current tab becomes -1.
    state.removeTab(5);
    EXPECT_TRUE(state.getTabs().empty());
    EXPECT_EQ(state.getCurrentTab(), -1);

    state.setTabs({1, 2, 1});
    state.setCurrentTab(2);
    state.removeTab(1); // not current: only the first occurrence goes
    EXPECT_EQ(state.getTabs(), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(state.getCurrentTab(), 2);
    // An id that is not in the bar is ignored, so the two tabs stay.
    state.removeTab(7);
    EXPECT_EQ(state.getTabs().size(), 2u);
    // A position past the end appends: {2, 1} becomes {2, 1, 3}, and the insert at 0 then gives
    // {4, 2, 1, 3}.
    state.insertTab(10, 3);
    state.insertTab(0, 4);
    EXPECT_EQ(state.getTabs(), (std::vector<std::uint32_t>{4, 2, 1, 3}));
    // findTab returns an index, so id 1 is found at 2; an absent id gives -1.
    EXPECT_EQ(state.findTab(1), 2);
    EXPECT_EQ(state.findTab(9), -1);

    // The current tab is written as id 2, although that tab sits at index 1.
    const QByteArray stored = tabBar({4, 2, 1, 3}, 2).data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), stored.toHex());
    DaliViewState loaded;
    // The tab set beforehand shows that loading replaces the list instead of adding to it.
    loaded.setTabs({99});
    TestBytes::loadFrom(loaded, tabBar({7}, 0xFFFFFFFF).data, 791);
    EXPECT_EQ(loaded.getTabs(), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(loaded.getCurrentTab(), -1);
}

TEST(ViewStates, PlanTransforms)
{
    // Before version 32 a transform had no flag and always had a position.
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool hasPosition;
    };
    // The part shared by all three versions: tabs 3 and 4 with 4 current, then a map (tag 8) with
    // one entry, id 3, holding a transform (tag 165) of zoom 150 and position (1.5, -2).
    const Bytes head = Bytes(tabBar({3, 4}, 4)).tag(8).u32(1).u32(3).tag(165).u32(150).f64(1.5).f64(-2);
    // The rows differ by one trailing byte. Version 31 ends after the position and the flag is
    // taken as true; version 32 reads the byte, so 0 gives false there.
    const Case cases[] = {
        {31, Bytes(head).data, true},
        {32, Bytes(head).u8(0).data, false},
        {791, Bytes(head).u8(1).data, true},
    };
    for (const Case& c : cases) {
        LayoutManagerState state;
        TestBytes::loadFrom(state, c.bytes, c.version);
        const std::optional<PlanTransformData> transform = state.getPlanTransform(3);
        // Stops the test here if the record is missing, because the lines below dereference the
        // optional.
        ASSERT_TRUE(transform) << c.version;
        EXPECT_EQ(transform->zoomPercent, 150);
        // The coordinates are read and kept even when the flag says there is no position, so
        // callers have to check hasViewPosition before using them.
        EXPECT_EQ(transform->viewPosition, QPointF(1.5, -2));
        EXPECT_EQ(transform->hasViewPosition, c.hasPosition) << c.version;
        EXPECT_EQ(state.getCurrentTab(), 4);
    }

    PixelMatrixViewState state;
    EXPECT_FALSE(state.getPlanTransform(1));
    // Each setter creates a missing record with defaults for the rest: setting a position leaves
    // the zoom at 100, and setting a zoom leaves the position at (0, 0) with its flag false.
    state.setViewPosition(1, QPointF(3, 4));
    state.setZoomPercent(2, 50);
    EXPECT_EQ(*state.getPlanTransform(1), (PlanTransformData{100, QPointF(3, 4), true}));
    EXPECT_EQ(*state.getPlanTransform(2), (PlanTransformData{50, QPointF(), false}));
    state.removePlanTransform(1);
    // No record exists for 8, and removing it changes nothing.
    state.removePlanTransform(8);
    EXPECT_FALSE(state.getPlanTransform(1));
    // Record 1 is gone, so one entry is left. The unset position is still written as two zeros
    // followed by a 0 flag, and the empty tab bar as a zero count and 0xFFFFFFFF.
    const QByteArray expected =
        Bytes(tabBar({}, 0xFFFFFFFF)).tag(8).u32(1).u32(2).tag(165).u32(50).f64(0).f64(0).u8(0).data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.toHex());
    PixelMatrixViewState text;
    TestBytes::textRoundTrip(state, text);
    EXPECT_EQ(text.getPlanTransforms(), state.getPlanTransforms());
}

TEST(ViewStates, PatchColumnWidths)
{
    PatchViewState state;
    // A fresh state has widths of its own for columns 1, 3, 4, 6 and 7. Columns 2, 0 and 99 show
    // the general fallback of 200.
    const std::pair<std::uint16_t, std::int32_t> defaults[] = {{1, 150}, {3, 150}, {4, 150}, {6, 175}, {7, 150},
                                                                {2, 200}, {0, 200}, {99, 200}};
    for (const auto& [column, width] : defaults)
        EXPECT_EQ(state.getColumnWidth(column), width) << column;

    // What is stored replaces the defaults.
    TestBytes::loadFrom(state, Bytes().tag(8).u32(1).u16(2).i32(90).data, 791);
    EXPECT_EQ(state.getColumnWidth(2), 90);
    // Column 1 started at 150, but the loaded map has no entry for it, so it now gets the fallback
    // of 200 and not its initial width.
    EXPECT_EQ(state.getColumnWidth(1), 200);
    // A negative width is kept as given. Column 1 is written ahead of column 2 although it was set
    // later, because the map is saved in column order.
    state.setColumnWidth(1, -5);
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), Bytes().tag(8).u32(2).u16(1).i32(-5).u16(2).i32(90).data.toHex());
}

TEST(ViewStates, BrowserVersions)
{
    BrowserModelPath path;
    path.append(FixOrGroupKey::fromUInt64(0x0102));
    // One set (tag 9) with a single path. A path is stored as tag 269 and then its keys as one
    // length-prefixed byte string.
    const Bytes paths = Bytes().tag(9).u32(1).tag(269).raw(byteArray(path.bytes()).data);
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        double zoom;
        double secondZoom;
        bool flag;
    };
    // Fields were added at the end over time. Without any zoom the two factors are 1 and 4; a
    // single stored zoom serves as both, so 2.5 gives 2.5 and 2.5; two stored zooms are read
    // separately. The flag is true until a version stores it.
    const Case cases[] = {
        {500, Bytes(paths).data, 1.0, 4.0, true},
        {600, Bytes(paths).f64(2.5).data, 2.5, 2.5, true},
        {753, Bytes(paths).f64(2.5).f64(3).data, 2.5, 3.0, true},
        {760, Bytes(paths).f64(2.5).f64(3).u8(0).data, 2.5, 3.0, false},
    };
    for (const Case& c : cases) {
        BrowserState state;
        TestBytes::loadFrom(state, c.bytes, c.version);
        EXPECT_EQ(state.getZoomFactor(), c.zoom) << c.version;
        EXPECT_EQ(state.getSecondZoomFactor(), c.secondZoom) << c.version;
        EXPECT_EQ(state.getOptionFlag(), c.flag) << c.version;
        // The next line dereferences begin(), which is valid only for a set that is not empty.
        ASSERT_EQ(state.getExpandedPaths().size(), 1u);
        EXPECT_EQ(*state.getExpandedPaths().begin(), path);
    }

    // Paths order by their keys as 64-bit values, a prefix first.
    BrowserModelPath low;
    low.append(FixOrGroupKey::fromUInt64(1));
    BrowserModelPath high;
    high.append(FixOrGroupKey::fromUInt64(256));
    BrowserModelPath longer = low;
    longer.append(FixOrGroupKey::fromUInt64(0));
    BrowserModelPathLess less;
    EXPECT_TRUE(less(low, high));
    EXPECT_FALSE(less(high, low));
    EXPECT_TRUE(less(low, longer));
    // The first differing key decides: 1 comes before 256, although longer has more keys than
    // high.
    EXPECT_TRUE(less(longer, high));
    // The ordering is strict: a path is not less than itself, which sorted containers rely on to
    // recognise duplicates.
    EXPECT_FALSE(less(low, low));

    BrowserState state;
    // The paths are given high first and expected low first in the bytes, so the saved order does
    // not depend on how they were set.
    state.setExpandedPaths({high, low});
    state.setZoomFactors(1.25, 2);
    state.setOptionFlag(false);
    const QByteArray expected = Bytes()
                                    .tag(9)
                                    .u32(2)
                                    .tag(269)
                                    .raw(byteArray(low.bytes()).data)
                                    .tag(269)
                                    .raw(byteArray(high.bytes()).data)
                                    .f64(1.25)
                                    .f64(2)
                                    .u8(0)
                                    .data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.toHex());
}

TEST(ViewStates, TimelineRanges)
{
    TimelineViewState state;
    struct Case
    {
        TimelineTransformData before;
        std::int32_t length;
        TimelineTransformData after;
    };
    // The first range spans 12000, more than the length 10000, so it shrinks to the whole length.
    // The second spans 3000 and ends 2000 too late, so it moves left by 2000 and keeps its span.
    // The third already fits. An unset start becomes 0, with the end cut to the length.
    const Case cases[] = {
        {{4000, 16000}, 10000, {0, 10000}},
        {{9000, 12000}, 10000, {7000, 10000}},
        {{9000, 12000}, 20000, {9000, 12000}},
        {{TimelineTransformData::Unset, 12000}, 10000, {0, 10000}},
    };
    for (const Case& c : cases) {
        // The same id is used for each case, so this set has to replace the result of the case
        // before.
        state.setTimelineTransform(3, c.before);
        state.fitTimelineTransform(3, c.length);
        EXPECT_EQ(*state.getTimelineTransform(3), c.after) << c.before.visibleStart << " " << c.length;
    }
    // Without a record the range was unset: it now ends at the length.
    state.fitTimelineTransform(4, 5000);
    EXPECT_EQ(*state.getTimelineTransform(4), (TimelineTransformData{0, 5000}));
    state.removeTimelineTransform(4);
    EXPECT_FALSE(state.getTimelineTransform(4));

    // Sizes are held in 16 bits: 70000 wraps to 70000 - 65536 = 4464, while 5 is unchanged.
    state.setExtraSizes({70000, 5});
    EXPECT_EQ(state.getExtraSizes(), (std::vector<int>{4464, 5}));

    const Bytes head = Bytes(tabBar({1}, 1)).tag(8).u32(1).u32(1).tag(192).i32(0).i32(5000);
    struct Version
    {
        quint16 version;
        QByteArray bytes;
        std::size_t sizes;
        std::size_t ids;
    };
    // Version 105 ends after the ranges, 106 adds a list of 16-bit sizes, and the 180 row has an
    // id list after it. Fields that a version lacks load as empty, and the range is read in all
    // three.
    const Version versions[] = {
        {105, Bytes(head).data, 0, 0},
        {106, Bytes(head).tag(6).u32(2).u16(7).u16(8).data, 2, 0},
        {180, Bytes(head).tag(6).u32(1).u16(7).raw(idList({1, 2, 3}).data).data, 1, 3},
    };
    for (const Version& v : versions) {
        TimelineViewState loaded;
        TestBytes::loadFrom(loaded, v.bytes, v.version);
        EXPECT_EQ(loaded.getExtraSizes().size(), v.sizes) << v.version;
        EXPECT_EQ(loaded.getExtraIds().size(), v.ids) << v.version;
        EXPECT_EQ(*loaded.getTimelineTransform(1), (TimelineTransformData{0, 5000}));
    }
}

TEST(ViewStates, TriggerEditors)
{
    TriggerViewState state;
    // Reading an id without a record gives scroll 0 and cursor -1, -1.
    EXPECT_EQ(state.getScriptEditorData(4), (SourceCodeEditorData{0, -1, -1}));
    EXPECT_EQ(state.getScrollValue(4), 0);
    EXPECT_EQ(state.getCursorLine(4), -1);
    // Each setter touches its own part of the record: editor 4 keeps an unset cursor, and editor 5
    // keeps scroll 0.
    state.setScrollValue(4, 30);
    state.setCursor(5, 2, 7);
    EXPECT_EQ(state.getScriptEditorData(4), (SourceCodeEditorData{30, -1, -1}));
    EXPECT_EQ(state.getScriptEditorData(5), (SourceCodeEditorData{0, 2, 7}));
    state.setValues({-1, 3});

    // The values come between the tab bar and the editor map, and a negative value is stored as it
    // is. Reading editors above left no extra records; the two that were set follow in id order,
    // each as the scroll and then the two cursor numbers.
    const QByteArray expected = Bytes(tabBar({}, 0xFFFFFFFF))
                                    .tag(6)
                                    .u32(2)
                                    .i32(-1)
                                    .i32(3)
                                    .tag(8)
                                    .u32(2)
                                    .u32(4)
                                    .tag(285)
                                    .i32(30)
                                    .i32(-1)
                                    .i32(-1)
                                    .u32(5)
                                    .tag(285)
                                    .i32(0)
                                    .i32(2)
                                    .i32(7)
                                    .data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.toHex());
    // Before version 101 there are no editor records.
    TriggerViewState old;
    TestBytes::loadFrom(old, Bytes(tabBar({2}, 2)).tag(6).u32(0).data, 100);
    EXPECT_EQ(old.getTabs(), (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(old.getAllScriptEditorData().empty());
}

TEST(ViewStates, CalendarFilters)
{
    ScheduleViewState state;
    EXPECT_EQ(state.getViewType(), 1);
    // Showing an id grows the set to id + 1 bits. For 0xFFFFFFFF that sum would wrap to 0 in 32
    // bits, so the id is ignored and the set stays empty; id 3 below grows it to 4.
    state.setTagSetVisible(0xFFFFFFFF, true);
    EXPECT_EQ(state.getVisibleTagSets().size(), 0u);
    state.setTagSetVisible(3, true);
    EXPECT_EQ(state.getVisibleTagSets().size(), 4u);
    // The loaded set is 100 bits long, which is why showing 700 afterwards has to grow it, to 701
    // bits, without losing the older bits.
    TestBytes::loadFrom(state, Bytes().u8(2).f64(0).raw(bitvector(100, {3}).data).data, 380);
    EXPECT_TRUE(state.isTagSetVisible(3));
    state.setTagSetVisible(700, true);
    EXPECT_EQ(state.getVisibleTagSets().size(), 701u);
    EXPECT_TRUE(state.isTagSetVisible(700));
    state.setTagSetVisible(700, false);
    EXPECT_FALSE(state.isTagSetVisible(700));
    state.setTagSetVisible(5000, false); // beyond the set: nothing to remove
    EXPECT_FALSE(state.isSpaceVisible(4));
    state.setSpaceVisible(4, true);
    EXPECT_TRUE(state.isSpaceVisible(4));

    struct Case
    {
        quint16 version;
        QByteArray bytes;
        double zoom;
        bool space;
        QByteArray splitter;
    };
    // The layout changed in the middle as well as at the end. Version 380 has a zoom and the tag
    // sets, 382 adds the spaces, 383 drops the zoom so that it loads as 0, and the 385 row adds
    // the splitter bytes. Reading a zoom at 383 would shift all that follows by eight bytes.
    const Case cases[] = {
        {380, Bytes().u8(3).f64(1.5).raw(bitvector(8, {1}).data).data, 1.5, false, {}},
        {382, Bytes().u8(3).f64(1.5).raw(bitvector(8, {1}).data).raw(bitvector(8, {2}).data).data, 1.5, true, {}},
        {383, Bytes().u8(3).raw(bitvector(8, {1}).data).raw(bitvector(8, {2}).data).data, 0, true, {}},
        {385,
         Bytes().u8(3).raw(bitvector(8, {1}).data).raw(bitvector(8, {2}).data).raw(byteArray("split").data).data, 0,
         true, "split"},
    };
    for (const Case& c : cases) {
        ScheduleViewState loaded;
        TestBytes::loadFrom(loaded, c.bytes, c.version);
        EXPECT_EQ(loaded.getViewType(), 3);
        EXPECT_EQ(loaded.getZoomLevel(), c.zoom) << c.version;
        EXPECT_TRUE(loaded.isTagSetVisible(1));
        EXPECT_EQ(loaded.isSpaceVisible(2), c.space) << c.version;
        EXPECT_EQ(loaded.getSplitterState(), c.splitter);
    }

    // The zoom, date and scrolls are not stored.
    ScheduleViewState saved;
    saved.setZoomLevel(3);
    saved.setHorizontalScroll(10);
    saved.setCurrentDate(QDate(2024, 1, 2));
    saved.setSpaceVisible(2, true);
    saved.setSplitterState("s");
    // View type 1 is the default. The tag sets were not touched, so they are written with 0 bits;
    // showing space 2 made its set 3 bits long, stored in one byte of value 4.
    const QByteArray expected =
        Bytes().u8(1).raw(bitvector(0, {}).data).raw(bitvector(3, {2}).data).raw(byteArray("s").data).data;
    EXPECT_EQ(TestBytes::saveToBytes(saved).toHex(), expected.toHex());
}

TEST(ViewStates, InterfaceManagerKeepsOneDefaultPage)
{
    // Version 300: no two 16-bit values in the record; its stored pages give way to one default page.
    NewInterfacePageData storedPage;
    storedPage.name = "Stored";
    const QByteArray currentPage = TestBytes::saveToBytes(storedPage);
    // Up to version 439 a page keeps its identifiers as a set (tag 9) where the list (tag 6) is now.
    QByteArray oldPage = currentPage;
    // The identifiers begin 12 bytes before the end of the page. A tag takes two bytes with the
    // high one first, so the + 1 reaches its low byte and turns 6 into 9. The offset holds only
    // while the list is empty and six bytes follow it; a change to the end of the page layout has
    // to move it.
    oldPage[oldPage.size() - 6 - 6 + 1] = 9;
    // The two pages are there so that the loader has to read past them to reach the id set holding
    // 42.
    const QByteArray record = Bytes()
                                  .str("New")
                                  .u8(2)
                                  .str("a")
                                  .str("b")
                                  .str("c")
                                  .tag(6)
                                  .u32(2)
                                  .tag(271)
                                  .raw(oldPage)
                                  .tag(271)
                                  .raw(oldPage)
                                  .tag(9)
                                  .u32(1)
                                  .u32(42)
                                  .data;
    // The record comes after the tab bar and before the map of page data, which has one page under
    // id 3, also in the old form.
    const QByteArray stored =
        Bytes(tabBar({6}, 6)).tag(296).raw(record).tag(8).u32(1).u32(3).tag(271).raw(oldPage).data;
    InterfaceManagerState state;
    TestBytes::loadFrom(state, stored, 300);
    EXPECT_EQ(state.getTabs(), (std::vector<std::uint32_t>{6}));
    EXPECT_EQ(state.getNewInterfaceData().name, "New");
    EXPECT_EQ(state.getNewInterfaceData().settingByte, 2);
    // This value is missing from a version 300 stream, so it holds its default.
    EXPECT_EQ(state.getNewInterfaceData().firstValue, 0);
    EXPECT_EQ(state.getNewInterfaceData().thirdText, "c");
    // Both stored pages were read and dropped, and a single default page stands in their place.
    // The page data map is not affected and keeps its entry.
    EXPECT_EQ(state.getNewInterfaceData().pages.size(), 1u);
    EXPECT_EQ(state.getNewInterfaceData().ids, (std::set<std::uint32_t>{42}));
    EXPECT_EQ(state.getAllPageData().size(), 1u);

    // Saved without pages; loaded again, one default page.
    const QByteArray saved = TestBytes::saveToBytes(state);
    // Saving uses the present layout: the two 16-bit values appear as zeros after the setting
    // byte, the page count is 0, and the page under id 3 has its identifiers as a list again.
    const QByteArray expected = Bytes(tabBar({6}, 6))
                                    .tag(296)
                                    .str("New")
                                    .u8(2)
                                    .u16(0)
                                    .u16(0)
                                    .str("a")
                                    .str("b")
                                    .str("c")
                                    .tag(6)
                                    .u32(0)
                                    .tag(9)
                                    .u32(1)
                                    .u32(42)
                                    .tag(8)
                                    .u32(1)
                                    .u32(3)
                                    .tag(271)
                                    .raw(currentPage)
                                    .data;
    EXPECT_EQ(saved.toHex(), expected.toHex());
    // The set form of the identifiers leaves no trace: the page loaded from old bytes equals the
    // one it was made from.
    EXPECT_EQ(state.getPageData(3), storedPage);
    InterfaceManagerState reloaded;
    TestBytes::loadFrom(reloaded, saved, 791);
    EXPECT_EQ(reloaded.getNewInterfaceData().pages.size(), 1u);

    // Before 107 there is no record, before 75 no page data either.
    InterfaceManagerState old;
    // Version 106 goes straight from the tab bar to the page data map, and the one default page is
    // there without any record being read.
    TestBytes::loadFrom(old, Bytes(tabBar({1}, 1)).tag(8).u32(0).data, 106);
    EXPECT_EQ(old.getNewInterfaceData().pages.size(), 1u);
    // The same object is loaded a second time, so this also shows the tabs {1} being replaced by
    // {2}.
    TestBytes::loadFrom(old, tabBar({2}, 2).data, 74);
    EXPECT_EQ(old.getTabs(), (std::vector<std::uint32_t>{2}));

    NewInterfaceData data;
    data.name = "Lobby";
    data.firstValue = 7;
    // Four pages and two ids are passed in to show what setNewInterfaceData leaves out: the texts
    // and numbers are taken over, but the state ends with one page and no ids.
    data.pages.resize(4);
    data.ids = {1, 2};
    old.setNewInterfaceData(data);
    EXPECT_EQ(old.getNewInterfaceData().name, "Lobby");
    EXPECT_EQ(old.getNewInterfaceData().firstValue, 7);
    EXPECT_EQ(old.getNewInterfaceData().pages.size(), 1u);
    EXPECT_TRUE(old.getNewInterfaceData().ids.empty());
    // Comparing addresses proves that ids without a record return the same object by reference.
    // The lookups add no entries either, as the count of 1 after the next set shows.
    EXPECT_EQ(&old.getPageData(1), &old.getPageData(2)); // the shared default
    old.setPageData(1, NewInterfacePageData());
    EXPECT_EQ(old.getAllPageData().size(), 1u);
    old.removePageData(1);
    EXPECT_TRUE(old.getAllPageData().empty());
}

TEST(ViewStates, ColoursReportsAndExports)
{
    // Colours are 0xAARRGGBB. The even entries checked here go round from red through yellow,
    // green, cyan and blue to magenta, and the last entry is white.
    const std::vector<std::uint32_t> palette = ColourDataState::defaultPaletteColours();
    ASSERT_EQ(palette.size(), 13u);
    EXPECT_EQ(palette[0], 0xFFFF0000u);
    EXPECT_EQ(palette[2], 0xFFFFFF00u);
    EXPECT_EQ(palette[4], 0xFF00FF00u);
    EXPECT_EQ(palette[6], 0xFF00FFFFu);
    EXPECT_EQ(palette[8], 0xFF0000FFu);
    EXPECT_EQ(palette[10], 0xFFFF00FFu);
    EXPECT_EQ(palette[12], 0xFFFFFFFFu);

    ColourDataState colours;
    colours.setStoredColours({1});
    colours.setPaletteColours({0xFF00FF00});
    // The stored colours come first and the palette second, as two plain id lists with nothing
    // between them.
    EXPECT_EQ(TestBytes::saveToBytes(colours).toHex(), Bytes(idList({1})).raw(idList({0xFF00FF00}).data).data.toHex());

    ReportWidgetState reports;
    // The first table maps 3 to the pair (4, 5), a pair being tag 16 and two values. The second is
    // empty and still writes its map tag and a count of 0, so the number of tables survives a
    // reload.
    reports.setTables({{{3, {4, 5}}}, {}});
    const QByteArray reportBytes = Bytes()
                                       .tag(6)
                                       .u32(2)
                                       .tag(8)
                                       .u32(1)
                                       .u32(3)
                                       .tag(16)
                                       .u32(4)
                                       .u32(5)
                                       .tag(8)
                                       .u32(0)
                                       .data;
    EXPECT_EQ(TestBytes::saveToBytes(reports).toHex(), reportBytes.toHex());
    ReportWidgetState reportText;
    TestBytes::textRoundTrip(reports, reportText);
    EXPECT_EQ(reportText.getTables(), reports.getTables());

    ExportWizardState exports;
    EXPECT_TRUE(exports.getSelection(1).empty());
    // The names are given as b, a and saved as a, b: a selection is a sorted set, so the order of
    // choosing is not kept.
    exports.setSelection(1, {"b", "a"});
    const QByteArray exportBytes = Bytes().tag(8).u32(1).u32(1).tag(9).u32(2).str("a").str("b").data;
    EXPECT_EQ(TestBytes::saveToBytes(exports).toHex(), exportBytes.toHex());
    ExportWizardState exportText;
    TestBytes::textRoundTrip(exports, exportText);
    EXPECT_EQ(exportText.getSelections(), exports.getSelections());

    // Clones are deep copies without the id.
    exports.setObjectId(5);
    auto clone = exports.clone();
    EXPECT_EQ(clone->getObjectId(), Archive::INVALID_OBJECT);
    // The cast to a reference throws if the clone is of another type, so this checks the type as
    // well as the contents.
    EXPECT_EQ(dynamic_cast<ExportWizardState&>(*clone).getSelections(), exports.getSelections());
}

TEST(PlanItemMaskState, HiddenKindsAndMasks)
{
    PlanItemMaskState state;
    // An empty state is not skipped: it writes the set tag and a count of 0.
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), Bytes().tag(9).u32(0).data.toHex());
    state.setHiddenArrays({45, 4});
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), Bytes().tag(9).u32(2).u32(4).u32(45).data.toHex());

    PlanItemVisibilityMasks masks;
    // update returns the kinds whose visibility differs from the previous call. The masks start
    // with these kinds shown, so the first call reports both hidden ones.
    EXPECT_EQ(masks.update(state), (std::vector<std::uint32_t>{4, 45}));
    EXPECT_FALSE(masks.isShown(4));
    EXPECT_FALSE(masks.isShown(45));
    EXPECT_TRUE(masks.isShown(48));
    state.hide(48);
    // The masks follow a fixed group of kinds. 7 is outside it, so the next update reports 48
    // alone.
    state.hide(7); // none of the kinds
    EXPECT_EQ(masks.update(state), (std::vector<std::uint32_t>{48}));
    // Showing a kind counts as a change just as hiding does, so 4 is reported again. The call
    // after it finds no difference and returns an empty list.
    state.show(4);
    EXPECT_EQ(masks.update(state), (std::vector<std::uint32_t>{4}));
    EXPECT_TRUE(masks.update(state).empty());

    PlanItemMaskState loaded;
    // Kind 50 is hidden before loading to show that the stored set replaces it.
    loaded.hide(50);
    TestBytes::loadFrom(loaded, Bytes().tag(9).u32(1).u32(51).data, 791);
    EXPECT_EQ(loaded.getHiddenArrays(), (std::set<std::uint32_t>{51}));
}


// Blocks 1 to 5 of the old user-interface state: colours, no key flags, the
// layout manager with one transform (its flag only from version 32), the DALI
// view, the pixel-matrix view.
Bytes uiBlocks1to5(bool positionFlag)
{
    Bytes b = Bytes(idList({1, 2})).raw(idList({3}).data).tag(7).u32(0);
    b.raw(tabBar({10, 11}, 11).data).tag(8).u32(1).u32(10).tag(165).u32(80).f64(1).f64(2);
    // Callers pass false to imitate a version 1 stream and true for what a save writes today.
    if (positionFlag)
        b.u8(1);
    // The DALI view is a bare tab bar, while the pixel-matrix view is followed by its own map of
    // transforms, here with no entries.
    b.raw(tabBar({20}, 20).data).raw(tabBar({30}, 30).data).tag(8).u32(0);
    return b;
}

// Blocks 7 to 10: the timeline view with one range, the interface manager, the values, the trigger view.
Bytes uiBlocks7to10()
{
    Bytes b = Bytes(tabBar({40}, 40)).tag(8).u32(1).u32(40).tag(192).i32(100).i32(900);
    // In this old state the interface manager and the trigger view are tab bars without further
    // data; the list of values stands between them.
    b.raw(tabBar({50}, 50).data).tag(6).u32(1).i32(-7).raw(tabBar({60}, 60).data);
    return b;
}


TEST(UserInterfaceState, VersionsAndKeyFlags)
{
    // Version 1: no further tab bar, report tables or export selections.
    UserInterfaceState state;
    // A version 1 stream has no export selections, and loading leaves the existing ones alone. The
    // entry therefore turns up again in the saved bytes below, so callers should load into a fresh
    // state.
    state.exportSelections[1] = {"stale"};
    TestBytes::loadFrom(state, Bytes(uiBlocks1to5(false)).raw(uiBlocks7to10().data).data, 1);
    EXPECT_EQ(state.storedColours, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(state.paletteColours, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(state.layoutManager.tabs, (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(state.layoutManager.currentTab, 11);
    EXPECT_TRUE(state.layoutTransforms.at(10).hasViewPosition); // before version 32
    EXPECT_EQ(state.daliView.currentTab, 20);
    EXPECT_EQ(state.pixelMatrixView.currentTab, 30);
    EXPECT_TRUE(state.furtherTabBar.tabs.empty());
    EXPECT_EQ(state.timelineTransforms.at(40), (TimelineTransformData{100, 900}));
    EXPECT_EQ(state.interfaceManager.currentTab, 50);
    EXPECT_EQ(state.values, (std::vector<std::int32_t>{-7}));
    EXPECT_EQ(state.triggerView.currentTab, 60);
    EXPECT_TRUE(state.reportTables.empty());

    // Saving writes all twelve blocks, empty ones included.
    const QByteArray expected = Bytes(uiBlocks1to5(true))
                                    .raw(tabBar({}, 0xFFFFFFFF).data)
                                    .raw(uiBlocks7to10().data)
                                    .tag(6)
                                    .u32(0)
                                    .tag(8)
                                    .u32(1)
                                    .u32(1)
                                    .tag(9)
                                    .u32(1)
                                    .str("stale")
                                    .data;
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), expected.toHex());
    UserInterfaceState reloaded;
    TestBytes::loadFrom(reloaded, expected, 791);
    // Saving what was just loaded gives the same bytes, so the present format loses nothing on a
    // round trip.
    EXPECT_EQ(TestBytes::saveToBytes(reloaded), expected);

    // Key flags of kind 7 stored before version 37 carry their value in bytes 3 and 4.
    const FixOrGroupKey::Bytes storedKey{7, 0, 0, 0x01, 0x2C, 0, 0, 0};
    const FixOrGroupKey::Bytes movedKey{7, 0x01, 0x2C, 0, 0, 0, 0, 0};
    for (const auto& [version, expectedKey] : {std::pair{quint16(30), movedKey}, std::pair{quint16(37), storedKey}}) {
        Bytes all = Bytes(idList({})).raw(idList({}).data);
        // One entry in the flag list: a pair (tag 16) of a key (tag 127, written as a 64-bit
        // number) and a flag byte.
        all.tag(7).u32(1).tag(16).tag(127).u64(FixOrGroupKey(storedKey).toUInt64()).u8(1);
        all.raw(tabBar({}, 0).data).tag(8).u32(0).raw(tabBar({}, 0).data).raw(tabBar({}, 0).data).tag(8).u32(0);
        // At versions 30 and 37 the timeline follows the pixel-matrix view directly. There is no
        // further tab bar yet, although the report tables and export selections on the next line
        // are already stored; an extra tab bar here would misalign the rest.
        all.raw(tabBar({}, 0).data).tag(8).u32(0).raw(tabBar({}, 0).data).tag(6).u32(0).raw(tabBar({}, 0).data);
        all.tag(6).u32(0).tag(8).u32(0);
        UserInterfaceState withFlags;
        TestBytes::loadFrom(withFlags, all.data, version);
        // keyFlags[0] is used next, so an empty list has to end the test here.
        ASSERT_EQ(withFlags.keyFlags.size(), 1u);
        EXPECT_EQ(withFlags.keyFlags[0].first.bytes(), expectedKey) << version;
        EXPECT_TRUE(withFlags.keyFlags[0].second);
    }
}


const Archive::ArrayInitialiser* viewStateArrays()
{
    // Static because the function returns a pointer into the table. The entry with NO_ID closes
    // the list, so new arrays go above it.
    static const Archive::ArrayInitialiser table[] = {
        {0, Archive::StorageBinary, "project", 64},
        {ViewStateIds::ArrayId, Archive::StorageBinary, "view_state", 64},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

// Gives each test its own database with the arrays above, so objects from one test cannot appear
// in another.
class ViewStateDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), viewStateArrays());
        // Archive::get and addObject are called without a database id, so the new database has to
        // be made current before a test body runs.
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // The id alone selects the object, and T has to be the type kept under that id. Callers assert
    // the result first where a missing object would otherwise be dereferenced.
    template <class T>
    Archive::ConstObjectPtr<T> viewState(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(ViewStateIds::ArrayId, id));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


TEST_F(ViewStateDatabase, UpgradeOfTheOldUserInterfaceState)
{
    // The test keeps its own pointer, so the tables and selections can still be compared after the
    // upgrade has taken the object out of the database.
    auto old = std::make_shared<UserInterfaceState>();
    old->storedColours = {1};
    old->paletteColours = {2, 3};
    old->keyFlags.emplace_back(FixOrGroupKey::fromUInt64(1), true);
    old->layoutManager = {{10, 11}, 11};
    old->layoutTransforms[10] = PlanTransformData{80, QPointF(1, 2), true};
    old->daliView = {{20}, 20};
    old->pixelMatrixView = {{30}, -1};
    old->pixelMatrixTransforms[30] = PlanTransformData{};
    old->furtherTabBar = {{99}, 99};
    old->timelineView = {{40}, 40};
    old->timelineTransforms[40] = TimelineTransformData{100, 900};
    old->interfaceManager = {{50}, 50};
    old->values = {7};
    old->triggerView = {{60}, 60};
    old->reportTables = {{{1, {2, 3}}}};
    old->exportSelections[4] = {"x"};
    {
        Archive::EditContext edit;
        Archive::ObjectId id = UserInterfaceState::ObjectId;
        Archive::addObject(0, id, Archive::PointerBase(old));
        // An existing view state is updated in place.
        auto dali = std::make_shared<DaliViewState>();
        // These tabs have to give way to {20} from the old state, which shows that an existing
        // object takes the upgraded values.
        dali->setTabs({1, 2, 3});
        Archive::ObjectId daliId = ViewStateIds::DaliView;
        Archive::addObject(ViewStateIds::ArrayId, daliId, Archive::PointerBase(dali));
        edit.commit();
    }

    // Data of version 67 keeps its object.
    {
        Archive::EditContext edit;
        // 67 is the first version that needs no upgrade, and the call leaves the old object where
        // it is. The same call with 66 below does the work, which pins the limit from both sides.
        ViewStates::upgradeUserInterfaceState(67);
        edit.commit();
    }
    EXPECT_TRUE(Archive::get(0, UserInterfaceState::ObjectId).holdsObject());

    {
        Archive::EditContext edit;
        ViewStates::upgradeUserInterfaceState(66);
        edit.commit();
    }
    // The old object is removed in the same edit that fills the new ones, so its data is not held
    // twice.
    EXPECT_FALSE(Archive::get(0, UserInterfaceState::ObjectId).holdsObject());

    const auto colours = viewState<ColourDataState>(ViewStateIds::ColourData);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->getStoredColours(), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(colours->getPaletteColours(), (std::vector<std::uint32_t>{2, 3}));
    const auto layouts = viewState<LayoutManagerState>(ViewStateIds::LayoutManager);
    ASSERT_TRUE(layouts);
    EXPECT_EQ(layouts->getTabs(), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(layouts->getCurrentTab(), 11);
    EXPECT_EQ(layouts->getPlanTransform(10)->zoomPercent, 80);
    const auto dali = viewState<DaliViewState>(ViewStateIds::DaliView);
    ASSERT_TRUE(dali);
    EXPECT_EQ(dali->getTabs(), (std::vector<std::uint32_t>{20}));
    const auto matrices = viewState<PixelMatrixViewState>(ViewStateIds::PixelMatrixView);
    ASSERT_TRUE(matrices);
    // Having no current tab is carried over as -1, not replaced by the first tab.
    EXPECT_EQ(matrices->getCurrentTab(), -1);
    EXPECT_TRUE(matrices->getPlanTransform(30));
    const auto timelines = viewState<TimelineViewState>(ViewStateIds::TimelineView);
    ASSERT_TRUE(timelines);
    EXPECT_EQ(*timelines->getTimelineTransform(40), (TimelineTransformData{100, 900}));
    EXPECT_EQ(viewState<InterfaceManagerState>(ViewStateIds::InterfaceManager)->getCurrentTab(), 50);
    EXPECT_EQ(viewState<TriggerViewState>(ViewStateIds::TriggerView)->getTabs(), (std::vector<std::uint32_t>{60}));
    // The old state held the value 7, but it is not handed to the trigger view; just the tabs are.
    EXPECT_TRUE(viewState<TriggerViewState>(ViewStateIds::TriggerView)->getValues().empty());
    EXPECT_EQ(viewState<ReportWidgetState>(ViewStateIds::ReportWidget)->getTables(), old->reportTables);
    EXPECT_EQ(viewState<ExportWizardState>(ViewStateIds::ExportWizard)->getSelections(), old->exportSelections);
    // Nothing takes the further tab bar.
    EXPECT_FALSE(Archive::get(ViewStateIds::ArrayId, ViewStateIds::IoMManager).holdsObject());
}

TEST_F(ViewStateDatabase, DefaultObjectsAndMaskEdits)
{
    {
        Archive::EditContext edit;
        auto iom = std::make_shared<IoMManagerState>();
        Archive::ObjectId iomId = ViewStateIds::IoMManager;
        Archive::addObject(ViewStateIds::ArrayId, iomId, Archive::PointerBase(iom));
        auto patch = std::make_shared<PatchViewState>();
        patch->setColumnWidth(1, 10);
        Archive::ObjectId patchId = ViewStateIds::PatchView;
        Archive::addObject(ViewStateIds::ArrayId, patchId, Archive::PointerBase(patch));
        // The order matters: the state is removed first, and addMissing then has to leave it
        // absent. Both see the objects added earlier in this same, still uncommitted edit.
        ViewStates::removeIoMManagerState();
        ViewStates::addMissing();
        edit.commit();
    }
    EXPECT_FALSE(Archive::get(ViewStateIds::ArrayId, ViewStateIds::IoMManager).holdsObject());
    EXPECT_FALSE(Archive::get(ViewStateIds::ArrayId, 13).holdsObject());
    // These ids are expected after addMissing. 10 and 13 are left out of the list, and 13 is
    // checked as absent just above.
    for (Archive::ObjectId id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 14u, 15u})
        EXPECT_TRUE(Archive::get(ViewStateIds::ArrayId, id).holdsObject()) << id;
    // A colour object that addMissing creates comes with the default palette, not with an empty
    // one.
    EXPECT_EQ(viewState<ColourDataState>(ViewStateIds::ColourData)->getPaletteColours(),
              ColourDataState::defaultPaletteColours());
    // A fresh patch view gives 150 for column 1, so 10 proves that the existing object was not
    // replaced.
    EXPECT_EQ(viewState<PatchViewState>(ViewStateIds::PatchView)->getColumnWidth(1), 10); // kept
    EXPECT_TRUE(viewState<FixtureToolTipOptionsState>(FixtureToolTipOptionsState::ObjectId));

    // Called with no edit context open in the test, and the result is visible in the mask object
    // straight after. Kind 45 is hidden and shown again, which removes it from the set, so 48
    // alone remains.
    EXPECT_TRUE(PlanItemVisibilityMasks::commitArrayVisibility(48, false));
    EXPECT_TRUE(PlanItemVisibilityMasks::commitArrayVisibility(45, false));
    EXPECT_TRUE(PlanItemVisibilityMasks::commitArrayVisibility(45, true));
    const auto mask = viewState<PlanItemMaskState>(ViewStateIds::PlanItemMask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getHiddenArrays(), (std::set<std::uint32_t>{48}));
}

} // namespace ViewStatesTestFile
