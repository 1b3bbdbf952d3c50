/*
 * Checks the size hints and size policies that the text edit and the list view report as their
 * content and settings change. The tests work out the expected pixels from the widget's own frame,
 * document margin, font and scroll bar, so they hold under different styles. List rows come from
 * rowOf with a fixed size, which makes the expected heights plain sums. A test changes the content
 * or a setting first and then asks for sizeHint() again, so a stale hint fails.
 */
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "pellin_widgets/shrink_wrapped_text_edit.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace ShrinkWrappedViewsTestFile {

// The size hint role sets the row's size, so the text and font play no part in it. The caller
// hands the item on to a model or parent item, which then owns it.
QStandardItem* rowOf(int width, int height)
{
    auto* item = new QStandardItem(QStringLiteral("row"));
    item->setData(QSize(width, height), Qt::SizeHintRole);
    return item;
}

// Passing the widget lets the style give the extent that applies to this very widget.
int scrollBarExtent(const QWidget& widget)
{
    return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget);
}

TEST(ShrinkWrappedTextEditTest, GrowsWithItsLinesUpToTheMaximum)
{
    ShrinkWrappedTextEdit edit;
    const int margins = int(2 * edit.document()->documentMargin());
    const int frame = 2 * edit.frameWidth();
    const int lineSpacing = QFontMetrics(edit.font()).lineSpacing();
    // With no line limits set, an empty edit asks for a 50 by 50 area, and only the height adds
    // the margins and frame.
    EXPECT_EQ(edit.sizeHint(), QSize(50, 50 + margins + frame));
    EXPECT_EQ(edit.minimumSizeHint(), edit.sizeHint());
    EXPECT_EQ(edit.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    edit.show();
    int previous = edit.sizeHint().height();
    int grew = 0;
    // Lines that still fit in the starting height may leave the hint as it was, so a step may be
    // equal but never smaller. Of the 11 appended lines at least five must make the edit taller.
    for (int line = 1; line < 12; ++line) {
        edit.append(QStringLiteral("line %1").arg(line));
        const int height = edit.sizeHint().height();
        EXPECT_GE(height, previous);
        grew += height > previous;
        previous = height;
    }
    EXPECT_GT(grew, 4);
    EXPECT_GT(previous, 50 + margins + frame + 4 * lineSpacing);

    // With a maximum of 3 the height is exactly three line spacings, although the edit holds 11
    // lines; a further line changes nothing.
    edit.setMaximumLines(3);
    EXPECT_EQ(edit.sizeHint().height(), 3 * lineSpacing + margins + frame);
    edit.append(QStringLiteral("one more"));
    EXPECT_EQ(edit.sizeHint().height(), 3 * lineSpacing + margins + frame);

    // The cleared edit has a single empty line, so the minimum of 2 decides the height and takes
    // the place of the starting 50.
    edit.clear();
    edit.setMinimumLines(2);
    EXPECT_EQ(edit.sizeHint().height(), 2 * lineSpacing + margins + frame);
}

// The limit set last wins and drags the other along: a minimum of 5 lifts the maximum from 3 to 5,
// and a maximum of 2 then lowers the minimum to 2. Zero means no maximum, so it must not pull the
// minimum down to 0.
TEST(ShrinkWrappedTextEditTest, MinimumAndMaximumKeepEachOtherInOrder)
{
    ShrinkWrappedTextEdit edit;
    edit.setMaximumLines(3);
    edit.setMinimumLines(5);
    EXPECT_EQ(edit.maximumLines(), 5);
    edit.setMaximumLines(2);
    EXPECT_EQ(edit.minimumLines(), 2);
    edit.setMaximumLines(0);
    EXPECT_EQ(edit.minimumLines(), 2);
    EXPECT_EQ(edit.maximumLines(), 0);
    // Without a maximum a minimum never sets one.
    edit.setMinimumLines(9);
    EXPECT_EQ(edit.maximumLines(), 0);
}

TEST(ShrinkWrappedListViewTest, AsksForItsRowsAndFrame)
{
    QStandardItemModel model;
    // The rows are 40, 50 and 60 wide, so the widest one, the last, has to decide the width.
    for (int row = 0; row < 3; ++row)
        model.appendRow(rowOf(40 + 10 * row, 20));
    ShrinkWrappedListView list;
    list.setSpacing(2);
    list.setModel(&model);
    const int frame = 2 * list.frameWidth();
    const int scrollBar = scrollBarExtent(list);

    list.setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    // Spacing counts on both sides of a row: 20 + 2 * 2 = 24 for each of the three.
    EXPECT_EQ(list.sizeHint().height(), 3 * 24 + frame);
    EXPECT_EQ(list.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(list.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);

    list.setShrinkWrapDirections(ShrinkWrappedListView::WrapWidth | ShrinkWrappedListView::WrapHeight);
    // The width is the widest row, 60, plus its spacing of 2 on both sides, and it keeps room for
    // a vertical scroll bar.
    EXPECT_EQ(list.sizeHint(), QSize(60 + scrollBar + frame + 4, 3 * 24 + frame));

    // Without directions it is a plain list view of fixed size.
    QListView plain;
    plain.setModel(&model);
    list.setShrinkWrapDirections(0);
    EXPECT_EQ(list.sizeHint(), plain.sizeHint());
    EXPECT_EQ(list.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(list.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

// No call to sizeHint() is prepared by hand here: inserting, removing, resizing and clearing rows,
// a new root index and a new model must each show in the next hint.
TEST(ShrinkWrappedListViewTest, RowChangesAskForANewSize)
{
    QStandardItemModel model;
    for (int row = 0; row < 3; ++row)
        model.appendRow(rowOf(40, 20));
    QWidget window;
    auto* list = new ShrinkWrappedListView(&window);
    list->setModel(&model);
    const int frame = 2 * list->frameWidth();
    EXPECT_EQ(list->sizeHint().height(), 60 + frame);

    model.appendRow(rowOf(40, 20));
    EXPECT_EQ(list->sizeHint().height(), 80 + frame);
    model.removeRows(0, 2);
    EXPECT_EQ(list->sizeHint().height(), 40 + frame);
    // Two rows of 20 are left at this point; one becomes 30 high, giving 20 + 30 = 50.
    model.item(0)->setData(QSize(90, 30), Qt::SizeHintRole);
    EXPECT_EQ(list->sizeHint().height(), 50 + frame);
    model.clear();
    EXPECT_EQ(list->sizeHint().height(), frame);

    // A root index with children of its own.
    auto* parent = rowOf(40, 20);
    parent->appendRow(rowOf(40, 10));
    parent->appendRow(rowOf(40, 10));
    model.appendRow(parent);
    // Only the direct children of the root index count, so the nested rows of 10 add nothing yet.
    EXPECT_EQ(list->sizeHint().height(), 20 + frame);
    // The hint is now 10 + 10 instead of the parent's own 20. Both sums are equal, so it is the
    // third child below, making 30, that tells the two cases apart.
    list->setRootIndex(model.index(0, 0));
    EXPECT_EQ(list->sizeHint().height(), 20 + frame);
    model.item(0)->appendRow(rowOf(40, 10));
    EXPECT_EQ(list->sizeHint().height(), 30 + frame);

    // A replaced model no longer reaches the view.
    QStandardItemModel other;
    other.appendRow(rowOf(40, 20));
    list->setModel(&other);
    EXPECT_EQ(list->sizeHint().height(), 20 + frame);
    model.appendRow(rowOf(40, 20));
    EXPECT_EQ(list->sizeHint().height(), 20 + frame);
}

// Icon mode divides by the row count and the column width: neither may be zero.
TEST(ShrinkWrappedListViewTest, EmptyOrZeroWidthIconRowsGiveTheEmptySize)
{
    QStandardItemModel model;
    ShrinkWrappedListView list;
    list.setViewMode(QListView::IconMode);
    list.setModel(&model);
    const int frame = 2 * list.frameWidth();
    EXPECT_EQ(list.sizeHint(), QSize(scrollBarExtent(list) + frame, frame));

    // Zero-width rows have no exact expected size; the call must return, with at least the frame's
    // height.
    for (int row = 0; row < 4; ++row)
        model.appendRow(rowOf(0, 20));
    const QSize zeroWidth = list.sizeHint();
    EXPECT_GE(zeroWidth.height(), frame);

    model.clear();
    for (int row = 0; row < 4; ++row)
        model.appendRow(rowOf(50, 20));
    // The grid cell of 60 by 30 replaces the rows' own 50 by 20 in the sum.
    list.setGridSize(QSize(60, 30));
    list.resize(200, 100);
    const QSize grid = list.sizeHint();
    // (200 - scroll bar) / 60 columns: 2 or 3 depending on the style's bar.
    const int columns = std::max(1, (200 - scrollBarExtent(list)) / 60);
    // Adding columns - 1 rounds the division up. Four items need two lines with either 2 or 3
    // columns, so the height is 2 * 30 plus the frame.
    EXPECT_EQ(grid.height(), 30 * ((4 + columns - 1) / columns) + frame);
}

// The measured rows are kept: they must follow every kind of change.
TEST(ShrinkWrappedListViewTest, KeptRowSizesFollowTheModel)
{
    QStandardItemModel model;
    for (int row = 0; row < 5; ++row)
        model.appendRow(rowOf(40 + row, 10 + row)); // heights 10..14
    ShrinkWrappedListView list;
    list.setModel(&model);
    const int frame = 2 * list.frameWidth();
    const int extra = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) + frame;
    EXPECT_EQ(list.sizeHint(), QSize(44 + extra, 60 + frame));

    model.insertRow(2, rowOf(90, 30)); // in the middle
    EXPECT_EQ(list.sizeHint(), QSize(90 + extra, 90 + frame));
    model.removeRow(2);
    EXPECT_EQ(list.sizeHint(), QSize(44 + extra, 60 + frame));
    // The widest and tallest row shrinks, so the width must fall back to the next widest, 43, and
    // the height is 10 + 11 + 12 + 13 + 1 = 47.
    model.item(4)->setData(QSize(20, 1), Qt::SizeHintRole);
    EXPECT_EQ(list.sizeHint(), QSize(43 + extra, 47 + frame));
    // The rows have equal texts and the sort is stable, so their order stays and the sums below
    // can still count on it.
    model.sort(0); // a layout change
    EXPECT_EQ(list.sizeHint(), QSize(43 + extra, 47 + frame));

    // Hidden rows take no height; uniform sizes are the first row's.
    list.setRowHidden(0, true);
    model.item(1)->setData(QSize(41, 12), Qt::SizeHintRole); // drops the cached hint
    // Without the hidden row of 10 this is 12 + 12 + 13 + 1 = 38.
    EXPECT_EQ(list.sizeHint().height(), 38 + frame);
    list.setRowHidden(0, false);
    list.setUniformItemSizes(true);
    // The edit role leaves the row's size hint at 12 but still reports a data change. The height
    // must then be five times the first row's 10, not the sum of the differing rows.
    model.item(1)->setData(QSize(41, 11), Qt::EditRole);
    EXPECT_EQ(list.sizeHint().height(), 5 * model.item(0)->data(Qt::SizeHintRole).toSize().height() + frame);
}

} // namespace ShrinkWrappedViewsTestFile
