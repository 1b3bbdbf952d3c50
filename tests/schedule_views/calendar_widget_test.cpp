/*
 * Drives the month calendar as a user does, in windows that are really shown: mouse clicks and
 * moves, triggered actions and emitted page signals go in, and the tests read the result from the
 * widgets and pages. The navigation bar changes a shared month-and-year model, the calendar widget
 * follows that model, and its page view shows either the page of days or an overlay page on which
 * a month is chosen. Paints and moves arrive through the event loop, so a test lets the loop run
 * before it reads what they caused. The last test repeats the reading under several locales to
 * compare the digits.
 */
#include "schedule_views/calendar/basic_navigation_bar.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/month_select_navigation_bar.h"
#include "schedule_views/calendar/page_view.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/days_of_month_page.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/calendar/months_of_year_page.h"
#include "scheduling/views/calendar/page_painter.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_transform.h"

#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using Pellin::Month;
using Scheduling::CalendarWidget;

namespace CalendarWidgetTestFile {

using namespace Scheduling::Calendar;

// A page of 2 x 2 cells; its view records the region of every paint.
class ProbePage : public Page
{
public:
    int columnCount() const override { return 2; }
    int rowCount() const override { return 2; }
    std::vector<QRect> paintedClips;

protected:
    void updateBackground(Scheduling::ViewBackground&) override {}
    void cellClicked(QPoint) override {}
};

// Stores each paint in the page, not in the view, so a test can clear and read the record through
// the page it already holds. The page is not owned and must outlive the view.
class ProbeView : public PageView
{
public:
    ProbeView(ProbePage* page) : PageView(page), m_probe(page) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The bounding rectangle joins a region of several parts into one, so the record tells how
        // far a paint reached, not how many pieces it had.
        m_probe->paintedClips.push_back(event->region().boundingRect());
        PageView::paintEvent(event);
    }

private:
    ProbePage* m_probe;
};

// An update only schedules a paint, and handling one event may post another, so a single pass may
// leave work behind. The five passes handle what is pending; they don't wait for timers.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The centre of a page cell in the view's pixels.
QPoint cellCentre(const Page& page, QPoint cell)
{
    // The transform gives the cell's offset in pixels and the origin is added separately. Half a
    // cell is added before mapping, so cell (2, 0) is mapped as (2.5, 0.5) and the click lands
    // well away from the cell's borders.
    const Scheduling::ViewTransform& t = page.viewTransform();
    return (QPointF(t.origin()) + t.transform().map(QPointF(cell) + QPointF(0.5, 0.5))).toPoint();
}

TEST(CalendarPageView, RepaintsWhatThePageAsksFor)
{
    ProbePage page;
    // Declared after the page, so the view is destroyed first and never holds a page that is gone.
    ProbeView view(&page);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(page.size(), QSize(200, 200));
    settle();

    // Drops the paints caused by showing the window; what is recorded from here on follows from
    // the emitted signal.
    page.paintedClips.clear();
    emit page.update(QRect(10, 10, 20, 20));
    settle();
    // Fatal on purpose: reading the last element of an empty vector is undefined.
    ASSERT_FALSE(page.paintedClips.empty());
    EXPECT_EQ(page.paintedClips.back(), QRect(10, 10, 20, 20));

    page.paintedClips.clear();
    // An empty rectangle asks for the whole page: the recorded paint has to cover all 200 x 200
    // pixels.
    emit page.update(QRect());
    settle();
    ASSERT_FALSE(page.paintedClips.empty());
    EXPECT_EQ(page.paintedClips.back(), QRect(0, 0, 200, 200));

    emit page.minimumSizeChanged(QSize(50, 60));
    EXPECT_EQ(view.minimumSize(), QSize(50, 60));
    // Larger than the minimum of 50 x 60 set just before, so the minimum doesn't alter the size
    // that the page is expected to take over.
    view.resize(300, 250);
    EXPECT_EQ(page.size(), QSize(300, 250));
}

