// The grouping list view and the painter library view on small models:
// groups of consecutive equal values with titles and gaps, hit tests, scroll
// ranges, removal, font changes, and the library view's pressed-row drags.

#include "pellin_widgets/grouping_list_view.h"
#include "pellin_widgets/painter_library_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace GroupingListViewTestFile {

// The fixed size keeps row heights independent of the font, so expected positions can be worked
// out as multiples of 20, with a content width of 120.
class RowDelegate : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {120, 20}; }
};

// The view is declared after the model and the delegate it uses, so it is destroyed before them.
class GroupingTest : public ::testing::Test
{
protected:
    // The group value goes into Qt::UserRole while the display text gets a suffix, so the two
    // roles can later disagree. It may be called again once the view is shown: the model is
    // cleared and refilled under the view.
    void fill(const std::vector<QString>& values)
    {
        model.clear();
        for (const QString& value : values) {
            auto* item = new QStandardItem(value + QStringLiteral(" row"));
            item->setData(value, Qt::UserRole);
            model.appendRow(item);
        }
    }
    void show()
    {
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(200, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QStandardItemModel model;
    RowDelegate delegate;
    GroupingListView view;
};

TEST_F(GroupingTest, OnlyConsecutiveEqualValuesMerge)
{
    // The last A is not adjacent to the first two, so the groups start at rows 0, 2 and 3.
    fill({"A", "A", "B", "A"});
    show();
    ASSERT_EQ(view.groups().size(), 3u);
    EXPECT_EQ(view.groups()[0].count, 2);
    EXPECT_EQ(view.groups()[2].first.row(), 3);
    // Title height follows the font, so it is read from the view and not written as a number.
    const int title = view.titleHeight();
    ASSERT_GT(title, 0);
    const int gap = 6;
    // Gaps stand only between groups: three groups give two gaps, with none before the first title
    // or after the last row.
    EXPECT_EQ(view.contentSize(), QSize(120, 4 * 20 + 3 * title + 2 * gap));
    // Rows sit under their titles; x is ignored.
    EXPECT_EQ(view.indexAt(QPoint(5, title + 25)).row(), 1);
    // 190 lies beyond the 120 wide content but inside the 200 wide view.
    EXPECT_EQ(view.indexAt(QPoint(190, title + 25)).row(), 1);
    // The first group ends at title + 40; the gap and the second title come before row 2.
    EXPECT_EQ(view.visualRect(model.index(2, 0)).top(), title + 40 + gap + title);
    EXPECT_FALSE(view.indexAt(QPoint(5, 2)).isValid()); // the first title
    EXPECT_FALSE(view.indexAt(QPoint(5, title + 40 + 2)).isValid()); // the gap
    // A click on a title selects nothing and clears the selection.
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    // Row 0 was selected just before, so an empty selection shows that the click cleared it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 2));
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, title + 5));
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(0, 0)});
}

// With a single group neither title nor gap is laid out, so the content is just 3 * 20 = 60 high
// and row 0 starts at the very top.
TEST_F(GroupingTest, OneValueLooksLikeAPlainList)
{
    fill({"A", "A", "A"});
    show();
    EXPECT_EQ(view.groups().size(), 1u);
    EXPECT_EQ(view.contentSize(), QSize(120, 60));
    EXPECT_EQ(view.indexAt(QPoint(0, 0)).row(), 0);
    // A row's rectangle takes the viewport's width, not the 120 of its size hint.
    EXPECT_EQ(view.visualRect(model.index(2, 0)), QRect(0, 40, view.viewport()->width(), 20));
    // Emptying the model under a shown view must also bring both scroll ranges back to zero.
    fill({});
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(view.indexAt(QPoint(0, 0)).isValid());
}

TEST_F(GroupingTest, RemovalFontsAndRolesLayOutAfresh)
{
    std::vector<QString> values;
    // Thirty rows take 600 pixels before titles, twice the view's height, so there is something to
    // scroll.
    for (int i = 0; i < 30; ++i)
        values.push_back(i < 15 ? QStringLiteral("A") : QStringLiteral("B"));
    fill(values);
    show();
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    // Between the two removal signals nothing maps to a row.
    bool seenDuring = true;
    // The flag starts true, so the check fails if this slot never runs. Direct connections are
    // called in the order they were made, so this one comes after any the view made in setModel.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&] { seenDuring = view.indexAt(QPoint(5, 30)).isValid(); });
    // Only the fifteen B rows remain. One group has no title, so y = 30 falls in row 1, which
    // spans 20 to 39.
    model.removeRows(0, 15);
    EXPECT_FALSE(seenDuring);
    EXPECT_EQ(view.groups().size(), 1u);
    EXPECT_EQ(view.indexAt(QPoint(5, 30)).row(), 1);
    // A bigger font gives taller titles.
    model.item(0)->setData(QStringLiteral("C"), Qt::UserRole);
    // Row 0 now has the value C before fourteen rows of B, which gives the two groups expected
    // below.
    const int before = view.titleHeight();
    QFont font = view.font();
    font.setPointSizeF(font.pointSizeF() * 3);
    view.setFont(font);
    EXPECT_GT(view.titleHeight(), before);
    EXPECT_EQ(view.groups().size(), 2u);
    // Row 0's display text was not touched when its group value became C, so grouping by text
    // merges all rows again.
    view.setGroupRole(Qt::DisplayRole);
    EXPECT_EQ(view.groups().size(), 1u); // every display text reads "B row"
}

