/*
 * Drives a selection handler with plain items on the stack and checks three results together: the
 * flag on each item, the handler's list of items, and its bit set of event ids. Presses go through
 * the handler, which spreads them to all parts of an occurrence and may hold a change back until
 * applyPending is called. A signal spy counts the announcements, so a test clears it before
 * counting from a known point. Items and guides share one selection, and choosing one kind drops
 * the other.
 */
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_item.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Scheduling::SelectionHandler;
using Scheduling::Views::Item;

namespace SelectionHandlerTestFile {

// Two occurrences: event 3 cut into two items, event 8 in one.
class Selection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each piece lists its siblings but not itself, so a press on either one can reach the
        // whole occurrence.
        head.eventId = 3;
        tail.eventId = 3;
        head.parts = {&tail};
        tail.parts = {&head};
        other.eventId = 8;
    }

    // The bit set may be shorter than the id asked for, so the size is checked before the bit is
    // tested. An id past the end counts as not selected.
    bool idSelected(int id) const
    {
        const Pellin::Bitvector& ids = handler.selectedIds();
        return static_cast<std::size_t>(id) < ids.size() && ids.test(id);
    }

    Item head;
    Item tail;
    Item other;
    SelectionHandler handler;
    // Must stay below the handler: members are constructed in declaration order, and the spy
    // connects to a live object.
    QSignalSpy changed{&handler, &SelectionHandler::selectionChanged};
};

TEST_F(Selection, PressSelectsTheItemWithItsParts)
{
    // Two items change, but the press is announced once.
    handler.press(&head, Qt::NoModifier);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(head.selected && tail.selected);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{&head, &tail}));
    EXPECT_TRUE(idSelected(3));

    handler.press(&other, Qt::NoModifier); // replaces
    EXPECT_FALSE(head.selected || tail.selected);
    EXPECT_EQ(handler.selectedItems(), std::vector<Item*>{&other});
    EXPECT_FALSE(idSelected(3));
    EXPECT_TRUE(idSelected(8));

    // A press on empty space arrives as a null item and clears the selection.
    handler.press(nullptr, Qt::NoModifier);
    EXPECT_FALSE(handler.hasSelection());
    EXPECT_FALSE(other.selected);
}

TEST_F(Selection, PressOnASelectedItemWaitsForTheRelease)
{
    // This call takes the parts along too: head brings tail, which with other makes the three
    // items counted below.
    handler.setItemSelected(&head, SelectionHandler::Select);
    handler.setItemSelected(&other, SelectionHandler::Select);
    changed.clear();
    // The item is already selected, so narrowing the selection to it is postponed: nothing is
    // announced and all three items stay until applyPending.
    handler.press(&other, Qt::NoModifier);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(handler.hasPending());
    EXPECT_EQ(handler.selectedItems().size(), 3u);
    handler.applyPending();
    EXPECT_FALSE(handler.hasPending());
    EXPECT_EQ(handler.selectedItems(), std::vector<Item*>{&other});
    EXPECT_FALSE(head.selected || tail.selected);
    EXPECT_TRUE(other.selected);
    EXPECT_FALSE(idSelected(3));
}

TEST_F(Selection, CtrlPressFollowsMultiSelection)
{
    handler.setMultiSelection(true);
    handler.press(&head, Qt::ControlModifier);
    handler.press(&other, Qt::ControlModifier);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{&head, &tail, &other}));
    // Ctrl on a selected item would remove it, and that removal waits as well. Once applied, it
    // takes tail out together with head.
    handler.press(&head, Qt::ControlModifier);
    EXPECT_TRUE(head.selected);
    handler.applyPending();
    EXPECT_EQ(handler.selectedItems(), std::vector<Item*>{&other});
    EXPECT_FALSE(head.selected || tail.selected);

    // Without multi-selection Ctrl is a plain press.
    handler.setMultiSelection(false);
    handler.press(&head, Qt::ControlModifier);
    EXPECT_EQ(handler.selectedItems(), (std::vector<Item*>{&head, &tail}));
    EXPECT_FALSE(other.selected);
}

TEST_F(Selection, GuidesAndItemsExcludeEachOther)
{
    MouseAreaGuide guide(10, Qt::Horizontal);
    handler.press(&head, Qt::NoModifier);
    handler.selectGuide(&guide);
    EXPECT_TRUE(guide.isSelected());
    EXPECT_TRUE(handler.selectedItems().empty());
    EXPECT_FALSE(head.selected);
    EXPECT_FALSE(idSelected(3));
    changed.clear();
    // Selecting the guide that is already selected changes nothing and stays silent.
    handler.selectGuide(&guide);
    EXPECT_EQ(changed.count(), 0);

    handler.press(&other, Qt::NoModifier);
    EXPECT_FALSE(guide.isSelected());
    EXPECT_EQ(handler.selectedGuide(), nullptr);

    handler.selectGuide(&guide);
    changed.clear();
    // The first call announces the change and the second finds nothing to clear. It also leaves
    // the handler without a pointer to the guide, which is destroyed before the fixture's handler.
    handler.clearGuideSelection();
    EXPECT_EQ(changed.count(), 1);
    handler.clearGuideSelection();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(Selection, SelectTouchesOnlyTheListedItems)
{
    // In contrast to press and setItemSelected, select does not follow the parts: tail stays
    // unselected though it belongs to the same event.
    handler.select(&head, SelectionHandler::Select);
    EXPECT_TRUE(head.selected);
    EXPECT_FALSE(tail.selected);
    changed.clear();
    handler.select(&head, SelectionHandler::Select); // unchanged, still announced
    EXPECT_EQ(changed.count(), 1);
    // A null item is ignored here, whereas a null press clears the selection.
    handler.select(nullptr, SelectionHandler::Select);
    EXPECT_EQ(changed.count(), 1);
    handler.select({&other}, SelectionHandler::ReplaceBy);
    EXPECT_EQ(changed.count(), 2); // the clearing step is not announced
    EXPECT_EQ(handler.selectedItems(), std::vector<Item*>{&other});
    handler.select({&other}, SelectionHandler::Deselect);
    EXPECT_FALSE(other.selected);
    EXPECT_FALSE(handler.hasSelection());
}

TEST_F(Selection, ClearWithNothingSelectedIsSilent)
{
    handler.clear();
    EXPECT_EQ(changed.count(), 0);
    handler.press(&head, Qt::NoModifier);
    handler.clear();
    // One signal for the press and one for the clear that followed it; the clear on an empty
    // selection added none.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(head.selected || tail.selected);
}

TEST_F(Selection, ItemsWithoutAnEventKeepNoId)
{
    Item loose; // event id -1
    handler.press(&loose, Qt::NoModifier);
    EXPECT_TRUE(loose.selected);
    // An id of -1 converted to an unsigned index would be enormous. The bound shows that the bit
    // set was not grown to hold it.
    EXPECT_LE(handler.selectedIds().size(), 64u);
}

} // namespace SelectionHandlerTestFile
