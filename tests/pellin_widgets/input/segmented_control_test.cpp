/*
 * Drives a segmented control with simulated mouse, key, tooltip and paint events and checks its
 * selection, signals and cell geometry. The fixture puts a three-segment control in a parent that
 * counts unconsumed keys, and connects recorders only after the segments exist. Mouse positions
 * are computed from the control's own segment list, so the control has to be sized to its current
 * segments before a test aims at one. The later tests build their own controls and pin the default
 * delegate's layout in exact pixels: margins of 4, separators of 1, and spare width shared among
 * the cells.
 */
#include "pellin_widgets/input/segmented_control.h"

#include "pellin_widgets/signal_recorder.h"

#include <QAction>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace SegmentedControlTestFile {

// Receives the keys its child control does not consume.
class KeyParent : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Runs only when the control leaves a key press unaccepted, since Qt then offers the event
        // to the parent. Accepting it here ends the propagation, so one unconsumed press counts
        // exactly once.
        ++keys;
        event->accept();
    }
};

QIcon squareIcon(int side, QColor colour = Qt::red)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Three text segments A, B, C with data 10, 20, 30, recorded signals.
class SegmentedControlTest : public ::testing::Test
{
protected:
    // The control gets its size from sizeHint() after the last segment is added, so all three
    // cells have room when centreOf() reads them. The parent is made larger than the control
    // because a child is clipped to its parent.
    SegmentedControlTest()
        : m_control(&m_parent)
    {
        m_control.addSegment("A", 10);
        m_control.addSegment("B", 20);
        m_control.addSegment("C", 30);
        QObject::connect(&m_control, &SegmentedControl::currentIndexChanged, m_changed.slot());
        QObject::connect(&m_control, &SegmentedControl::clicked, m_clicked.slot());
        m_parent.resize(300, 60);
        m_control.resize(m_control.sizeHint());
        m_parent.show();
    }

    // The centre of a segment's cell.
    QPoint centreOf(int index) const
    {
        // Reads the laid-out cell, so the answer is only as current as the last layout. A test
        // that adds a segment resizes the control before asking. The index is not checked and must
        // be below count().
        const SegmentedControl::Segment& segment = m_control.segments()[index];
        return QPoint(static_cast<int>(segment.left + segment.width / 2), m_control.height() / 2);
    }

    // Declared before the control so that it is built first and destroyed last. The control
    // therefore leaves its parent by itself, and the parent never tries to delete a member.
    KeyParent m_parent;
    SegmentedControl m_control;
    SignalRecorder<int> m_changed;
    SignalRecorder<int> m_clicked;
};

// The selection belongs to the segment, not to its number. With C current at 2, removing A leaves
// C current at 1, and inserting at 0 moves it to 3. Neither renumbering nor losing the current
// segment emits currentIndexChanged.
TEST_F(SegmentedControlTest, RemovalAndInsertionKeepTheSelectedSegmentWithoutSignals)
{
    struct Row
    {
        const char* what;
        int current;
        bool insert;
        int index;
        int expected;
    };
    const Row rows[] = {
        {"remove the current segment", 1, false, 1, -1},
        {"remove one before the current", 2, false, 0, 1},
        {"remove one after the current", 0, false, 2, 0},
        {"insert at 0 while 2 is current", 2, true, 0, 3},
        {"insert after the current", 0, true, 1, 0},
        {"insert at a bad index appends", 2, true, 99, 2},
    };
    for (const Row& row : rows) {
        SegmentedControl control;
        for (const char* text : {"A", "B", "C"})
            control.addSegment(text);
        // Selected before the recorder is connected, because setCurrentIndex() itself emits and
        // would spoil the expected count of 0.
        control.setCurrentIndex(row.current);
        SignalRecorder<int> changed;
        QObject::connect(&control, &SegmentedControl::currentIndexChanged, changed.slot());
        if (row.insert)
            control.insertSegment(row.index, "New", QVariant());
        else
            control.removeSegment(row.index);
        EXPECT_EQ(control.currentIndex(), row.expected) << row.what;
        EXPECT_EQ(changed.count(), 0) << row.what;
        // Checks that the per-segment flag agrees with the index. For an expected index of -1 no i
        // matches, so every flag has to be false.
        for (int i = 0; i < control.count(); ++i)
            EXPECT_EQ(control.segments()[i].selected, i == row.expected) << row.what << " segment " << i;
    }
}

