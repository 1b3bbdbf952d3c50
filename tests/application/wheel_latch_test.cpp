/*
 * Sends hand-made wheel, mouse, key and focus events through a WheelLatch and checks which widget
 * it holds afterwards. The fixture's deliver() passes an event to WheelLatch::notify, whose
 * callback hands it on to the application, so the counters on the list's viewport and on the label
 * show where a wheel really arrived. The first two tests latch the viewport and then send events
 * to the label. The other two check that a phased gesture, and an area with room to scroll both
 * ways, leave the latch empty.
 */
#include "appengine/app/wheel_latch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace WheelLatchTestFile {

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        // False lets the event go on to the widget, so a counted wheel still scrolls the list.
        return false;
    }
};

// A list that scrolls vertically only, and a label beside it.
class WheelLatchTest : public ::testing::Test
{
protected:
    WheelLatchTest()
    {
        auto* layout = new QVBoxLayout(&window);
        list = new QListWidget(&window);
        // 200 rows don't fit a 300-pixel window, so the vertical bar has a range to move through.
        for (int i = 0; i < 200; ++i)
            list->addItem(QStringLiteral("Row %1").arg(i));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        other = new QLabel(QStringLiteral("beside"), &window);
        layout->addWidget(list);
        layout->addWidget(other);
        window.resize(300, 300);
        window.show();
        QCoreApplication::processEvents();
        // A list gets its wheel events at the viewport, so the filter sits there and not on the
        // list itself.
        list->viewport()->installEventFilter(&onList);
        other->installEventFilter(&onOther);
    }

    bool deliver(QObject* receiver, QEvent* event)
    {
        return latch.notify(receiver, event,
                            [](QObject* target, QEvent* e) { return QCoreApplication::instance()->notify(target, e); });
    }
    bool wheel(QObject* receiver, Qt::ScrollPhase phase = Qt::NoScrollPhase)
    {
        // An angle delta of -120 is one notch of a common mouse wheel, turned down. The default
        // phase, NoScrollPhase, is what sets such a wheel apart from a gesture.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          phase, false);
        return deliver(receiver, &event);
    }

    QWidget window;
    QListWidget* list = nullptr;
    QLabel* other = nullptr;
    WheelCounter onList;
    WheelCounter onOther;
    WheelLatch latch;
};

TEST_F(WheelLatchTest, AVerticalListKeepsTheWheelUntilTheMouseMoves)
{
    ASSERT_TRUE(wheel(list->viewport()));
    EXPECT_EQ(latch.target(), list->viewport());
    const int scrolled = list->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);

    // The rows moved under the resting pointer: the wheel stays with the list.
    wheel(other);
    EXPECT_EQ(onOther.count, 0);
    // Two: the first wheel and the one aimed at the label.
    EXPECT_EQ(onList.count, 2);
    EXPECT_GT(list->verticalScrollBar()->value(), scrolled);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    deliver(other, &move);
    EXPECT_EQ(latch.target(), nullptr);
    wheel(other);
    EXPECT_EQ(onOther.count, 1);
}

TEST_F(WheelLatchTest, KeysAndFocusReleaseTheLatch)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QFocusEvent focus(QEvent::FocusIn);
    for (QEvent* event : std::initializer_list<QEvent*>{&press, &release, &focus}) {
        // The event before released the latch, so each round has to latch again.
        wheel(list->viewport());
        ASSERT_EQ(latch.target(), list->viewport());
        deliver(other, event);
        EXPECT_EQ(latch.target(), nullptr) << event->type();
    }
}

TEST_F(WheelLatchTest, ATrackpadGestureNeverLatches)
{
    for (Qt::ScrollPhase phase : {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollMomentum, Qt::ScrollEnd}) {
        wheel(list->viewport(), phase);
        EXPECT_EQ(latch.target(), nullptr) << phase;
    }
}

TEST_F(WheelLatchTest, AnAreaThatScrollsBothWaysLatchesNothing)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->horizontalScrollBar()->setRange(0, 100);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* wide = new QListWidget(&window);
    wide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    wide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int i = 0; i < 200; ++i)
        wide->addItem(QString(300, QLatin1Char('w')));
    wide->resize(100, 100);
    wide->show();
    QCoreApplication::processEvents();
    // Without a range in both directions the list would be a one-way area and the last check would
    // prove nothing.
    ASSERT_LT(wide->horizontalScrollBar()->minimum(), wide->horizontalScrollBar()->maximum());
    ASSERT_LT(wide->verticalScrollBar()->minimum(), wide->verticalScrollBar()->maximum());
    wheel(wide->viewport());
    EXPECT_EQ(latch.target(), nullptr);
}

} // namespace WheelLatchTestFile
