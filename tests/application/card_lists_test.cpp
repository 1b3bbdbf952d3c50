// The card lists of ordered identifier subsets: the subset widget's two
// lists, its add and remove actions and drops, and the reorderable card
// list's moves, on real widgets offscreen.

#include "application/object_id_card_clicks.h"
#include "io/name_lookup.h"
#include "io/ordered_subset_of_object_ids.h"
#include "style/object_id_card_delegate.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_model.h"
#include "style/object_id_subset_widget.h"
#include "style/reorderable_card_widget.h"
#include "style/reorderable_object_id_card_list.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CardListsTestFile {

using Ids = std::vector<std::uint32_t>;

class Names : public NameLookup
{
public:
    QString lookup(std::uint32_t id) override { return QStringLiteral("Object %1").arg(id); }
};

class SubsetWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(300, 600);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    static void settle() { QCoreApplication::processEvents(); }
    // The card of a row as the view paints it.
    CardStyle cardOf(ObjectIdCardListView* view, int row, bool hovered = false) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        const QModelIndex index = view->model()->index(row, 0);
        option.rect = view->visualRect(index);
        return hovered ? widget.delegate()->hoveredCard(option, index) : widget.delegate()->cardForIndex(option, index);
    }

    OrderedSubsetOfObjectIds subset;
    Names names;
    ObjectIdSubsetWidget widget{&subset, &names};
};

TEST_F(SubsetWidget, ListsFollowTheSubsetAndHideEmptyTitles)
{
    EXPECT_TRUE(widget.includedModel()->ids().empty());
    EXPECT_FALSE(widget.includedTitle()->isVisible());
    subset.setIds({4, 5, 6}, {});
    settle();
    EXPECT_FALSE(widget.includedTitle()->isVisible());
    EXPECT_TRUE(widget.excludedTitle()->isVisible());
    EXPECT_EQ(widget.excludedModel()->ids(), (Ids{4, 5, 6}));
    EXPECT_EQ(widget.includedView()->height(), 0);
    EXPECT_EQ(widget.excludedView()->height(), 3 * widget.excludedView()->sizeHintForRow(0));
    EXPECT_EQ(cardOf(widget.excludedView(), 1).title, QStringLiteral("Object 5"));
    subset.setIds({4, 5, 6}, {6, 4, 5});
    settle();
    EXPECT_TRUE(widget.includedTitle()->isVisible());
    EXPECT_FALSE(widget.excludedTitle()->isVisible());
    EXPECT_EQ(widget.includedModel()->ids(), (Ids{6, 4, 5}));
    EXPECT_TRUE(widget.excludedModel()->ids().empty());
    EXPECT_EQ(widget.excludedView()->height(), 0);
    // A chosen card shows its drag handle and, hovered, the remove action.
    const CardStyle chosen = cardOf(widget.includedView(), 0);
    EXPECT_TRUE(chosen.flags & CardStyle::HasIcon);
    EXPECT_DOUBLE_EQ(chosen.opacity, 1.0);
    EXPECT_TRUE(chosen.actions.empty());
    EXPECT_EQ(cardOf(widget.includedView(), 0, true).actions.size(), 1u);
    // An outside card: the window colour, no hover highlight, the add action.
    subset.setIds({4, 5, 6}, {6});
    settle();
    const CardStyle outside = cardOf(widget.excludedView(), 0, true);
    EXPECT_FALSE(outside.flags & CardStyle::HasIcon);
    EXPECT_FALSE(outside.state & QStyle::State_MouseOver);
    EXPECT_EQ(outside.backgroundColour, outside.palette.brush(QPalette::Window).color());
    EXPECT_EQ(outside.actions.size(), 1u);
}

TEST_F(SubsetWidget, TheActionsMoveTheIdInAndOut)
{
    subset.setIds({4, 5, 6}, {6});
    settle();
    // The add action appends the id.
    ASSERT_TRUE(AppTest::clickCardAction(*widget.excludedView(), 4));
    EXPECT_EQ(subset.subset(), (Ids{6, 4}));
    settle();
    EXPECT_EQ(widget.includedModel()->ids(), (Ids{6, 4}));
    EXPECT_EQ(widget.excludedModel()->ids(), (Ids{5}));
    // The delete action of a chosen card takes it out.
    ASSERT_TRUE(AppTest::clickCardAction(*widget.includedView(), 6));
    settle();
    EXPECT_EQ(subset.subset(), (Ids{4}));
    EXPECT_EQ(widget.excludedModel()->ids(), (Ids{5, 6}));
    // A click on a card beside its action changes nothing.
    const QRect first = widget.excludedView()->visualRect(widget.excludedModel()->index(0, 0));
    QTest::mouseClick(widget.excludedView()->viewport(), Qt::LeftButton, {},
                      first.center() - QPoint(first.width() / 4, 0));
    EXPECT_EQ(subset.subset(), (Ids{4}));
}

TEST_F(SubsetWidget, DropsReorderTheSubset)
{
    subset.setIds({1, 2, 3}, {1, 2, 3});
    settle();
    ObjectIdSubsetModel* model = widget.includedModel();
    QSignalSpy reordered(&subset, &OrderedSubsetOfObjectIds::subsetOrderChanged);
    // Dropped where it was: the order stays.
    EXPECT_FALSE(model->moveRow(QModelIndex(), 0, QModelIndex(), 1));
    EXPECT_EQ(subset.subset(), (Ids{1, 2, 3}));
    // The first card dropped below the third, as the view asks of the model.
    EXPECT_TRUE(model->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    EXPECT_EQ(subset.subset(), (Ids{2, 3, 1}));
    EXPECT_EQ(model->ids(), (Ids{2, 3, 1}));
    // The last one dropped on top.
    EXPECT_TRUE(model->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    EXPECT_EQ(subset.subset(), (Ids{1, 2, 3}));
    EXPECT_EQ(reordered.size(), 2);
    // The list outside the subset is not reordered; a move elsewhere in the
    // program is followed.
    EXPECT_FALSE(widget.excludedModel()->moveRow(QModelIndex(), 0, QModelIndex(), 1));
    subset.move(3, 0);
    EXPECT_EQ(model->ids(), (Ids{3, 1, 2}));
    // The route of a drop through the row's data, as a view without
    // moveRows takes it: the first card dropped below the last.
    const std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(model->canDropMimeData(dragged.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    EXPECT_TRUE(model->dropMimeData(dragged.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    EXPECT_EQ(subset.subset(), (Ids{1, 2, 3}));
    // Dropped on a card: before it.
    const std::unique_ptr<QMimeData> last(model->mimeData({model->index(2, 0)}));
    EXPECT_TRUE(model->dropMimeData(last.get(), Qt::MoveAction, -1, -1, model->index(0, 0)));
    EXPECT_EQ(subset.subset(), (Ids{3, 1, 2}));
    // Data that is not one of our rows, a copy, or an id not chosen: refused.
    QMimeData garbage;
    garbage.setData(model->mimeTypes().front(), QByteArray("\x01"));
    EXPECT_FALSE(model->canDropMimeData(&garbage, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(&garbage, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(last.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    subset.setInSubset(3, false);
    EXPECT_FALSE(model->dropMimeData(last.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_EQ(subset.subset(), (Ids{1, 2}));
    EXPECT_EQ(widget.excludedModel()->mimeData({widget.excludedModel()->index(0, 0)}), nullptr);
    // Only the chosen list takes drops, of its own rows.
    EXPECT_TRUE(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(widget.excludedModel()->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(widget.includedView()->dragDropMode(), QAbstractItemView::InternalMove);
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
