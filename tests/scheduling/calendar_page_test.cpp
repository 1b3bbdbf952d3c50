/*
 * Drives the calendar pages directly, by resizing them and passing pointer positions to their
 * handlers, then checks geometry, signals and the contents of background(). The days page works on
 * a shared MonthAndYear and a DateSelection, so one press can change the selected day, the month
 * and the page's labels together. Labels and markers carry numeric styles and kinds, which the
 * page painter turns into calls of separate paint methods, and RecordingPainter logs those calls
 * as strings. Week layout and names depend on the default locale, so a ScopedDefaultLocale is
 * created before each page.
 */
#include "scheduling/views/calendar/date_selection.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/days_of_month_page.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/calendar/months_of_year_page.h"
#include "scheduling/views/calendar/page_painter.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_transform.h"

#include "scoped_default_locale.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using Pellin::Month;
using Scheduling::CellMarker;
using Scheduling::ViewLabel;

namespace CalendarPageTestFile {

using namespace Scheduling::Calendar;

// Records what the page painter routes to its own painters.
class RecordingPainter : public PagePainter
{
public:
    // Call names in the order they arrive. Overrides with an empty body leave no entry, so a
    // comparison of the whole list covers only the painters that push a string.
    std::vector<QString> calls;
    std::map<int, int> plainLabels;

    // Hands one kind to the dispatcher without building a page. The rectangle is arbitrary, since
    // the overrides ignore it.
    void routeMarker(int kind) { paintCustomCellMarker(m_painter, kind, QRectF(0, 0, 5, 5)); }
    void routeLabel(int style) { paintCustomLabel(m_painter, ViewLabel{}, style, QPointF()); }

protected:
    void paintBackground(QPainter&, const QRectF&) override {}
    void paintMajorLines(QPainter&, const std::vector<QLineF>&) override {}
    void paintPointerMarker(QPainter&, const QRectF&) override { calls.push_back("pointer"); }
    void paintMarkedCell(QPainter&, const QRectF&) override {}
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override { calls.push_back("previous"); }
    void paintNextMonthMarker(QPainter&, const QRectF&) override { calls.push_back("next"); }
    void paintCurrentDateMarker(QPainter&, const QRectF&) override {}
    void paintHiddenOccurrencesMarker(QPainter&, const QRectF&) override {}
    void paintHeaderBackground(QPainter&, const QRectF&) override {}
    void paintLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("label"); }
    void paintSecondLabel(QPainter&, const ViewLabel&, QPointF) override {}
    void paintHeaderSeparator(QPainter&, const QLineF&, bool) override {}
    void paintHeaderCell(QPainter&, const std::vector<ViewLabel>&, const QRectF&, int) override
    {
        calls.push_back("header");
    }
    void paintSelectionMarker(QPainter&, const QRectF&) override { calls.push_back("selection"); }
    void paintSpareMarker(QPainter&, const QRectF&) override { calls.push_back("spare marker"); }
    // The label overrides record the style number that leads to them, so a log entry can be
    // compared directly with the style passed to routeLabel().
    void paintHoveredLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("100"); }
    void paintWeekendLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("101"); }
    void paintPrecedingMonthLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("102"); }
    void paintFollowingMonthLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("103"); }
    void paintTodayLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("104"); }
    void paintSelectedLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("105"); }
    void paintSpareLabel(QPainter&, const ViewLabel&, QPointF) override { calls.push_back("106"); }

private:
    // Must stay declared before m_painter: members are built in order and destroyed in reverse, so
    // the painter begins on an existing image and ends before that image goes away.
    QImage m_image{4, 4, QImage::Format_ARGB32};
    QPainter m_painter{&m_image};
};

// A Sunday-first page for January 2022 with the 12th selected. The expected cells in the tests
// follow from this month: row 0 starts at December 26 and row 5 at January 30.
struct DaysPageFixture : ::testing::Test
{
    DaysPageFixture() : locale(ScopedDefaultLocale::sundayFirst())
    {
        model->setMonthAndYear(Month::January, 2022);
        selection.setSelectedDate(QDate(2022, 1, 12));
        // Keeps the day on which the tests run from changing styles or markers.
        page.setHighlightToday(false);
        // 7 columns of 40 plus the header's row: 280 x 280.
        page.setSize(QSize(280, 280));
    }

    // Finds the label by its cell, not by its index. The reference is into the page's label list,
    // so the tests read it within the same expression, before the page changes again.
    const ViewLabel& labelAt(QPoint cell)
    {
        for (const ViewLabel& label : page.background().labels) {
            if (label.cell == cell)
                return label;
        }
        // A missing label fails the test with an exception, so there is no need for a dummy label
        // to return.
        throw std::out_of_range("no label");
    }