TEST(CalendarPageView, SwitchingPagesStopsTheHoverFirst)
{
    auto model = std::make_shared<MonthAndYear>();
    model->setMonthAndYear(Month::May, 2021);
    DateSelection selection;
    DaysOfMonthPage days(model, &selection);
    days.setMouseTracking(true);
    MonthsOfYearPage months;
    PageView view(&days);
    // Without tracking Qt sends a widget mouse moves only while a button is held, so the view
    // needs it as well as the page, or the hover below would not begin.
    view.setMouseTracking(true);
    view.resize(280, 280);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QTest::mouseMove(&view, cellCentre(days, QPoint(3, 3)));
    settle();
    ASSERT_TRUE(days.isHovering());
    EXPECT_EQ(days.hoverCell(), QPoint(3, 3));

    QSignalSpy daysUpdates(&days, qOverload<QRect>(&Page::update));
    // No events are processed between the switch and the next check: the hover must have ended by
    // the time the call returns.
    view.setPage(&months);
    EXPECT_FALSE(days.isHovering());
    EXPECT_EQ(view.page(), &months);
    // The old page is no longer connected: its updates reach nobody.
    QSignalSpy monthsUpdates(&months, qOverload<QRect>(&Page::update));
    // Setting the page that is already shown must not ask for a repaint.
    view.setPage(&months);
    EXPECT_EQ(monthsUpdates.size(), 0);
}

TEST(CalendarBasicNavigationBar, StepsMonthsAndShowsTheTitle)
{
    BasicNavigationBar bar;
    bar.model()->setMonthAndYear(Month::December, 2021);
    EXPECT_EQ(bar.title(), "December 2021");
    // Stepping on from December has to carry into the year, and stepping back has to undo that:
    // December 2021, January 2022, then 2021 again.
    bar.nextAction()->trigger();
    EXPECT_EQ(bar.title(), "January 2022");
    bar.previousAction()->trigger();
    EXPECT_EQ(bar.model()->year(), 2021);

    auto other = std::make_shared<MonthAndYear>();
    other->setMonthAndYear(Month::March, 2020);
    // This copy of the pointer keeps the replaced model alive, so it can be stepped afterwards to
    // show that the bar no longer listens to it.
    const auto old = bar.model();
    bar.setModel(other);
    EXPECT_EQ(bar.title(), "March 2020");
    old->next();
    EXPECT_EQ(bar.title(), "March 2020");

    bar.show();
    settle();
    EXPECT_EQ(bar.nextAction()->toolTip(), "Next month");
    EXPECT_EQ(bar.previousAction()->toolTip(), "Previous month");
}

// Each test starts from a visible calendar on May 2021, a fixed month, so that the day on which
// the tests run doesn't matter.
struct CalendarWidgetFixture : ::testing::Test
{
    CalendarWidgetFixture()
    {
        auto owned = std::make_unique<MonthSelectNavigationBar>();
        // Taken before ownership moves into the widget; the pointer is valid as long as the widget
        // lives.
        bar = owned.get();
        widget = std::make_unique<CalendarWidget>(std::move(owned));
        widget->setMargins(QMargins(10, 10, 10, 10));
        widget->setMouseTracking(true);
        widget->setCurrentPage(2021, Month::May);
        widget->resize(320, 340);
        widget->show();
        // A fatal assertion returns from its function and can't be used in a constructor, hence
        // the expectation.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        settle();
    }

    MonthSelectNavigationBar* bar;
    std::unique_ptr<CalendarWidget> widget;
};