TEST_F(SegmentedControlTest, ClickingSelectsEnabledSegmentsAndAlwaysReportsTheClick)
{
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(m_control.currentIndex(), 1);
    ASSERT_EQ(m_changed.count(), 1);
    // The ASSERT on the count comes first because reading calls[0] of an empty recorder would be
    // out of range.
    EXPECT_EQ(std::get<0>(m_changed.calls[0]), 1);
    ASSERT_EQ(m_clicked.count(), 1);

    // The current segment again: clicked only.
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(m_changed.count(), 1);
    EXPECT_EQ(m_clicked.count(), 2);

    // A disabled segment: clicked, selection unchanged.
    m_control.setSegmentEnabled(2, false);
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(m_control.currentIndex(), 1);
    EXPECT_EQ(m_changed.count(), 1);
    ASSERT_EQ(m_clicked.count(), 3);
    EXPECT_EQ(std::get<0>(m_clicked.calls[2]), 2);
}

TEST_F(SegmentedControlTest, ClickingADisabledActionSegmentStillTriggersTheAction)
{
    // Lives on the stack and so dies before the fixture's control. QAction's destructor takes the
    // action off the widgets that hold it.
    QAction action("Go");
    SignalRecorder<bool> triggered;
    QObject::connect(&action, &QAction::triggered, triggered.slot());
    const int index = m_control.addActionSegment(&action);
    ASSERT_EQ(index, 3);
    m_control.setSegmentEnabled(index, false);
    // The fourth cell raises the size hint. Without this resize the control would keep its width
    // for three segments, and the click could miss the new cell.
    m_control.resize(m_control.sizeHint());
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, centreOf(index));
    EXPECT_EQ(triggered.count(), 1);
    ASSERT_EQ(m_clicked.count(), 1);
    EXPECT_EQ(std::get<0>(m_clicked.calls[0]), index);
}

TEST_F(SegmentedControlTest, ArrowKeysSkipDisabledSegmentsAndDoNotWrap)
{
    m_control.setCurrentIndex(0);
    m_control.setSegmentEnabled(1, false);
    // Selecting segment 0 above may already have been recorded. Clearing the calls lets the count
    // below stand for the arrow key alone.
    m_changed.calls.clear();

    QTest::keyClick(&m_control, Qt::Key_Right);
    EXPECT_EQ(m_control.currentIndex(), 2);
    EXPECT_EQ(m_changed.count(), 1);
    // A key that moves the selection is consumed. Only one that finds no enabled segment in its
    // direction reaches the parent, which is how a surrounding widget can take over at either end.
    EXPECT_EQ(m_parent.keys, 0);

    // Nothing right of 2: the key travels on to the parent.
    QTest::keyClick(&m_control, Qt::Key_Right);
    EXPECT_EQ(m_control.currentIndex(), 2);
    EXPECT_EQ(m_parent.keys, 1);

    // From 2 the search to the left passes disabled segment 1 and lands on 0. The second press
    // finds nothing further left, so it raises the parent's count from 1 to 2.
    QTest::keyClick(&m_control, Qt::Key_Left);
    EXPECT_EQ(m_control.currentIndex(), 0);
    QTest::keyClick(&m_control, Qt::Key_Left);
    EXPECT_EQ(m_parent.keys, 2);
    // Keyboard selection is no click.
    EXPECT_EQ(m_clicked.count(), 0);
}