    // Declared first so that the locale is in place before the page is constructed, and is
    // destroyed after it.
    ScopedDefaultLocale locale;
    std::shared_ptr<MonthAndYear> model = std::make_shared<MonthAndYear>();
    DateSelection selection;
    // The page gets a plain pointer to selection, which therefore has to be declared earlier in
    // order to outlive the page.
    DaysOfMonthPage page{model, &selection};
};

TEST_F(DaysPageFixture, CellsFillThePageBelowAHeaderOneCellHigh)
{
    EXPECT_EQ(page.rowCount(), 6);
    // The header is as high as a column is wide, 280 / 7 = 40, which leaves 240 for six rows of
    // 40.
    EXPECT_EQ(page.header(Qt::Horizontal)->size(), 40);
    EXPECT_EQ(page.viewTransform().origin(), QPoint(0, 40));
    EXPECT_EQ(page.viewTransform().unitSize(), QSizeF(40, 40));
    // Half a pixel inside the first and the last cell: y = 40.5 is just below the header, and
    // 279.5 just inside the lower right corner.
    EXPECT_EQ(page.cellAt(QPointF(0.5, 40.5)), QPoint(0, 0));
    EXPECT_EQ(page.cellAt(QPointF(279.5, 279.5)), QPoint(6, 5));
    EXPECT_EQ(page.cellAt(QPointF(10, 10)), std::nullopt); // on the header

    // Style 0 hides the header: its height drops to 0 and the cells grow.
    QSignalSpy minimum(&page, &Page::minimumSizeChanged);
    page.setCellSize(QSize(10, 10));
    page.setHeaderStyle(0);
    EXPECT_FALSE(page.header(Qt::Horizontal)->isVisible());
    EXPECT_EQ(page.headerSizes(), QSize(0, 0));
    EXPECT_EQ(page.viewTransform().origin(), QPoint(0, 0));
    EXPECT_NEAR(page.viewTransform().unitSize().height(), 280.0 / 6, 1e-9);
    // One signal comes from the new cell size and one from hiding the header. Seven columns of 10
    // give 70 in width; six rows plus a header of 10 give 70 in height, and 60 once the header is
    // gone.
    ASSERT_EQ(minimum.size(), 2);
    EXPECT_EQ(minimum[0][0].toSize(), QSize(70, 70));
    EXPECT_EQ(minimum[1][0].toSize(), QSize(70, 60));

    page.setHeaderStyle(3);
    EXPECT_TRUE(page.header(Qt::Horizontal)->isVisible());
    EXPECT_EQ(page.viewTransform().origin(), QPoint(0, 40));
    // Column 0 is Sunday and column 1 Monday here: style 3 spells the day name out, style 1
    // shortens it to one letter.
    EXPECT_EQ(page.header(Qt::Horizontal)->cells().at(0).labels.at(0).text.text(), "Sunday");
    page.setHeaderStyle(1);
    EXPECT_EQ(page.header(Qt::Horizontal)->cells().at(1).labels.at(0).text.text(), "M");
}

TEST_F(DaysPageFixture, MarginsMoveTheCellsAndAnnounceTheMinimumSize)
{
    QSignalSpy minimum(&page, &Page::minimumSizeChanged);
    QSignalSpy update(&page, qOverload<QRect>(&Page::update));
    page.setMargins(QMargins(10, 10, 10, 10));
    // The exact number of updates for one change is left open. What counts is that setting equal
    // margins again adds none, and no second minimum size signal either.
    const auto updates = update.size();
    EXPECT_GE(updates, 1);
    page.setMargins(QMargins(10, 10, 10, 10));
    EXPECT_EQ(minimum.size(), 1);
    EXPECT_EQ(update.size(), updates);
    // (280 - 20) / 7 = 37 high header, cells (260 - 37) / 6 high.
    EXPECT_EQ(page.viewTransform().origin(), QPoint(10, 10 + 37));
    EXPECT_NEAR(page.viewTransform().unitSize().height(), (260.0 - 37) / 6, 1e-9);
    // x = 5 lies in the left margin of 10, so there is no cell although y is within the rows.
    EXPECT_EQ(page.cellAt(QPointF(5, 100)), std::nullopt);
}