TEST_F(CalendarWidgetFixture, PicksAMonthOfAnotherYear)
{
    QSignalSpy pageChanged(widget.get(), &CalendarWidget::currentPageChanged);
    EXPECT_EQ(bar->monthButton()->text(), "May 2021");

    QTest::mouseClick(bar->monthButton(), Qt::LeftButton);
    ASSERT_TRUE(bar->isChoosingMonth());
    EXPECT_EQ(widget->view()->page(), bar->monthsPage().get());
    EXPECT_EQ(widget->overlayPage(), bar->monthsPage());
    // The overlay takes over the geometry of the page it covers, margins included, so switching
    // between them doesn't shift the contents.
    EXPECT_EQ(bar->monthsPage()->size(), widget->page()->size());
    EXPECT_EQ(bar->monthsPage()->margins(), QMargins(10, 10, 10, 10));
    EXPECT_EQ(bar->nextAction()->toolTip(), "Next year");
    EXPECT_EQ(bar->monthsPage()->selectedMonth(), Month::May);

    // The next year: the model's month is not marked there.
    bar->nextAction()->trigger();
    EXPECT_EQ(bar->yearChoice(), 2022);
    EXPECT_EQ(bar->yearLabel()->text(), "2022");
    EXPECT_FALSE(bar->monthsPage()->selectedMonth().has_value());
    bar->previousAction()->trigger();
    EXPECT_EQ(bar->monthsPage()->selectedMonth(), Month::May);
    bar->nextAction()->trigger();
    // Stepping through years changes only the year on offer. The calendar's own month stays May
    // 2021, and nothing is signalled until a month is clicked.
    EXPECT_EQ(pageChanged.size(), 0);

    // March, in column 2 of row 0.
    QTest::mouseClick(widget->view(), Qt::LeftButton, {}, cellCentre(*bar->monthsPage(), QPoint(2, 0)));
    EXPECT_EQ(widget->month(), Month::March);
    EXPECT_EQ(widget->year(), 2022);
    // Month and year change together in one signal, not one for each. The assertion is fatal
    // because the next line indexes the first entry.
    ASSERT_EQ(pageChanged.size(), 1);
    EXPECT_EQ(pageChanged[0][0].toInt(), 2022);
    EXPECT_FALSE(bar->isChoosingMonth());
    EXPECT_EQ(widget->view()->page(), widget->page());
    EXPECT_EQ(widget->overlayPage(), nullptr);
    EXPECT_EQ(bar->monthButton()->text(), "March 2022");
    EXPECT_EQ(bar->nextAction()->toolTip(), "Next month");
    EXPECT_EQ(widget->page()->days().month(), Month::March);
    // Closing the choice also clears its mark, even though March 2022 is now the calendar's month.
    EXPECT_FALSE(bar->monthsPage()->selectedMonth().has_value());
}

TEST_F(CalendarWidgetFixture, ASecondMonthButtonClickKeepsTheChoiceOpen)
{
    QTest::mouseClick(bar->monthButton(), Qt::LeftButton);
    bar->nextAction()->trigger();
    bar->selectMonthAction()->trigger();
    EXPECT_TRUE(bar->isChoosingMonth());
    // Asking again starts the choice afresh from the model: the step to 2022 is dropped, and 2021
    // comes back with May marked.
    EXPECT_EQ(bar->yearChoice(), 2021);
    EXPECT_EQ(bar->monthsPage()->selectedMonth(), Month::May);
    EXPECT_EQ(widget->view()->page(), bar->monthsPage().get());

    // Any other change of the month closes it.
    widget->showMonthOf(QDate(2020, 1, 5));
    EXPECT_FALSE(bar->isChoosingMonth());
    EXPECT_EQ(widget->view()->page(), widget->page());
    EXPECT_EQ(bar->monthButton()->text(), "January 2020");
}

TEST_F(CalendarWidgetFixture, OverlayCallsThatChangeNothing)
{
    // With no overlay open there is nothing to restore, and the page of days must stay.
    widget->restoreMainPage();
    EXPECT_EQ(widget->view()->page(), widget->page());

    auto months = std::make_shared<MonthsOfYearPage>();
    widget->showOverlayPage(months);
    // Attached after the first call, so it counts only what showing the same page a second time
    // would emit.
    QSignalSpy updates(months.get(), qOverload<QRect>(&Page::update));
    widget->showOverlayPage(months);
    EXPECT_EQ(updates.size(), 0);
    EXPECT_EQ(widget->view()->page(), months.get());
    widget->restoreMainPage();
    EXPECT_EQ(widget->view()->page(), widget->page());
    // Only the local pointer is left: after the restore neither the widget nor the view may still
    // share the overlay page.
    EXPECT_EQ(months.use_count(), 1);
}

