/*
 * Checks how tabs are opened, closed and reopened in the layout manager's stored tab bar state.
 * The fixture writes a row of tabs and a current tab in one edit, a test runs the operations in
 * further edits, and the state is then read back from the archive. Closing hands out the index at
 * which the tab stood, and reopening takes that index to restore the order.
 */
#include "operations/tab_bar_operations.h"
#include "operations_project.h"

#include "model/core/layout_manager_state.h"
#include "model/core/view_state_ids.h"

#include <vector>

namespace TabBarOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

constexpr std::uint32_t State = ViewStateIds::LayoutManager;

class TabBar : public ProjectTest
{
protected:
    void setTabs(std::vector<std::uint32_t> tabs, std::int32_t current)
    {
        edit([&] {
            Archive::ObjectPtr<AbstractTabBarState> state(Archive::getMod(ViewStateIds::ArrayId, State));
            state->setTabs(std::move(tabs));
            state->setCurrentTab(current);
        });
    }

    // Looks the state up again on each call, so a check made after an edit reads what that edit
    // left.
    static Archive::ConstObjectPtr<AbstractTabBarState> state()
    {
        return Archive::ConstObjectPtr<AbstractTabBarState>(Archive::get(ViewStateIds::ArrayId, State));
    }
};

struct CloseCase
{
    const char* name;
    std::vector<std::uint32_t> tabs;
    std::int32_t current;
    std::uint32_t closed;
    std::int32_t index;
    std::vector<std::uint32_t> tabsAfter;
    std::int32_t currentAfter;
};

TEST_F(TabBar, CloseCases)
{
    // Closing the current tab selects whatever then stands at its index: without 11, index 1 holds
    // 12. Closing 12 leaves index 2 past the end, so the last tab, 11, is taken. An empty row
    // gives -1.
    const std::vector<CloseCase> cases = {
        {"current middle of three: the next", {10, 11, 12}, 11, 11, 1, {10, 12}, 12},
        {"current last: the new last", {10, 11, 12}, 12, 12, 2, {10, 11}, 11},
        {"the only tab: none", {10}, 10, 10, 0, {}, -1},
        {"not the current one: current stays", {10, 11, 12}, 10, 11, 1, {10, 12}, 10},
        {"not open: nothing", {10, 11}, 10, 99, -1, {10, 11}, 10},
    };
    for (const CloseCase& c : cases) {
        setTabs(c.tabs, c.current);
        // No case expects 42, so closeTab has to write the index even when the tab is not open.
        std::int32_t index = 42;
        edit([&] { closeTab(State, c.closed, index); });
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(state()->getTabs(), c.tabsAfter) << c.name;
        EXPECT_EQ(state()->getCurrentTab(), c.currentAfter) << c.name;
        // Reopening at the index gives the order back with the tab current.
        edit([&] { reopenTab(State, c.closed, index); });
        if (c.index >= 0) {
            EXPECT_EQ(state()->getTabs(), c.tabs) << c.name;
            EXPECT_EQ(state()->getCurrentTab(), static_cast<std::int32_t>(c.closed)) << c.name;
        } else {
            // The index is -1 here, and reopening with it must not add the tab.
            EXPECT_EQ(state()->getTabs(), c.tabsAfter) << c.name;
        }
    }
}

TEST_F(TabBar, ClosingATabNotOpenTouchesNothing)
{
    setTabs({3, 4}, 4);
    const SavedObjects before = savedObjects();
    std::int32_t index = 0;
    edit([&] {
        closeTab(State, 9, index);
        reopenTab(State, 9, index);
    });
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(TabBar, OpeningTwiceListsTwice)
{
    setTabs({}, -1);
    edit([&] {
        openTab(State, 7);
        openTab(State, 7);
    });
    EXPECT_EQ(state()->getTabs(), (std::vector<std::uint32_t>{7, 7}));
    EXPECT_EQ(state()->getCurrentTab(), 7);
}

TEST_F(TabBar, AMissingStateIsLeftAlone)
{
    // Starts at 0, so the -1 expected below has to come from closeTab even though there is no
    // state 77 to search.
    std::int32_t index = 0;
    edit([&] {
        openTab(77, 1);
        closeTab(77, 1, index);
    });
    EXPECT_EQ(index, -1);
}

} // namespace TabBarOperationsTestFile