TEST_F(DaysPageFixture, HoverInvalidatesOnlyWhenTheHoveredCellChanges)
{
    page.setMouseTracking(true);
    QSignalSpy update(&page, qOverload<QRect>(&Page::update));
    // (45, 45) is 5 pixels below the header in the second column, so cell (1, 0).
    page.mouseMoved(QPointF(45, 45));
    EXPECT_EQ(update.size(), 1);
    EXPECT_TRUE(page.isHovering());
    EXPECT_EQ(page.hoverCell(), QPoint(1, 0));
    page.mouseMoved(QPointF(70, 70)); // the same cell
    EXPECT_EQ(update.size(), 1);
    page.mouseMoved(QPointF(85, 45));
    EXPECT_EQ(update.size(), 2);
    // Cell (2, 0) is December 28, which has style 102 without the pointer. Hovering takes
    // precedence over the preceding month style.
    EXPECT_EQ(labelAt(QPoint(2, 0)).style, 100);
    page.mouseMoved(QPointF(85, 10)); // onto the header
    // Leaving the cells for the header drops the hover cell and costs one update. Moving on within
    // the header, or leaving the page from there, changes nothing more.
    EXPECT_EQ(update.size(), 3);
    EXPECT_FALSE(page.isHovering());
    page.mouseMoved(QPointF(86, 11));
    page.mouseLeft();
    EXPECT_EQ(update.size(), 3);
    // The signal carries a null rectangle instead of the bounds of the hovered cell.
    EXPECT_TRUE(update[0][0].toRect().isNull());

    page.setMouseTracking(false);
    page.mouseMoved(QPointF(45, 45));
    EXPECT_FALSE(page.isHovering());
}

TEST_F(DaysPageFixture, LabelStylesAndMarkersOfJanuary2022)
{
    // January 2022 starts on a Saturday: Dec 26 to 31 lead, Feb 1 to 12 trail.
    EXPECT_EQ(labelAt(QPoint(0, 0)).style, 102);
    EXPECT_EQ(labelAt(QPoint(0, 0)).text.text(), "26");
    EXPECT_EQ(labelAt(QPoint(5, 0)).style, 102);
    EXPECT_EQ(labelAt(QPoint(6, 0)).style, 101); // Saturday the 1st
    EXPECT_EQ(labelAt(QPoint(1, 1)).style, 0);   // Monday the 3rd
    EXPECT_EQ(labelAt(QPoint(3, 2)).style, 105); // the selected 12th
    EXPECT_EQ(labelAt(QPoint(2, 5)).style, 103); // February the 1st
    EXPECT_EQ(labelAt(QPoint(2, 5)).text.text(), "1");
    EXPECT_EQ(labelAt(QPoint(2, 5)).alignment, int(Qt::AlignCenter));
    EXPECT_EQ(page.background().labels.size(), 42u);

    // Markers are flattened into tuples so that one comparison checks their cells, kind, layer,
    // order and number.
    std::vector<std::tuple<QPoint, QPoint, int, int>> markers;
    for (const CellMarker& m : page.background().cellMarkers)
        markers.emplace_back(m.firstCell, m.lastCell, m.kind, m.layer);
    // Kind 2 covers the six leading days and kind 3 the five trailing ones, February 1 to 5, on
    // layer 0. The selected day follows with kind 100 on layer 1.
    const std::vector<std::tuple<QPoint, QPoint, int, int>> expected{
        {QPoint(0, 0), QPoint(5, 0), 2, 0},
        {QPoint(2, 5), QPoint(6, 5), 3, 0},
        {QPoint(3, 2), QPoint(3, 2), 100, 1},
    };
    EXPECT_EQ(markers, expected);
}

// February 2026 starts on a Sunday and has 28 days, so it fills rows 0 to 3 exactly. Nothing
// leads, and March 1 to 14 take the two remaining rows as a single marker rather than one per row.
TEST(CalendarDaysPage, February2026SundayFirstHasOneFollowingMonthBlock)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::sundayFirst());
    auto model = std::make_shared<MonthAndYear>();
    model->setMonthAndYear(Month::February, 2026);
    DateSelection selection;
    // Without a selection there is no marker of kind 100, so the only one left is the following
    // month's.
    selection.setMode(DateSelection::NoSelection);
    DaysOfMonthPage page(model, &selection);
    page.setHighlightToday(false);
    page.setSize(QSize(140, 140));
    ASSERT_EQ(page.background().cellMarkers.size(), 1u);
    const CellMarker& m = page.background().cellMarkers[0];
    EXPECT_EQ(m.firstCell, QPoint(0, 4));
    EXPECT_EQ(m.lastCell, QPoint(6, 5));
    EXPECT_EQ(m.kind, 3);
}

