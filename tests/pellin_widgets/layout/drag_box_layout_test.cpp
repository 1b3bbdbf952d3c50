/*
 * Drives a DragBoxLayout with synthetic mouse events and checks the order of its items, their
 * geometry, the three drag signals and the change events sent to the dragged card. build() has to
 * run first in each test, because it creates the layout and the cards that the other helpers use.
 * Pointer positions are given in window coordinates and turned into card coordinates at the moment
 * of delivery, since the card moves under the pointer; settle() then brings the geometry up to
 * date before it is read.
 */
#include "pellin_widgets/layout/drag_box_layout.h"

#include "pellin_widgets/layout/drag_box_layout_change_event.h"
#include "pellin_widgets/layout/drag_stop_layout_item.h"
#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace DragBoxLayoutTestFile {

// A card of a fixed height that records the drag change events it receives.
class Card : public QWidget
{
public:
    explicit Card(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(40);
    }
    QSize sizeHint() const override { return QSize(100, 40); }
    std::vector<bool> changes;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == DragBoxLayoutChangeEvent::type())
            changes.push_back(static_cast<DragBoxLayoutChangeEvent*>(event)->finished());
        return QWidget::event(event);
    }
};

class DragBoxLayoutTest : public ::testing::Test
{
protected:
    void build(bool withStop = false)
    {
        m_layout = new DragBoxLayout(QBoxLayout::TopToBottom, &m_window);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        for (int i = 0; i < 3; ++i) {
            m_cards.push_back(new Card);
            // The stop goes in ahead of the third card, which gives the indexes card 0, card 1,
            // stop 2, card 3, stretch 4.
            if (withStop && i == 2)
                m_layout->addItem(new DragStopLayoutItem(0, 0));
            m_layout->addDraggableWidget(m_cards.back());
        }
        // The stretch takes the height the cards leave over, 300 - 120 = 180, so they stay packed
        // at 0, 40 and 80.
        m_layout->addStretch(1);
        QObject::connect(m_layout, &DragBoxLayout::dragStarted, m_started.slot());
        QObject::connect(m_layout, &DragBoxLayout::itemDropped, m_dropped.slot());
        QObject::connect(m_layout, &DragBoxLayout::dragEnded, m_ended.slot());
        m_window.resize(100, 300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        settle();
    }

    void settle()
    {
        QApplication::processEvents();
        m_layout->activate();
    }
    int indexOf(Card* card) const { return m_layout->indexOf(card); }

    // Pointer positions in the window's coordinates, delivered to the card.
    void press(Card* card, QPoint inWindow)
    {
        QTest::mousePress(card, Qt::LeftButton, {}, card->mapFrom(&m_window, inWindow));
    }
    void moveTo(Card* card, QPoint inWindow)
    {
        QTest::mouseMove(card, card->mapFrom(&m_window, inWindow));
        settle();
    }
    void release(Card* card, QPoint inWindow)
    {
        QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFrom(&m_window, inWindow));
        settle();
    }

    SignalRecorder<> m_started;
    SignalRecorder<QWidget*> m_dropped;
    SignalRecorder<> m_ended;
    // Declared after the recorders, so it is destroyed before them and a signal sent while the
    // window tears down its layout still finds its target.
    QWidget m_window;
    DragBoxLayout* m_layout = nullptr;
    std::vector<Card*> m_cards;
};