TEST_F(CalendarWidgetFixture, ClickingADaySelectsItAndFollowsItsMonth)
{
    QSignalSpy selection(widget.get(), &CalendarWidget::selectionChanged);
    const DaysLayout& days = widget->page()->days();
    // 2 June stands in the last week of the May page, 31 May to 6 June. Its cell is worked out
    // before the click, because the click turns the page to June and moves the days to other
    // cells.
    const QPoint trailing = days.cellOf(QDate(2021, 6, 2));
    QTest::mouseClick(widget->view(), Qt::LeftButton, {}, cellCentre(*widget->page(), trailing));
    EXPECT_EQ(widget->selectedDate(), QDate(2021, 6, 2));
    EXPECT_EQ(selection.size(), 1);
    EXPECT_EQ(widget->month(), Month::June);
    EXPECT_EQ(bar->monthButton()->text(), "June 2021");

    widget->setHighlightToday(false);
    EXPECT_FALSE(widget->highlightToday());
    EXPECT_TRUE(widget->hasMouseTracking());
    // The extent depends on the font in use, so only its rough proportions are checked and no
    // exact pixels.
    const QSizeF extent = CalendarWidget::dayNumberExtent(QApplication::font());
    EXPECT_GT(extent.width(), 0.0);
    EXPECT_GT(extent.height(), extent.width() / 4);
}

// Counts the palettes it is given and paints nothing.
class PaletteProbe : public PagePainter
{
public:
    // The count belongs to the test, which gives the probe away to the widget and can still read
    // the number directly.
    explicit PaletteProbe(int* changes) : m_changes(changes) {}

protected:
    void paletteChanged() override { ++*m_changes; }
    void paintBackground(QPainter&, const QRectF&) override {}
    void paintMajorLines(QPainter&, const std::vector<QLineF>&) override {}
    void paintPointerMarker(QPainter&, const QRectF&) override {}
    void paintMarkedCell(QPainter&, const QRectF&) override {}
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override {}
    void paintNextMonthMarker(QPainter&, const QRectF&) override {}
    void paintCurrentDateMarker(QPainter&, const QRectF&) override {}
    void paintHiddenOccurrencesMarker(QPainter&, const QRectF&) override {}
    void paintHeaderBackground(QPainter&, const QRectF&) override {}
    void paintLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintSecondLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintHeaderSeparator(QPainter&, const QLineF&, bool) override {}
    void paintHeaderCell(QPainter&, const std::vector<Scheduling::ViewLabel>&, const QRectF&, int) override {}
    void paintSelectionMarker(QPainter&, const QRectF&) override {}
    void paintSpareMarker(QPainter&, const QRectF&) override {}
    void paintHoveredLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintWeekendLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintPrecedingMonthLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintFollowingMonthLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintTodayLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintSelectedLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}
    void paintSpareLabel(QPainter&, const Scheduling::ViewLabel&, QPointF) override {}

private:
    int* m_changes;
};

TEST_F(CalendarWidgetFixture, TheRendererFollowsThePaletteAndEveryPage)
{
    int changes = 0;
    auto owned = std::make_unique<PaletteProbe>(&changes);
    // Kept only to compare identity once the widget owns the painter.
    PaletteProbe* renderer = owned.get();
    widget->setRenderer(std::move(owned));
    // A new renderer is told of the palette as it is set, without waiting for the next change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(widget->page()->painter().get(), renderer);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::darkCyan);
    widget->setPalette(palette);
    // A lower bound, since one new palette may reach the renderer more than once.
    EXPECT_GE(changes, 2);

    QTest::mouseClick(bar->monthButton(), Qt::LeftButton);
    // The month page is shown only after the renderer was set, so it must receive the renderer,
    // and the fixture's mouse tracking, when it becomes the overlay.
    EXPECT_EQ(bar->monthsPage()->painter().get(), renderer);
    EXPECT_TRUE(bar->monthsPage()->mouseTracking());
    widget->grab(); // paints both pages' owner without complaint
}