TEST_F(DaysPageFixture, ClickingATrailingDaySelectsItAndShowsItsMonth)
{
    // Column 2, row 5, 5 pixels inside the cell; the extra 40 in y skips the header.
    page.mousePressed(QPointF(2 * 40 + 5, 40 + 5 * 40 + 5)); // February the 1st
    EXPECT_EQ(selection.selectedDate(), QDate(2022, 2, 1));
    EXPECT_EQ(model->month(), Month::February);
    EXPECT_EQ(page.days().month(), Month::February);
    // The page now shows February, whose first row starts at January 30, so the same date has
    // moved from row 5 to row 0.
    EXPECT_EQ(labelAt(QPoint(2, 0)).style, 105);

    QSignalSpy changed(&selection, &DateSelection::selectedDateChanged);
    // This cell now holds February 1, which is already selected, so pressing it emits nothing.
    page.mousePressed(QPointF(2 * 40 + 5, 40 + 5));
    page.mousePressed(QPointF(5, 5)); // the header
    EXPECT_EQ(changed.size(), 0);
}

TEST(CalendarMonthsPage, SelectsAMonthOnceAndClearsOnce)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    MonthsOfYearPage page;
    // Four columns and three rows of 100 x 100. Months run along the rows, so (150, 150) gives
    // index 1 * 4 + 1 = 5, June.
    page.setSize(QSize(400, 300));
    QSignalSpy selected(&page, &MonthsOfYearPage::selectedMonthChanged);
    page.mousePressed(QPointF(150, 150)); // column 1, row 1: June
    ASSERT_TRUE(page.selectedMonth().has_value());
    EXPECT_EQ(*page.selectedMonth(), Month::June);
    // Another point of the same cell: selecting June again emits no second signal.
    page.mousePressed(QPointF(160, 140));
    EXPECT_EQ(selected.size(), 1);
    page.clearSelection();
    page.clearSelection();
    // The first clear is a change and emits; the second finds nothing selected and stays silent.
    EXPECT_EQ(selected.size(), 2);

    page.setSelectedMonth(Month::December);
    const auto& labels = page.background().labels;
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[0].text.text(), "Jan");
    EXPECT_EQ(labels[11].style, 105);
    EXPECT_EQ(labels[11].cell, QPoint(3, 2));
    ASSERT_EQ(page.background().cellMarkers.size(), 1u);
    EXPECT_EQ(page.background().cellMarkers[0].firstCell, QPoint(3, 2));
    EXPECT_EQ(page.background().cellMarkers[0].kind, 100);
    page.setMonthNameFormat(QLocale::LongFormat);
    EXPECT_EQ(page.background().labels[8].text.text(), "September");
}

// Both ranges are tested one step past their ends. Kinds 102 and 6 and styles 99 and 107 must
// leave no entry, while 100 and 101, and 100 to 106, each reach their own painter.
TEST(CalendarPagePainter, RoutesOnlyThePagesOwnKindsAndStyles)
{
    RecordingPainter painter;
    for (const int kind : {100, 101, 102, 6})
        painter.routeMarker(kind);
    for (int style = 99; style <= 107; ++style)
        painter.routeLabel(style);
    const std::vector<QString> expected{"selection", "spare marker", "100", "101", "102", "103", "104", "105", "106"};
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(DaysPageFixture, PaintsThroughThePagePainter)
{
    auto painter = std::make_shared<RecordingPainter>();
    QSignalSpy update(&page, qOverload<QRect>(&Page::update));
    page.setPainter(painter);
    // A null painter is ignored: the earlier one stays in place and no second update is asked for.
    page.setPainter(nullptr);
    EXPECT_EQ(update.size(), 1);
    EXPECT_EQ(page.painter(), painter);

    QImage image(280, 280, QImage::Format_ARGB32);
    QPainter p(&image);
    page.paint(&p);
    const auto count = [&](const QString& call) { return std::count(painter->calls.begin(), painter->calls.end(), call); };
    // A marker is painted once for its whole block of cells, while labels are painted per day: six
    // from December, five from February. The header paints one cell per weekday.
    EXPECT_EQ(count("previous"), 1);
    EXPECT_EQ(count("next"), 1);
    EXPECT_EQ(count("selection"), 1);
    EXPECT_EQ(count("102"), 6);
    EXPECT_EQ(count("103"), 5);
    EXPECT_EQ(count("105"), 1);
    EXPECT_EQ(count("header"), 7);
}

} // namespace CalendarPageTestFile