TEST_F(DragBoxLayoutTest, TheTrailingEdgePassingACentreTakesThePlace)
{
    build();
    Card* first = m_cards[0];
    ASSERT_EQ(first->geometry(), QRect(0, 0, 100, 40));
    press(first, {50, 10});
    // The press alone announces the start; the start distance only decides when the card begins to
    // move.
    EXPECT_EQ(m_started.count(), 1);
    EXPECT_EQ(first->changes, std::vector<bool>{false});

    // 39 + 25 = 64 passes the second card's centre 59.
    moveTo(first, {50, 35});
    EXPECT_EQ(indexOf(first), 1);
    EXPECT_EQ(indexOf(m_cards[1]), 0);
    // The dragged card stays under the pointer while its slot moved.
    EXPECT_EQ(first->y(), 25);
    EXPECT_EQ(m_cards[1]->y(), 0);

    // Back at the grip point the card's top is at 0, above the other card's centre at 19, and the
    // two change places again.
    moveTo(first, {50, 10});
    EXPECT_EQ(indexOf(first), 0);
    EXPECT_EQ(first->y(), 0);

    release(first, {50, 10});
    EXPECT_EQ(m_dropped.count(), 1);
    EXPECT_EQ(std::get<0>(m_dropped.calls[0]), first);
    EXPECT_EQ(m_ended.count(), 1);
    EXPECT_EQ(first->changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(first->geometry(), QRect(0, 0, 100, 40));
}

TEST_F(DragBoxLayoutTest, AShortMoveIsNoDrag)
{
    build();
    Card* first = m_cards[0];
    const int distance = QApplication::startDragDistance();
    press(first, {50, 10});
    // One pixel short of the start distance: the card stays put and nothing is dropped, yet the
    // release still closes the press with dragEnded.
    moveTo(first, {50, 10 + distance - 1});
    EXPECT_EQ(first->y(), 0);
    EXPECT_FALSE(m_layout->isDragActive());
    release(first, {50, 10 + distance - 1});
    EXPECT_EQ(m_dropped.count(), 0);
    EXPECT_EQ(m_ended.count(), 1);
    EXPECT_EQ(indexOf(first), 0);
}

TEST_F(DragBoxLayoutTest, TheParentsFarEdgeBoundsTheDrag)
{
    build();
    Card* last = m_cards[2];
    press(last, {50, 90});
    moveTo(last, {50, 150});
    // The grip is 90 - 80 = 10 below the card's top, so without a bound the top would land at 890.
    moveTo(last, {50, 900});
    // The parent is 300 high: the card's bottom stops at 299, and it never
    // changes places with the stretch under the cards.
    EXPECT_EQ(last->geometry().bottom(), 299);
    EXPECT_EQ(indexOf(last), 2);
    release(last, {50, 900});
    EXPECT_EQ(last->geometry(), QRect(0, 80, 100, 40));
}

TEST_F(DragBoxLayoutTest, ADragStopIsNotPassed)
{
    build(true);
    // Cards at 0, 40, then the stop (centre 80 - 1 / 2 rounds to 79 or 80),
    // then the third card.
    Card* first = m_cards[0];
    press(first, {50, 10});
    moveTo(first, {50, 30});
    moveTo(first, {50, 250});
    EXPECT_EQ(indexOf(first), 1);
    const QRect stop = m_layout->itemAt(2)->geometry();
    EXPECT_LE(first->geometry().bottom(), (stop.top() + stop.bottom()) / 2);
    EXPECT_EQ(indexOf(m_cards[2]), 3);
    release(first, {50, 250});
}

TEST_F(DragBoxLayoutTest, TakingTheDraggedItemOutEndsTheDrag)
{
    build();
    Card* second = m_cards[1];
    press(second, {50, 50});
    moveTo(second, {50, 70});
    ASSERT_TRUE(m_layout->isDragActive());
    // removeWidget() leaves the widget its parent and does not delete it, so it can still receive
    // the release below and is deleted by hand.
    m_layout->removeWidget(second);
    EXPECT_EQ(second->changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(m_layout->isDragActive());
    // Its events no longer reach the layout: the release emits nothing.
    QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_dropped.count(), 0);
    EXPECT_EQ(m_ended.count(), 0);
    delete second;
    settle();
    EXPECT_EQ(m_layout->count(), 3);
}

TEST_F(DragBoxLayoutTest, DeletingTheDraggedWidgetEndsTheDragSafely)
{
    build();
    Card* second = m_cards[1];
    press(second, {50, 50});
    moveTo(second, {50, 70});
    delete second;
    // The card is gone, so the release goes to the window; m_cards[1] dangles from here on and
    // must not be used.
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, QPoint(50, 70));
    settle();
    EXPECT_FALSE(m_layout->isDragActive());
    EXPECT_EQ(m_layout->count(), 3);
    // A new drag of another card works as before.
    press(m_cards[0], {50, 10});
    moveTo(m_cards[0], {50, 35});
    // The third card has moved up to 40, so its centre is at 59 and the trailing edge at 64 passes
    // it.
    EXPECT_EQ(indexOf(m_cards[0]), 1);
    release(m_cards[0], {50, 35});
    EXPECT_EQ(m_dropped.count(), 1);
}

TEST_F(DragBoxLayoutTest, OtherButtonsAndPlainWidgetsDoNotDrag)
{
    build();
    auto* plain = new Card;
    // Added with insertWidget() and not addDraggableWidget(), so a press on it starts nothing. It
    // also pushes m_cards[0] to index 1, the value expected at the end.
    m_layout->insertWidget(0, plain);
    settle();
    QTest::mousePress(plain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_started.count(), 0);
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(5, 5));

    QTest::mousePress(m_cards[0], Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(m_cards[0], QPoint(5, 60));
    settle();
    QTest::mouseRelease(m_cards[0], Qt::RightButton, {}, QPoint(5, 60));
    EXPECT_EQ(m_started.count(), 0);
    EXPECT_EQ(m_ended.count(), 0);
    EXPECT_EQ(indexOf(m_cards[0]), 1);
}

} // namespace DragBoxLayoutTestFile