TEST_F(SegmentedControlTest, SetCurrentIndexSelectsAnySegmentAndEmitsForMinusOne)
{
    // Disabling a segment bars it from arrow keys and clicks, not from code: setCurrentIndex()
    // still selects it.
    m_control.setSegmentEnabled(1, false);
    m_control.setCurrentIndex(1);
    EXPECT_EQ(m_control.currentIndex(), 1);
    m_control.setCurrentIndex(7); // neither -1 nor valid
    EXPECT_EQ(m_control.currentIndex(), 1);
    m_control.setCurrentIndex(-1);
    EXPECT_EQ(m_control.currentIndex(), -1);
    // Two signals for three calls: 1 and -1 are reported, while the rejected 7 changes nothing and
    // stays silent.
    ASSERT_EQ(m_changed.count(), 2);
    EXPECT_EQ(std::get<0>(m_changed.calls[1]), -1);
    EXPECT_FALSE(m_control.currentData().isValid());
    EXPECT_EQ(m_control.findData(30), 2);
    EXPECT_EQ(m_control.findData(40), -1);
}

TEST_F(SegmentedControlTest, ActionSegmentsMirrorTheirActions)
{
    QAction first("One");
    first.setData(1);
    QAction second("Two");
    second.setCheckable(true);
    second.setChecked(true);

    // Inserting the action makes it checkable and takes its data over as the segment's data.
    EXPECT_EQ(m_control.insertActionSegment(0, &first), 0);
    EXPECT_TRUE(first.isCheckable());
    EXPECT_EQ(m_control.segmentData(0), QVariant(1));
    // An action can have only one segment, so a second insertion is refused with -1, as is a null
    // action. The count stays at the three text segments plus this one.
    EXPECT_EQ(m_control.insertActionSegment(2, &first), -1);
    EXPECT_EQ(m_control.insertActionSegment(0, nullptr), -1);
    EXPECT_EQ(m_control.count(), 4);

    // A checked action appended becomes current.
    const int index = m_control.addActionSegment(&second);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(m_control.currentIndex(), 4);
    // One signal in all: inserting the unchecked first action ahead of the others emitted nothing,
    // and only the checked one changed the selection.
    ASSERT_EQ(m_changed.count(), 1);

    // The link stays live after insertion. New text on the action reaches the segment, and
    // checking the action moves the selection from 4 to 0.
    first.setText("Uno");
    EXPECT_EQ(m_control.segments()[0].text, "Uno");
    first.setChecked(true);
    EXPECT_EQ(m_control.currentIndex(), 0);

    // Removing the action from the control removes its segment.
    m_control.removeAction(&second);
    EXPECT_EQ(m_control.count(), 4);
    EXPECT_EQ(m_control.indexOfAction(&second), -1);
    EXPECT_EQ(m_control.currentIndex(), 0);
}

TEST_F(SegmentedControlTest, ToolTipsComeFromTheSegmentWithoutFallback)
{
    m_control.setToolTip("Control");
    m_control.setSegmentToolTip(0, "First");

    // Segment 1 has no tip of its own. The event still counts as handled and nothing appears, so
    // the control's general tip is not shown over a cell.
    QHelpEvent overSecond(QEvent::ToolTip, centreOf(1), m_control.mapToGlobal(centreOf(1)));
    EXPECT_TRUE(QApplication::sendEvent(&m_control, &overSecond));
    EXPECT_FALSE(QToolTip::isVisible());

    QHelpEvent overFirst(QEvent::ToolTip, centreOf(0), m_control.mapToGlobal(centreOf(0)));
    EXPECT_TRUE(QApplication::sendEvent(&m_control, &overFirst));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "First");

    // Beside the cells the control's own tip applies.
    QHelpEvent outside(QEvent::ToolTip, QPoint(1, 1), m_control.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&m_control, &outside);
    EXPECT_EQ(QToolTip::text(), "Control");
    // The tooltip is shared by the whole application, so one left open would be seen by later
    // tests.
    QToolTip::hideText();
}

