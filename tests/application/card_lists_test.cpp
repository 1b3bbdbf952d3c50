// The card lists of ordered identifier subsets: the subset widget's two
// lists, its add and remove actions and drops, and the reorderable card
// list's moves, on real widgets offscreen.

#include "io/name_lookup.h"
#include "io/ordered_subset_of_object_ids.h"
#include "pellin_widgets/layout/drag_box_layout.h"
#include "style/object_card.h"
#include "style/object_id_subset_widget.h"
#include "style/reorderable_card_widget.h"
#include "style/reorderable_object_id_card_list.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace CardListsTestFile {

class Names : public NameLookup
{
public:
    QString lookup(std::uint32_t id) override { return QStringLiteral("Object %1").arg(id); }
};

std::vector<std::int32_t> idsOf(const std::vector<ObjectCard*>& cards)
{
    std::vector<std::int32_t> ids;
    for (const ObjectCard* card : cards)
        ids.push_back(card->objectId());
    return ids;
}

class SubsetWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(300, 600);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OrderedSubsetOfObjectIds subset;
    Names names;
    ObjectIdSubsetWidget widget{&subset, &names};
};

TEST_F(SubsetWidget, ListsFollowTheSubsetAndHideEmptyTitles)
{
    EXPECT_TRUE(widget.includedCards().empty()); // nothing before the first reset
    subset.setIds({4, 5, 6}, {});
    settle();
    EXPECT_FALSE(widget.includedTitle()->isVisible());
    EXPECT_TRUE(widget.excludedTitle()->isVisible());
    EXPECT_EQ(idsOf(widget.excludedCards()), (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(widget.excludedCards()[1]->currentCard().title, QStringLiteral("Object 5"));
    subset.setIds({4, 5, 6}, {6, 4, 5});
    settle();
    EXPECT_TRUE(widget.includedTitle()->isVisible());
    EXPECT_FALSE(widget.excludedTitle()->isVisible());
    EXPECT_EQ(idsOf(widget.includedCards()), (std::vector<std::int32_t>{6, 4, 5}));
    // A chosen card shows its drag handle; an outside one the window colour.
    const CardStyle chosen = widget.includedCards()[0]->currentCard();
    EXPECT_TRUE(chosen.flags & CardStyle::HasIcon);
    EXPECT_DOUBLE_EQ(chosen.opacity, 1.0);
}

TEST_F(SubsetWidget, TheActionMovesTheIdAndItsCardOutlivesItsHandler)
{
    subset.setIds({4, 5, 6}, {6});
    settle();
    QPointer<ObjectCard> card = widget.excludedCards()[0];
    ASSERT_EQ(card->objectId(), 4);
    // The add action appends the id; the card that ran it is still there
    // when its handler returns, and goes with the queued rebuild.
    EXPECT_TRUE(card->actionPressed(0));
    EXPECT_EQ(subset.subset(), (std::vector<std::uint32_t>{6, 4}));
    EXPECT_FALSE(card.isNull());
    settle();
    EXPECT_TRUE(card.isNull());
    EXPECT_EQ(idsOf(widget.includedCards()), (std::vector<std::int32_t>{6, 4}));
    EXPECT_EQ(idsOf(widget.excludedCards()), (std::vector<std::int32_t>{5}));
    // The delete action of a chosen card takes it out.
    widget.includedCards()[0]->actionPressed(0);
    settle();
    EXPECT_EQ(subset.subset(), (std::vector<std::uint32_t>{4}));
}

TEST_F(SubsetWidget, DropsReorderTheSubset)
{
    subset.setIds({1, 2, 3}, {1, 2, 3});
    settle();
    DragBoxLayout* layout = widget.includedLayout();
    ObjectCard* first = widget.includedCards()[0];
    QSignalSpy reordered(&subset, &OrderedSubsetOfObjectIds::subsetOrderChanged);
    // Dropped where it was: the order stays.
    emit layout->itemDropped(first);
    EXPECT_EQ(subset.subset(), (std::vector<std::uint32_t>{1, 2, 3}));
    // The layout put the first card below the third.
    layout->removeWidget(first);
    layout->insertDraggableWidget(2, first);
    emit layout->itemDropped(first);
    EXPECT_EQ(subset.subset(), (std::vector<std::uint32_t>{2, 3, 1}));
    // The cards stay as the layout arranged them.
    settle();
    EXPECT_EQ(idsOf(widget.includedCards()), (std::vector<std::int32_t>{2, 3, 1}));
    // Something that is no card, or an id outside the subset: nothing.
    QLabel stranger;
    emit layout->itemDropped(&stranger);
    EXPECT_EQ(subset.subset(), (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST(ReorderableCardList, MovesReportTheWholeOrder)
{
    ReorderableObjectIdCardList list;
    const auto name = [](std::int32_t id) { return QStringLiteral("Scene %1").arg(id); };
    list.setIds({7, 8, 9}, name);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(static_cast<ReorderableCardWidget*>(list.widgetAt(2))->text(), QStringLiteral("Scene 9"));
    QWidget* kept = list.widgetAt(0);
    QSignalSpy changed(&list, &ReorderableObjectIdCardList::idsChanged);
    list.setIds({7, 8, 9}, name);
    EXPECT_EQ(list.widgetAt(0), kept);
    EXPECT_EQ(changed.size(), 0);
    std::vector<std::int32_t> reported;
    QObject::connect(&list, &ReorderableObjectIdCardList::idsChanged,
                     [&](std::vector<std::int32_t> ids) { reported = ids; });
    emit list.widgetReordered(2, 0);
    EXPECT_EQ(reported, (std::vector<std::int32_t>{9, 7, 8}));
    emit list.widgetReordered(0, 2);
    EXPECT_EQ(reported, (std::vector<std::int32_t>{7, 8, 9}));
    emit list.widgetReordered(1, 1);
    EXPECT_EQ(changed.size(), 2);
}

} // namespace CardListsTestFile
