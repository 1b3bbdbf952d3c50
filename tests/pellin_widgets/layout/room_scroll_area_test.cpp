// The area that lets a part of a window give way: in a window with room the
// widget fills the area as if none were there and the area asks the
// widget's whole hint; in a short window the widget keeps its minimum and
// scrolls, the area asking little; a direction whose bar is off keeps the
// widget's minimum that way (with the other bar's width while it shows);
// the control the keyboard reaches is scrolled into view.

#include "pellin_widgets/layout/room_scroll_area.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "support/wait_until.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace RoomScrollAreaTestFile {

// A column of fields, 40 high each with no spacing: at least 400 x 800.
QWidget* column(int fields)
{
    auto* held = new QWidget;
    auto* layout = new QVBoxLayout(held);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < fields; ++i) {
        auto* field = new QLineEdit(held);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setFixedHeight(40);
        field->setMinimumWidth(400);
        layout->addWidget(field);
    }
    return held;
}

TEST(RoomScrollArea, AsksTheWidgetsWholeHintAndLittleAsItsMinimum)
{
    RoomScrollArea area;
    QWidget* held = column(20);
    area.setWidget(held);
    EXPECT_EQ(area.sizeHint(), held->sizeHint().expandedTo(held->minimumSizeHint()));
    // A plain scroll area caps its hint at a few dozen lines of text.
    EXPECT_GE(area.sizeHint().height(), 800);
    EXPECT_LT(area.minimumSizeHint().height(), 200);
    EXPECT_LT(area.minimumSizeHint().width(), 200);
    EXPECT_EQ(area.focusPolicy(), Qt::NoFocus);
}

TEST(RoomScrollArea, FillsWhereThereIsRoomAndScrollsWhereThereIsNone)
{
    RoomScrollArea area;
    QWidget* held = column(20);
    area.setWidget(held);
    area.resize(600, 1000);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(held->size(), area.viewport()->size());
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    area.resize(600, 300);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return area.verticalScrollBar()->isVisible(); }, 5000));
    EXPECT_EQ(held->height(), 800);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 800 - area.viewport()->height());
}

TEST(RoomScrollArea, ADirectionWithoutABarKeepsTheWidgetsMinimumAndRoomForTheOtherBar)
{
    RoomScrollArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setWidget(column(20));
    area.resize(600, 1000);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(area.minimumSizeHint().width(), 400);
    area.resize(600, 300);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return area.verticalScrollBar()->isVisible(); }, 5000));
    EXPECT_EQ(area.minimumSizeHint().width(), 400 + area.verticalScrollBar()->sizeHint().width());
}

TEST(RoomScrollArea, TheFieldTheKeyboardReachesIsScrolledIntoView)
{
    RoomScrollArea area;
    area.setWidget(column(20));
    area.resize(600, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();
    auto* first = area.findChild<QLineEdit*>(QStringLiteral("field0"));
    first->setFocus();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first->hasFocus(); }, 5000));
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* reached = area.findChild<QLineEdit*>(QStringLiteral("field12"));
    ASSERT_TRUE(reached->hasFocus());
    const QRect shown(reached->mapTo(area.viewport(), QPoint(0, 0)), reached->size());
    EXPECT_TRUE(area.viewport()->rect().contains(shown));
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

// A column of cards (buttons), 40 high each: at least 800 high for 20.
QWidget* cards(int count)
{
    auto* held = new QWidget;
    auto* layout = new QVBoxLayout(held);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto* card = new QPushButton(QStringLiteral("Card %1").arg(i), held);
        card->setObjectName(QStringLiteral("card%1").arg(i));
        card->setFixedHeight(40);
        card->setMinimumWidth(400);
        layout->addWidget(card);
    }
    return held;
}

// A page shown gives the focus to its last card at once, before the stack
// has taken the page's size: the card is scrolled wholly into view once the page
// is laid out (it was left below the viewport), and the user scrolling
// afterwards is not undone by the next layout.
TEST(RoomScrollArea, TheCardFocusedAsAPageShowsIsKeptInViewUntilTheUserScrolls)
{
    RoomScrollArea area;
    auto* stack = new ShrinkWrappedStackedWidget;
    stack->setShrinkWrapped(Qt::Horizontal | Qt::Vertical);
    stack->setMinimumFromCurrentPage(true);
    stack->addWidget(column(4));
    QWidget* tall = cards(20);
    stack->addWidget(tall);
    area.setWidget(stack);
    area.resize(600, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();
    auto* first = stack->widget(0)->findChild<QLineEdit*>(QStringLiteral("field0"));
    first->setFocus();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first->hasFocus(); }, 5000));
    stack->setCurrentIndex(1);
    auto* last = tall->findChild<QPushButton*>(QStringLiteral("card19"));
    last->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            const QRect shown(last->mapTo(area.viewport(), QPoint(0, 0)), last->size());
            return stack->height() == 800 && area.viewport()->rect().contains(shown);
        },
        5000))
        << "the card at " << last->mapTo(area.viewport(), QPoint(0, 0)).y() << " in a viewport "
        << area.viewport()->height() << " high, scrolled " << area.verticalScrollBar()->value() << " of "
        << area.verticalScrollBar()->maximum();
    // The user scrolls back to the top; a field added later (the page
    // growing) leaves the view where the user put it.
    area.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(area.verticalScrollBar()->value(), 0);
    auto* added = new QLineEdit(tall);
    added->setFixedHeight(40);
    static_cast<QVBoxLayout*>(tall->layout())->insertWidget(0, added);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return stack->height() == 840; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

} // namespace RoomScrollAreaTestFile

namespace RoomScrollAreaTestFile {

// A stack of a short page and a tall one, its minimum the page shown's: in
// the area it scrolls on the tall page only, and keeps the tall page's hint.
TEST(RoomScrollArea, AStackScrollsOnlyForThePageItShows)
{
    RoomScrollArea area;
    auto* stack = new ShrinkWrappedStackedWidget;
    stack->setShrinkWrapped(Qt::Horizontal | Qt::Vertical);
    stack->setMinimumFromCurrentPage(true);
    stack->addWidget(column(4));
    stack->addWidget(column(20));
    area.setWidget(stack);
    area.resize(600, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(stack->minimumSizeHint().height(), 160);
    EXPECT_GE(stack->sizeHint().height(), 800);
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(stack->size(), area.viewport()->size());
    stack->setCurrentIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return area.verticalScrollBar()->isVisible(); }, 5000));
    EXPECT_EQ(stack->height(), 800);
}

} // namespace RoomScrollAreaTestFile
