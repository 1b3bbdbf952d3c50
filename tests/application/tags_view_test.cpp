// The tags view on a small two-level model whose rows give their own sizes:
// the chip lines of both layouts, content size and scroll ranges, hover
// signals, the keyboard cursor and focus.

#include "style/tagging_item_delegate.h"
#include "style/tags_view.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace TagsViewTestFile {

// Checks the geometry and input handling of TagsView with a model whose every item carries its own
// size, so expected positions can be worked out by hand. Top-level rows are the set headings and
// their children are the chips. A test calls build() to fill the model, then showAt() to give the
// view an exact size and lay it out, and reads the result from blocks(), the content size and the
// scroll bars. After a later change of mode or model, the tests call ensureLayout() before reading
// positions again.
constexpr int SizeRole = Qt::UserRole + 40;
constexpr int KindRole = Qt::UserRole + 41;

// Rows are as big as their size role says.
class SizedDelegate : public TaggingItemDelegate
{
public:
    int rowKind(const QModelIndex& index) const override { return index.data(KindRole).toInt(); }
    void decorateCard(CardStyle&, const QModelIndex&) const override {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // An item without the role would give an invalid size, so build() sets it on headings and
        // chips alike.
        return index.data(SizeRole).toSize();
    }
};

// One top-level row. No chips means a set without tags, and a heading of 0 by 0 lets chip
// positions start at the origin.
struct TagSetShape
{
    QSize heading;
    std::vector<QSize> chips;
};

class TagsViewTest : public ::testing::Test
{
protected:
    // May be called again within a test: the model is cleared and refilled, and the view, which
    // already has it, follows through the model's signals. appendRow hands each item to its
    // parent, so nothing is deleted here.
    void build(const std::vector<TagSetShape>& sets)
    {
        model.clear();
        for (const TagSetShape& set : sets) {
            auto* heading = new QStandardItem(QStringLiteral("set"));
            heading->setData(set.heading, SizeRole);
            heading->setData(46, KindRole);
            for (const QSize& size : set.chips) {
                auto* chip = new QStandardItem(QStringLiteral("tag"));
                chip->setData(size, SizeRole);
                chip->setData(47, KindRole);
                heading->appendRow(chip);
            }
            model.appendRow(heading);
        }
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        // Without tracking, a widget gets no move events while no button is held, and the hover
        // test would record nothing.
        view.setMouseTracking(true);
    }
    void showAt(int width, int height)
    {
        // With no frame and no visible bars the viewport is exactly width by height. The bars
        // still keep their ranges, which tests read through maximum().
        view.setFrameStyle(0);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(width, height);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.ensureLayout();
    }
    QModelIndex tag(int set, int row) { return model.index(row, 0, model.index(set, 0)); }
    // Needs a finished layout and valid positions, as neither index is checked.
    QRectF chipRect(int set, int row) { return view.blocks()[std::size_t(set)].itemRects[std::size_t(row)]; }

    QStandardItemModel model;
    SizedDelegate delegate;
    // Declared last and so destroyed first, before the model and delegate it uses but does not
    // own.
    TagsView view;
};

TEST_F(TagsViewTest, HeadingBesideAnEmptySetTakesNoHeight)
{
    build({{QSize(80, 30), {}}, {QSize(120, 30), {QSize(50, 20), QSize(50, 20)}}});
    showAt(400, 300);
    ASSERT_EQ(view.blocks().size(), 2u);
    EXPECT_EQ(view.blocks()[1].headerRect.y(), 0);
    // The chips start after the widest heading and the spacing.
    EXPECT_EQ(chipRect(1, 0), QRectF(130, 0, 50, 20));
    EXPECT_EQ(chipRect(1, 1), QRectF(180, 0, 50, 20));
    EXPECT_EQ(view.contentHeight(), 20);
    // The chip column's offset plus the widest single chip, not the end of the longest line, which
    // is at 230.
    EXPECT_EQ(view.contentWidth(), 130 + 50);
    EXPECT_EQ(view.lineStep(), 20);

    view.setLayoutMode(TagsView::HeadingAbove);
    view.ensureLayout();
    // The view passes its layout mode on to the delegate.
    EXPECT_EQ(delegate.layoutMode, TagsView::HeadingAbove);
    // Above: the empty set still takes its heading and the spacing.
    EXPECT_EQ(view.blocks()[1].headerRect.y(), 30 + 10);
    // The second heading starts at 40 and is 30 high, which puts the chips at 70; their 20 brings
    // the content height to 90.
    EXPECT_EQ(chipRect(1, 0), QRectF(0, 70, 50, 20));
    EXPECT_EQ(view.contentHeight(), 90);
}

