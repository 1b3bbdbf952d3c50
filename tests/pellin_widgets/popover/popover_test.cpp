/*
 * Opens popovers over a real window, sends them clicks, keys, wheel turns and a resize, and checks
 * where they sit, which ones stay open and who owns the content afterwards. Popover::show moves a
 * content widget into a PopoverWidget beside an anchor rectangle and returns a handle to it. Open
 * popovers form a process-wide stack, so the fixture empties it after every test. Closing takes a
 * popover off the stack at once but deletes it later, so a handle can still reach it until
 * settle() runs.
 */
#include "pellin_widgets/popover/popover.h"

#include "pellin_widgets/popover/popover_widget.h"
#include "pellin_widgets/popover/popover_widget_delegate.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

// The test application's notify passes every event to the popovers' filter,
// as the program's does.

namespace PopoverTestFile {

// A content widget with hints the test sets.
class Content : public QWidget
{
public:
    explicit Content(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // QWidget's default policy is NoFocus, and the tests expect the content to hold the focus
        // once its popover is open.
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minimum; }

    // Changing a hint does nothing by itself; with a popover open, a test must also call
    // updateGeometry().
    QSize hint{120, 100};
    QSize minimum{80, 60};
};

// A delegate with a 10 x 10 close button in the top-right corner and 4-pixel
// margins, recording what it was told.
class TestDelegate : public Popover::WidgetDelegate
{
public:
    void setArrowEdge(Qt::Edge edge) override { edges.push_back(edge); }
    QMargins contentsMargins(bool closeButton) const override
    {
        return closeButton ? QMargins(4, 14, 4, 4) : QMargins(4, 4, 4, 4);
    }
    bool closeButtonContains(const QRect& rect, const QPoint& position) const override
    {
        // In a popover 128 wide, right() is 127, so the button covers x 117 to 126 and y 0 to 9.
        return QRect(rect.right() - 10, 0, 10, 10).contains(position);
    }
    // Kept as int because 0, which is no Qt::Edge value, stands for no arrow.
    std::vector<int> edges;
};

// Serves as the test window. Its count rises only for wheel events that get past the popovers'
// filter.
class WheelCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

class PopoverTest : public ::testing::Test
{
protected:
    PopoverTest()
    {
        // Contents wait hidden under their home until a popover shows them.
        m_content.hide();
        m_inner.hide();
        m_window.resize(400, 300);
        m_window.show();
        m_window.activateWindow();
        // QApplication::focusWidget() is null while no window is active, so the focus checks rely
        // on this wait. EXPECT is used because googletest's ASSERT macros cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ~PopoverTest() override
    {
        // Gives the contents back to m_window before the members are destroyed.
        Popover::closeAll();
        // No event loop runs here, so deleteLater() requests stay queued until DeferredDelete
        // events are sent explicitly.
        settle();
    }

    // Runs the deferred deletions of closed popovers.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Popover::Handle showAt(Content& content, const QRect& anchor, Qt::Edge placement)
    {
        return Popover::show(&content, &m_window, anchor, placement);
    }

    // Declared first so that it is destroyed last. The contents below are its children as well as
    // members, and a window dying before them would delete them itself.
    WheelCounter m_window;
    Content m_content{&m_window};
    Content m_inner{&m_window};
};

TEST_F(PopoverTest, PlacementAroundTheAnchor)
{
    struct Row
    {
        const char* name;
        QRect anchor;
        Qt::Edge placement;
        QRect geometry;
        // The side of the popover that faces the anchor, so the opposite of the side it landed on.
        int arrowEdge;
        // The centred position minus the one used. For "left edge" the anchor's centre is x 9, and
        // 9 - 60 = -51 is moved to 0, giving -51. For "right edge", 394 - 60 = 334 is moved to 400
        // - 120 = 280, giving 54.
        int arrowOffset;
    };
    // QRect::center() rounds down, so an anchor at 150 and 40 wide has its centre at 169, and 169
    // - 60 = 109. The opposite side is used when the asked one cannot take the minimum: "no room
    // below" leaves 300 - 270 = 30 of the needed 60 and goes above, to 250 - 100 = 150. "below,
    // cut" leaves 90, less than the hint of 100 but more than the minimum, so it stays below with
    // height 90.
    const Row rows[] = {
        {"below", QRect(150, 50, 40, 20), Qt::BottomEdge, QRect(109, 70, 120, 100), Qt::TopEdge, 0},
        {"above as asked", QRect(150, 200, 40, 20), Qt::TopEdge, QRect(109, 100, 120, 100), Qt::BottomEdge, 0},
        {"no room below", QRect(150, 250, 40, 20), Qt::BottomEdge, QRect(109, 150, 120, 100), Qt::BottomEdge, 0},
        {"no room above", QRect(150, 20, 40, 20), Qt::TopEdge, QRect(109, 40, 120, 100), Qt::TopEdge, 0},
        {"left edge", QRect(0, 50, 20, 20), Qt::BottomEdge, QRect(0, 70, 120, 100), Qt::TopEdge, -51},
        {"right edge", QRect(390, 50, 10, 20), Qt::BottomEdge, QRect(280, 70, 120, 100), Qt::TopEdge, 54},
        {"right of", QRect(100, 100, 20, 20), Qt::RightEdge, QRect(120, 59, 120, 100), Qt::LeftEdge, 0},
        {"left of", QRect(300, 100, 20, 20), Qt::LeftEdge, QRect(180, 59, 120, 100), Qt::RightEdge, 0},
        {"no room right", QRect(350, 100, 20, 20), Qt::RightEdge, QRect(230, 59, 120, 100), Qt::RightEdge, 0},
        {"right, top edge", QRect(100, 0, 20, 10), Qt::RightEdge, QRect(120, 0, 120, 100), Qt::LeftEdge, -46},
        {"below, cut", QRect(10, 90, 380, 120), Qt::BottomEdge, QRect(139, 210, 120, 90), Qt::TopEdge, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Popover::Handle handle = showAt(m_content, row.anchor, row.placement);
        ASSERT_TRUE(handle.isOpen());
        const PopoverWidget* popover = handle.popover();
        EXPECT_EQ(popover->parentWidget(), &m_window);
        EXPECT_EQ(popover->geometry(), row.geometry);
        EXPECT_EQ(popover->arrowEdge(), row.arrowEdge);
        EXPECT_EQ(popover->arrowOffset(), row.arrowOffset);
        EXPECT_TRUE(popover->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &m_content);
        // Every row reuses m_content, and a content that is still open is refused, so it has to be
        // closed before the next row.
        Popover::closeAll();
        settle();
        EXPECT_FALSE(handle.isOpen());
    }
}

TEST_F(PopoverTest, WithoutRoomItStaysInTheCornerWithoutArrow)
{
    TestDelegate delegate;
    m_content.minimum = QSize(80, 200);
    m_content.hint = QSize(120, 250);
    // The anchor leaves 140 pixels above and 300 - 160 = 140 below, while the minimum height with
    // margins is 200 + 8 = 208. Neither side fits, so the popover takes its full hint plus
    // margins, 128 x 258, in the corner.
    const Popover::Handle handle =
        Popover::show(&m_content, &m_window, QRect(150, 140, 40, 20), Qt::BottomEdge, false, &delegate);
    PopoverWidget* popover = handle.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->pos(), QPoint(0, 0));
    EXPECT_EQ(popover->arrowEdge(), 0);
    EXPECT_EQ(popover->size(), QSize(128, 258));
    EXPECT_EQ(delegate.edges.back(), 0);

    // The new minimum height of 10 + 8 = 18 would fit below the anchor, yet the popover keeps its
    // corner and only changes size, to 150 + 8 each way.
    m_content.hint = QSize(150, 150);
    m_content.minimum = QSize(10, 10);
    m_content.updateGeometry();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(popover->size(), QSize(158, 158));
    EXPECT_EQ(popover->pos(), QPoint(0, 0));
    EXPECT_EQ(popover->arrowEdge(), 0);
}

TEST_F(PopoverTest, AContentThatGrowsIsPlacedAgain)
{
    const Popover::Handle handle = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    m_content.hint = QSize(200, 120);
    // This only posts a layout request, so the geometry changes once the posted events are sent.
    m_content.updateGeometry();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // Centred on the anchor again instead of growing to the right: 169 - 100 = 69, with the top
    // still at 50 + 20 = 70.
    EXPECT_EQ(handle.popover()->geometry(), QRect(69, 70, 200, 120));
}

TEST_F(PopoverTest, ClickingTheAnchorButtonClosesWithoutReachingIt)
{
    auto* button = new QToolButton(&m_window);
    button->setGeometry(150, 40, 40, 24);
    button->show();
    int clicks = 0;
    Popover::Handle handle;
    // The lambda refers to locals while the button lives on in m_window, so no click may reach it
    // after the test body ends.
    QObject::connect(button, &QToolButton::clicked, [&] {
        ++clicks;
        handle = Popover::show(&m_content, &m_window, button->geometry(), Qt::BottomEdge);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicks, 1);
    ASSERT_EQ(Popover::openCount(), 1);
    // This click closes the popover and is consumed. If it reached the button, the handler would
    // run again and open a new popover.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Popover::openCount(), 0);
    // A click elsewhere closes it and is delivered.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Popover::openCount(), 1);
    auto* other = new QPushButton(&m_window);
    // Clear of the popover, which covers y 64 to 163.
    other->setGeometry(10, 250, 60, 24);
    other->show();
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_EQ(otherClicks, 1);
}

// Two popovers: the lower one's content holds the button the upper one
// hangs from.
struct Nested
{
    // The opener is added before the lower content is shown, because a child added to a visible
    // widget stays hidden until it is shown itself. The lower popover must open first, as the
    // upper one is placed from the opener's position inside it.
    explicit Nested(PopoverTest* test, QWidget* window, Content& lower, Content& upper)
    {
        opener = new QPushButton(&lower);
        opener->setGeometry(10, 10, 40, 20);
        lowerHandle = Popover::show(&lower, window, QRect(20, 20, 20, 20), Qt::BottomEdge);
        upperHandle = Popover::show(&upper, opener, opener->rect(), Qt::RightEdge);
        (void)test;
    }
    QPushButton* opener;
    Popover::Handle lowerHandle, upperHandle;
};

TEST_F(PopoverTest, NestedPopoversCloseFromTheTop)
{
    Nested nested(this, &m_window, m_content, m_inner);
    ASSERT_EQ(Popover::openCount(), 2);
    EXPECT_EQ(Popover::top(), nested.upperHandle.popover());

    // A click in the lower one, outside the upper one, closes only the upper.
    const QPoint inLower = nested.lowerHandle.popover()->rect().bottomLeft() + QPoint(5, -5);
    // The lower popover lies at (0, 40) and the opener at (10, 50) in the window, so the upper one
    // starts at x 50. The clicked point (5, 94) is (5, 134) in the window, left of that.
    ASSERT_FALSE(nested.upperHandle.popover()->geometry().contains(
        nested.lowerHandle.popover()->mapTo(&m_window, inLower)));
    QTest::mouseClick(nested.lowerHandle.popover(), Qt::LeftButton, {}, inLower);
    EXPECT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(Popover::top(), nested.lowerHandle.popover());

    // Escape closes one per press.
    Nested again(this, &m_window, m_content, m_inner);
    // The first lower popover is still open, so showing m_content again was refused and only the
    // upper popover is new.
    ASSERT_EQ(Popover::openCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 1);
    // Sent to the window itself, not to a widget in the popover, and still closes the top one.
    QTest::keyClick(&m_window, Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
}

TEST_F(PopoverTest, ResizingTheWindowClosesAll)
{
    Nested nested(this, &m_window, m_content, m_inner);
    ASSERT_EQ(Popover::openCount(), 2);
    m_window.resize(420, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(Popover::openCount(), 0);
    settle();
    EXPECT_FALSE(nested.lowerHandle.isOpen());
    EXPECT_FALSE(nested.upperHandle.isOpen());
}

// closeAll(widget) works from the top down to the popover holding the widget and closes that one
// too. The opener is in the lower popover, so both go; field is in the upper one, so the lower
// stays.
TEST_F(PopoverTest, CloseAllStopsAtThePopoverHoldingTheWidget)
{
    {
        Nested nested(this, &m_window, m_content, m_inner);
        Popover::closeAll(nested.opener); // inside the lower one
        EXPECT_EQ(Popover::openCount(), 0);
    }
    settle();
    {
        auto* field = new QWidget(&m_inner);
        Nested nested(this, &m_window, m_content, m_inner);
        Popover::closeAll(field); // inside the upper one
        EXPECT_EQ(Popover::openCount(), 1);
        EXPECT_EQ(Popover::top(), nested.lowerHandle.popover());
        // Closed popovers are detached from the window.
        EXPECT_EQ(nested.upperHandle.popover()->parentWidget(), nullptr);
        nested.lowerHandle.close();
        EXPECT_EQ(Popover::openCount(), 0);
    }
}

TEST_F(PopoverTest, ARefusedShowKeepsTheStoredHandle)
{
    Popover::Handle stored = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    ASSERT_TRUE(stored.isOpen());
    const Popover::Handle refused = showAt(m_content, QRect(10, 10, 10, 10), Qt::BottomEdge);
    EXPECT_TRUE(refused.isNull());
    EXPECT_FALSE(refused.isOpen());
    EXPECT_EQ(refused.widget(), nullptr);
    // Assigning a null handle leaves the target as it was, so code may write the result of a show
    // straight into a stored handle without losing the open popover when the show is refused.
    stored = refused;
    EXPECT_TRUE(stored.isOpen());
    EXPECT_EQ(stored.widget(), &m_content);
    EXPECT_EQ(Popover::openCount(), 1);
    Popover::Handle copy(stored);
    // Copies refer to the same popover, so closing one closes it for stored as well.
    copy.close();
    settle();
    EXPECT_FALSE(stored.isOpen());
    EXPECT_EQ(stored.widget(), nullptr);
}

TEST_F(PopoverTest, AClosedContentGoesHomeHiddenAndCanBeShownAgain)
{
    const Popover::Handle first = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    EXPECT_EQ(m_content.parentWidget(), first.popover());
    EXPECT_TRUE(m_content.isVisible());
    QTest::keyClick(&m_content, Qt::Key_Escape);
    // The content goes home during the close, before settle(); as a child of the popover it would
    // be deleted with it.
    EXPECT_EQ(m_content.parentWidget(), &m_window);
    EXPECT_TRUE(m_content.isHidden());
    settle();
    const Popover::Handle second = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    ASSERT_TRUE(second.isOpen());
    EXPECT_TRUE(m_content.isVisible());

    // A content widget without a home ends up without a parent.
    Popover::closeAll();
    settle();
    Content homeless;
    const Popover::Handle third = showAt(homeless, QRect(150, 50, 40, 20), Qt::BottomEdge);
    ASSERT_TRUE(third.isOpen());
    Popover::closeAll();
    EXPECT_EQ(homeless.parentWidget(), nullptr);
    EXPECT_TRUE(homeless.isHidden());
}

// The stack is process-wide: contents or windows destroyed while open leave
// no dangling entry.
TEST_F(PopoverTest, DestroyedContentsAndWindowsLeaveNothingBehind)
{
    auto* doomed = new Content(&m_window);
    Popover::Handle handle = showAt(*doomed, QRect(150, 50, 40, 20), Qt::BottomEdge);
    delete doomed;
    // Losing the content does not close the popover: it stays on the stack and the handle merely
    // reports no widget.
    EXPECT_TRUE(handle.isOpen());
    EXPECT_EQ(handle.widget(), nullptr);
    EXPECT_EQ(Popover::openCount(), 1);
    handle.close(); // with the content gone: closes everything
    EXPECT_EQ(Popover::openCount(), 0);
    settle();

    auto window = std::make_unique<QWidget>();
    window->resize(300, 300);
    window->show();
    Content content;
    handle = Popover::show(&content, window.get(), QRect(10, 10, 20, 20), Qt::BottomEdge);
    ASSERT_EQ(Popover::openCount(), 1);
    // The popover dies with its window. The content is a local variable, so it must leave the
    // popover first, or Qt would delete it as a child.
    window.reset();
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(content.parentWidget(), nullptr); // given back, not deleted
    Popover::closeAll();
}

TEST_F(PopoverTest, HidingTheReferenceClosesDownToItsPopover)
{
    Nested nested(this, &m_window, m_content, m_inner);
    auto* third = new Content(&m_window);
    // Hangs from m_inner, the content of the upper popover, so hiding the opener closes this one
    // and the upper one, leaving 3 - 2 = 1.
    Popover::show(third, &m_inner, QRect(0, 0, 10, 10), Qt::BottomEdge);
    ASSERT_EQ(Popover::openCount(), 3);
    nested.opener->hide(); // the upper popover's reference
    EXPECT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(Popover::top(), nested.lowerHandle.popover());
}

TEST_F(PopoverTest, WheelEventsOutsideAreSwallowed)
{
    const Popover::Handle handle = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    auto wheelAt = [](QWidget* target, QPoint local) {
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    wheelAt(&m_window, QPoint(5, 290));
    EXPECT_EQ(m_window.wheels, 0);
    // Unlike a click outside, a wheel turn outside leaves the popover open.
    EXPECT_EQ(Popover::openCount(), 1);
    Popover::closeAll();
    // The same turn with nothing open does arrive, which shows that the zero above came from the
    // filter.
    wheelAt(&m_window, QPoint(5, 290));
    EXPECT_EQ(m_window.wheels, 1);
}

TEST_F(PopoverTest, TheCloseButtonFollowsThePointerAndCloses)
{
    TestDelegate delegate;
    const Popover::Handle handle =
        Popover::show(&m_content, &m_window, QRect(150, 50, 40, 20), Qt::BottomEdge, true, &delegate);
    PopoverWidget* popover = handle.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->layout()->contentsMargins(), QMargins(4, 14, 4, 4));
    // Without mouse tracking Qt sends move events only while a button is held, and hovering could
    // not be followed.
    EXPECT_TRUE(popover->hasMouseTracking());

    // The popover is 128 wide, so this is (123, 5), inside the button.
    const QPoint onButton(popover->width() - 5, 5);
    QTest::mouseMove(popover, QPoint(20, 40));
    EXPECT_FALSE(popover->isCloseButtonHovered());
    QTest::mouseMove(popover, onButton);
    EXPECT_TRUE(popover->isCloseButtonHovered());
    QTest::mouseMove(&m_window, QPoint(5, 290));
    EXPECT_FALSE(popover->isCloseButtonHovered());
    QTest::mouseMove(popover, onButton);
    QTest::mouseClick(popover, Qt::LeftButton, {}, onButton);
    EXPECT_EQ(Popover::openCount(), 0);
}

TEST_F(PopoverTest, TheDefaultDelegateCanBeReplacedAndRestored)
{
    TestDelegate themed;
    Popover::setDefaultDelegate(&themed);
    const Popover::Handle handle = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    EXPECT_EQ(handle.popover()->delegate(), &themed);
    EXPECT_EQ(handle.popover()->size(), QSize(128, 108));
    Popover::closeAll();
    // The default is shared by the whole process, so it must be reset before themed goes out of
    // scope.
    Popover::setDefaultDelegate(nullptr);
    EXPECT_NE(Popover::defaultDelegate(), &themed);
    // The plain delegate paints the window colour.
    settle();
    const Popover::Handle plain = showAt(m_content, QRect(150, 50, 40, 20), Qt::BottomEdge);
    QImage image(plain.popover()->size(), QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it needs a known start before rendering.
    image.fill(Qt::transparent);
    plain.popover()->render(&image);
    EXPECT_EQ(image.pixelColor(2, 2), QPalette().color(QPalette::Window));
}

} // namespace PopoverTestFile