TEST_F(SegmentedControlTest, HoverFollowsThePointerAndSkipsDisabledSegments)
{
    m_control.setSegmentEnabled(2, false);
    QTest::mouseMove(&m_control, centreOf(1));
    EXPECT_EQ(m_control.hoverIndex(), 1);
    EXPECT_TRUE(m_control.segments()[1].hovered);
    // Moving onto a disabled cell does more than skip it: the hover leaves segment 1 as well, so
    // no segment stays highlighted.
    QTest::mouseMove(&m_control, centreOf(2));
    EXPECT_EQ(m_control.hoverIndex(), -1);
    EXPECT_FALSE(m_control.segments()[1].hovered);
}

TEST(DefaultSegmentedControlDelegate, SharesExtraWidthAndFindsCells)
{
    // Icon-only segments of minimum width 22 + 8 = 30.
    SegmentedControl control;
    control.setIconSize(QSize(22, 22));
    for (int i = 0; i < 3; ++i)
        control.addIconSegment(squareIcon(22), i);
    control.show(); // hidden widgets get their resize events only when shown
    const QSize minimum = control.sizeHint();
    // Margins of 4 at both ends, three cells of 30 and two separators of 1 make 100.
    EXPECT_EQ(minimum.width(), 4 + 30 + 30 + 30 + 2 + 4);

    struct Row
    {
        int extra;
        double widths[3];
    };
    // Spare width is dealt out in whole pixels, with the remainder going to the front. An extra of
    // 7 gives 2 to each cell and the odd pixel to the first: 33, 32, 32. With too little room, as
    // at -20, cells keep their minimum and are not squeezed.
    const Row rows[] = {{7, {33, 32, 32}}, {0, {30, 30, 30}}, {-20, {30, 30, 30}}, {3, {31, 31, 31}}};
    for (const Row& row : rows) {
        control.resize(minimum.width() + row.extra, minimum.height());
        double left = 4;
        for (int i = 0; i < 3; ++i) {
            const SegmentedControl::Segment& segment = control.segments()[i];
            EXPECT_EQ(segment.width, row.widths[i]) << "extra " << row.extra << " segment " << i;
            EXPECT_EQ(segment.left, left) << "extra " << row.extra << " segment " << i;
            left += segment.width + 1;
        }
    }

    // The loop ended with an extra of 3, so the width is set again for the positions below.
    control.resize(minimum.width() + 7, minimum.height());
    // Cells 4..36, 38..69, 71..102; separators at 37 and 70.
    struct Hit
    {
        int x;
        int index;
    };
    // Probes the first and last pixel of each cell together with the pixels just outside. Margins
    // and separators belong to no segment and give -1; the last cell ends at 102, so 103 is
    // already margin.
    const Hit hits[] = {{0, -1}, {3, -1}, {4, 0}, {36, 0}, {37, -1}, {38, 1}, {69, 1}, {70, -1}, {71, 2}, {102, 2},
                        {103, -1}};
    for (const Hit& hit : hits)
        EXPECT_EQ(control.segmentAt(hit.x), hit.index) << "x " << hit.x;
}

TEST(DefaultSegmentedControlDelegate, TextSegmentsMeasureTheirTextAndIcon)
{
    SegmentedControl control;
    control.setIconSize(QSize(16, 16));
    control.addSegment("Text");
    control.insertSegment(1, squareIcon(16), "Both", QVariant());
    const QFontMetricsF metrics(control.font());
    // The result is dropped on purpose. The call is made so that the segments are measured before
    // their minimumWidth is read.
    control.sizeHint();
    EXPECT_EQ(control.segments()[0].minimumWidth, static_cast<int>(metrics.horizontalAdvance("Text")) + 8);
    // The icon is added to the fractional text width before the cut to whole pixels, then come a
    // gap of 4 and padding of 8. A text 27.6 wide gives 43 + 4 + 8 = 55.
    EXPECT_EQ(control.segments()[1].minimumWidth, static_cast<int>(metrics.horizontalAdvance("Both") + 16) + 4 + 8);
    EXPECT_EQ(control.sizeHint().height(), static_cast<int>(std::max<double>(metrics.height(), 16) + 8));
}