TEST_F(TagsViewTest, WideChipsStayAloneAndExactFitsWrap)
{
    build({{QSize(0, 0), {QSize(100, 20), QSize(150, 20), QSize(500, 25), QSize(40, 20)}}});
    view.setLayoutMode(TagsView::HeadingAbove);
    showAt(250, 100);
    // 100 + 150 ends exactly at the width: a new line; the 500 one is alone.
    EXPECT_EQ(chipRect(0, 0).topLeft(), QPointF(0, 0));
    EXPECT_EQ(chipRect(0, 1).topLeft(), QPointF(0, 20));
    // The step into this line is 25, the height of the chip that wraps, and not the 20 of the line
    // it leaves, which would give 40.
    EXPECT_EQ(chipRect(0, 2).topLeft(), QPointF(0, 45));
    EXPECT_EQ(chipRect(0, 3).topLeft(), QPointF(0, 70));
    EXPECT_EQ(view.blocks()[0].lineCount, 4);
    EXPECT_EQ(view.contentWidth(), 500);
    // 500 of content less the 250 visible.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 250);
    // A chip first on its line never wraps, even when it alone reaches the width.
    build({{QSize(0, 0), {QSize(250, 20), QSize(10, 20)}}});
    view.ensureLayout();
    EXPECT_EQ(chipRect(0, 0).topLeft(), QPointF(0, 0));
    EXPECT_EQ(chipRect(0, 1).topLeft(), QPointF(0, 20));
}

TEST_F(TagsViewTest, NarrowingRewrapsAtOnce)
{
    build({{QSize(0, 0), {QSize(100, 20), QSize(100, 20), QSize(100, 20)}}});
    view.setLayoutMode(TagsView::HeadingAbove);
    showAt(400, 30);
    EXPECT_EQ(view.contentHeight(), 20);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    // No ensureLayout() follows, so the resize itself has to rewrap. Two chips need 200 of the 150
    // available, which gives three lines of 20, and 60 less the visible 30 leaves a range of 30.
    view.resize(150, 30);
    EXPECT_EQ(view.contentHeight(), 60);
    EXPECT_EQ(view.contentWidth(), 100);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 30);
}

TEST_F(TagsViewTest, MovingBetweenChipsExitsBeforeEntering)
{
    build({{QSize(0, 0), {QSize(100, 20), QSize(100, 20)}}});
    view.setLayoutMode(TagsView::HeadingAbove);
    showAt(400, 100);
    std::vector<QString> order;
    QObject::connect(&view, &QAbstractItemView::entered,
                     [&](const QModelIndex& i) { order.push_back(QStringLiteral("in %1").arg(i.row())); });
    QObject::connect(&view, &TagsView::exited,
                     [&](const QModelIndex& i) { order.push_back(QStringLiteral("out %1").arg(i.row())); });
    QTest::mouseMove(view.viewport(), view.visualRect(tag(0, 0)).center());
    QTest::mouseMove(view.viewport(), view.visualRect(tag(0, 1)).center());
    // This point is beyond the chips, which end at x 200 and y 20, so the last chip is exited and
    // nothing is entered.
    QTest::mouseMove(view.viewport(), QPoint(300, 80));
    const std::vector<QString> expected{QStringLiteral("in 0"), QStringLiteral("out 0"), QStringLiteral("in 1"),
                                        QStringLiteral("out 1")};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(view.hoveredIndex().isValid());
}

TEST_F(TagsViewTest, TheCursorWalksTheChips)
{
    build({{QSize(0, 10), {QSize(100, 20), QSize(100, 20), QSize(100, 20)}},
           {QSize(0, 10), {QSize(100, 20), QSize(100, 20)}},
           {QSize(0, 10), {}}});
    view.setLayoutMode(TagsView::HeadingAbove);
    showAt(400, 300);
    // Tab focus with no current index: the first tag of the first set.
    view.setFocus(Qt::TabFocusReason);
    // Sent by hand so that the focus handler runs even if the window was never made active.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view, &focus);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
    QSignalSpy activated(&view, &QAbstractItemView::activated);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(activated.size(), 1);
    view.setCurrentIndex(tag(0, 2));
    // From the last chip of a set, Right goes on to the first chip of the next set, and Left comes
    // back the same way.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), tag(1, 0));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.currentIndex(), tag(0, 2));
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentIndex(), tag(1, 1)); // the next set has two: its last
    // Into a set without tags: no move.
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentIndex(), tag(1, 1));
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
    // Space on a heading does nothing of its own.
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_Space);
    // Still the one activation from the chip earlier on.
    EXPECT_EQ(activated.size(), 1);
}

} // namespace TagsViewTestFile