// Counts the rows it paints and keeps their options' states.
class CountingDelegate : public RowDelegate
{
public:
    // Painting is const in the base class, so the records have to be mutable. The flag is and-ed
    // over all calls: one row painted without the state leaves it false for good.
    void paint(QPainter*, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painted.push_back(index.row());
        sibling = sibling && (option.state & QStyle::State_Sibling);
    }
    mutable std::vector<int> painted;
    mutable bool sibling = true;
};

TEST(GroupingPaint, OnlyTheRowsInViewArePainted)
{
    QStandardItemModel model;
    for (int row = 0; row < 10000; ++row) {
        auto* item = new QStandardItem(QStringLiteral("row"));
        // Integer division gives 200 groups of 50 rows, so titles and gaps are part of the long
        // layout too.
        item->setData(row / 50, Qt::UserRole);
        model.appendRow(item);
    }
    GroupingListView view;
    CountingDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Half way down, rows are hidden both above and below the view.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    // Rows painted when the window was first shown are dropped; grab() then renders the viewport
    // before it returns.
    delegate.painted.clear();
    view.viewport()->grab();
    ASSERT_FALSE(delegate.painted.empty());
    // 300 / 20 gives 15 whole rows, and 2 more allow for rows cut at the top and bottom edges.
    EXPECT_LE(delegate.painted.size(), 300u / 20 + 2);
    EXPECT_TRUE(delegate.sibling);
    // The rows at the top and the bottom of the view are among those painted.
    const auto painted = [&](const QModelIndex& index) {
        return std::find(delegate.painted.begin(), delegate.painted.end(), index.row()) != delegate.painted.end();
    };
    // A point may fall on a title or a gap, where there is no row to look for, so invalid indexes
    // are skipped.
    for (const int y : {0, view.titleHeight() + 1, view.viewport()->height() / 2, view.viewport()->height() - 1}) {
        const QModelIndex index = view.indexAt(QPoint(0, y));
        if (index.isValid())
            EXPECT_TRUE(painted(index)) << y;
    }
}

// Records the rows handed to the click and drag hooks. No real drag is started, so the test can go
// on sending mouse events itself.
class Library : public PainterLibraryView
{
public:
    std::vector<int> clicked;
    std::vector<int> dragged;

protected:
    void itemClicked(const QModelIndex& index) override { clicked.push_back(index.row()); }
    void startDragOf(const QModelIndex& index) override { dragged.push_back(index.row()); }
};

TEST(PainterLibrary, ADragCarriesThePressedRow)
{
    QStandardItemModel model;
    for (int i = 0; i < 5; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Item %1").arg(i)));
    model.item(3)->setDragEnabled(false);
    Library view;
    view.setModel(&model);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPoint first = view.visualRect(model.index(0, 0)).center();
    const QPoint third = view.visualRect(model.index(2, 0)).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(view.pressedIndex().row(), 0);
    // The pointer is already over row 2 when the drag starts, yet row 0 must be reported, and the
    // second move must not start another drag.
    QTest::mouseMove(view.viewport(), third);
    QTest::mouseMove(view.viewport(), third + QPoint(0, 5));
    EXPECT_EQ(view.dragged, (std::vector<int>{0}));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, third);
    EXPECT_FALSE(view.pressedIndex().isValid());
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    // A row that may not be dragged starts nothing.
    const QPoint fourth = view.visualRect(model.index(3, 0)).center();
    // The moves end over row 0, which can be dragged, so this shows that the pressed row decides.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, fourth);
    QTest::mouseMove(view.viewport(), first);
    QTest::mouseMove(view.viewport(), first + QPoint(0, 3));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(view.dragged.size(), 1u);
    // Press and release at one point, with no move between, count as a click on row 2.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(view.clicked.back(), 2);
}

} // namespace GroupingListViewTestFile