TEST(DefaultSegmentedControlDelegate, ASingleSegmentSpansTheBarAndPaintsBothCapsWithItsFill)
{
    SegmentedControl control;
    QPalette palette = control.palette();
    // Fixed colours keep the pixel checks independent of the desktop theme. Set without a colour
    // group, they hold for active and inactive windows alike.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    control.setPalette(palette);
    control.addSegment("Only");
    control.setCurrentIndex(0);
    const QSize minimum = control.sizeHint();
    control.resize(minimum);
    control.show();
    EXPECT_EQ(control.segments()[0].left, 4);
    EXPECT_EQ(control.segments()[0].left + control.segments()[0].width, minimum.width() - 4);

    const QImage image = control.grab().toImage();
    const int middle = image.height() / 2;
    // Both probes lie in the 4-pixel margins, outside the cell itself, so blue there shows that
    // the end caps take the selected segment's fill.
    EXPECT_EQ(image.pixelColor(2, middle), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(image.width() - 3, middle), QColor(0, 0, 255));
}

TEST(DefaultSegmentedControlDelegate, AControlWithoutSegmentsPaintsNothing)
{
    SegmentedControl control;
    const QSize minimum = control.sizeHint();
    EXPECT_EQ(minimum.width(), 8);
    control.resize(40, minimum.height());
    control.show();
    EXPECT_TRUE(control.segments().empty());
    EXPECT_EQ(control.segmentAt(10), -1);

    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the widget's background out. Any pixel that
    // is no longer 0 was therefore painted by the control.
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
    }
}

TEST(DefaultSegmentedControlDelegate, SmallIconPixmapsAreScaledUp)
{
    SegmentedControl control;
    control.setIconSize(QSize(24, 24));
    // One icon is smaller than the requested 24 and one larger, so both directions of scaling are
    // covered. Sizes are compared in device-independent pixels, which keeps the result the same on
    // a high-density screen.
    control.addIconSegment(squareIcon(8));
    control.addIconSegment(squareIcon(40));
    const QPixmap small = DefaultSegmentedControlDelegate::segmentPixmap(control, control.segments()[0]);
    EXPECT_EQ(small.deviceIndependentSize().toSize(), QSize(24, 24));
    const QPixmap large = DefaultSegmentedControlDelegate::segmentPixmap(control, control.segments()[1]);
    EXPECT_EQ(large.deviceIndependentSize().toSize(), QSize(24, 24)); // QIcon never enlarges past the request
    SegmentedControl::Segment textOnly;
    EXPECT_TRUE(DefaultSegmentedControlDelegate::segmentPixmap(control, textOnly).isNull());
}

// With A alone the cell runs from 4 to 195, so a stale layout would report x = 190 as segment 0.
// Getting 1 proves that adding B laid the cells out anew.
TEST(SegmentedControl, SegmentsAddedToAShownControlGetCellsWithoutAResize)
{
    SegmentedControl control;
    control.setFixedWidth(200);
    control.addSegment("A");
    control.show();
    control.addSegment("B");
    SignalRecorder<int> clicked;
    QObject::connect(&control, &SegmentedControl::clicked, clicked.slot());
    // The control keeps its width, so no resize event comes; the click still
    // finds the new cell.
    const QPoint right(190, control.height() / 2);
    QTest::mouseClick(&control, Qt::LeftButton, {}, right);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(std::get<0>(clicked.calls[0]), 1);
}

} // namespace SegmentedControlTestFile