TEST_F(CalendarWidgetFixture, TextsFollowTheLanguageAndTheWeekStartsOnMonday)
{
    QEvent change(QEvent::LanguageChange);
    // Delivered directly and handled before the call returns, so the texts can be read at once.
    QApplication::sendEvent(bar, &change);
    EXPECT_EQ(bar->selectMonthAction()->toolTip(), "Select month");
    EXPECT_EQ(bar->previousAction()->toolTip(), "Previous month");

    // Setting the same model again refreshes the text once more.
    widget->setCurrentPage(2021, Month::July);
    // Emptied first, so that the right text afterwards can only have come from setting the model
    // again.
    bar->selectMonthAction()->setText(QString());
    bar->setModel(bar->model());
    EXPECT_EQ(bar->monthButton()->text(), "July 2021");
    widget->showMonthOf(QDate(2021, 8, 1));
    EXPECT_EQ(bar->monthButton()->text(), "August 2021");

    widget->setHeaderStyle(1);
    const auto& cells = widget->page()->header(Qt::Horizontal)->cells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].labels[0].text.text(), "M");
    EXPECT_EQ(cells[6].labels[0].text.text(), "S");
    // 1 August 2021 is a Sunday. With weeks starting on Monday it closes the first row, which
    // therefore opens with 26 July.
    EXPECT_EQ(widget->page()->days().dateAt(QPoint(0, 0)), QDate(2021, 7, 26));
}

// The month calendar writes its day numbers, its title's year and the year
// of the month choice in the locale's digits, as it writes its dates: a
// Persian calendar reads ۱ to ۳۱ and ۲۰۲۷, never 1 to 31 beside ۲۰۲۷, and
// a year is one word without a group separator (2027, not 2,027).
TEST(CalendarDigits, TheDaysAndYearsAreWrittenInTheLocalesDigits)
{
    for (const char* name : {"en_GB", "de_DE", "fr_FR", "fa_IR", "ar_EG"}) {
        SCOPED_TRACE(name);
        // Set before the widgets are built, so that every text they make comes from this locale.
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        auto owned = std::make_unique<MonthSelectNavigationBar>();
        MonthSelectNavigationBar* bar = owned.get();
        CalendarWidget widget(std::move(owned));
        widget.setCurrentPage(2027, Month::January);
        widget.resize(320, 340);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        settle();

        QStringList texts;
        for (const Scheduling::ViewLabel& label : widget.page()->background().labels)
            texts << label.text.text();
        // 1 January 2027 is a Friday: in weeks from Monday four days of December precede the 31 of
        // January, which makes five full rows, 35 cells.
        ASSERT_GE(texts.size(), 35);
        // Built without a name, it is the default locale set above.
        const QLocale here;
        EXPECT_TRUE(texts.contains(here.toString(31))) << texts.join(QLatin1Char(' ')).toStdString();
        texts << bar->monthButton()->text();
        // A plain number would be grouped, as 2,027 in British English or 2.027 in German; the
        // separator is taken out to get the year as one word.
        EXPECT_TRUE(bar->monthButton()->text().endsWith(here.toString(2027).remove(here.groupSeparator())))
            << bar->monthButton()->text().toStdString();
        QTest::mouseClick(bar->monthButton(), Qt::LeftButton);
        ASSERT_TRUE(bar->isChoosingMonth());
        bar->nextAction()->trigger();
        texts << bar->yearLabel()->text();
        // Four characters leave no room for a separator, and a Persian or Arabic digit also counts
        // as one.
        EXPECT_EQ(bar->yearLabel()->text().size(), 4) << bar->yearLabel()->text().toStdString();

        BasicNavigationBar basic;
        basic.model()->setMonthAndYear(Month::December, 2021);
        texts << basic.title();
        // All texts gathered above are checked together: day numbers, the month button, the year
        // on offer and the plain bar's title.
        for (const QString& text : texts)
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
    }
}

} // namespace CalendarWidgetTestFile
