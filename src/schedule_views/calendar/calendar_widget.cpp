/*
 * Joins a navigation bar and a page view around one shared month model. The bar and the main page
 * both hold that model, so a month set through this widget or stepped in the bar reaches them by
 * the same route and goes out as currentPageChanged. An overlay page can take the main page's
 * place in the view; it is given the main page's size and margins, and the size is handed back
 * when the main page returns.
 */
#include "schedule_views/calendar/calendar_widget.h"

#include "pellin_core/calendar_names.h"
#include "schedule_views/calendar/basic_navigation_bar.h"
#include "schedule_views/calendar/navigation_bar.h"
#include "schedule_views/calendar/page_view.h"
#include "scheduling/views/calendar/days_of_month_page.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/calendar/page_painter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QVBoxLayout>

#include <algorithm>

namespace Scheduling {

CalendarWidget::CalendarWidget(QWidget* parent)
    : CalendarWidget(std::make_unique<Calendar::BasicNavigationBar>(), parent)
{
}

CalendarWidget::CalendarWidget(std::unique_ptr<Calendar::NavigationBar> navigationBar, QWidget* parent)
    : QFrame(parent), m_model(std::make_shared<Calendar::MonthAndYear>())
{
    if (!navigationBar)
        navigationBar = std::make_unique<Calendar::BasicNavigationBar>();
    // Set before valueChanged is connected, so the starting month emits no currentPageChanged.
    m_model->setToday();
    // From here the bar is a plain child widget, which the destructor deletes by hand.
    m_navigationBar = navigationBar.release();
    m_navigationBar->setParent(this);
    m_navigationBar->setCalendar(this);
    m_navigationBar->setModel(m_model);
    // The model reports month then year, while currentPageChanged takes year then month.
    connect(m_model.get(), &Calendar::MonthAndYear::valueChanged, this,
            [this](Pellin::Month month, int year) { emit currentPageChanged(year, month); });
    connect(&m_selection, &Calendar::DateSelection::selectedDateChanged, this, &CalendarWidget::selectionChanged);
    m_page = std::make_unique<Calendar::DaysOfMonthPage>(m_model, &m_selection);
    m_view = new Calendar::PageView(m_page.get(), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_view);
}

CalendarWidget::~CalendarWidget()
{
    // The bar may close its month choice and the view refers to the pages:
    // both go while the pages still exist.
    delete m_navigationBar;
    delete m_view;
}

void CalendarWidget::setRenderer(std::unique_ptr<Calendar::PagePainter> renderer)
{
    // Null keeps the renderer already in use.
    if (!renderer)
        return;
    m_renderer = std::move(renderer);
    m_renderer->setPalette(palette());
    m_page->setPainter(m_renderer);
    if (m_overlayPage)
        m_overlayPage->setPainter(m_renderer);
}

void CalendarWidget::setCellSize(QSize size)
{
    m_page->setCellSize(size);
}

QSizeF CalendarWidget::dayNumberExtent(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // Digits can differ in width, so the widest of 20 to 30 is taken: each last digit from 0 to 9
    // follows a 2 once, and 30 is added.
    double width = 0.0;
    for (int n = 20; n <= 30; ++n)
        width = std::max(width, metrics.horizontalAdvance(Pellin::numberText(n)));
    return QSizeF(width, metrics.height());
}

void CalendarWidget::setMargins(QMargins margins)
{
    m_page->setMargins(margins);
    if (m_overlayPage)
        m_overlayPage->setMargins(margins);
}

void CalendarWidget::setHeaderStyle(int style)
{
    m_page->setHeaderStyle(style);
}

bool CalendarWidget::hasMouseTracking() const
{
    // The view's attribute is the one record of this setting, and showOverlayPage reads it too.
    return m_view->testAttribute(Qt::WA_MouseTracking);
}

void CalendarWidget::setMouseTracking(bool enabled)
{
    m_view->setMouseTracking(enabled);
    m_page->setMouseTracking(enabled);
    if (m_overlayPage)
        m_overlayPage->setMouseTracking(enabled);
}

bool CalendarWidget::highlightToday() const
{
    return m_page->highlightToday();
}

void CalendarWidget::setHighlightToday(bool highlight)
{
    m_page->setHighlightToday(highlight);
}

Pellin::Month CalendarWidget::month() const
{
    return m_model->month();
}

int CalendarWidget::year() const
{
    return m_model->year();
}

void CalendarWidget::setCurrentPage(int year, Pellin::Month month)
{
    m_model->setMonthAndYear(month, year);
}

void CalendarWidget::showMonthOf(const QDate& date)
{
    m_model->setDate(date);
}

void CalendarWidget::showOverlayPage(std::shared_ptr<Calendar::Page> page)
{
    if (!page || page == m_overlayPage)
        return;
    // The argument is empty after the move, so the steps below go through m_overlayPage. The page
    // is fully set up before the view gets it.
    m_overlayPage = std::move(page);
    if (m_renderer)
        m_overlayPage->setPainter(m_renderer);
    m_overlayPage->setSize(m_page->size());
    m_overlayPage->setMargins(m_page->margins());
    m_overlayPage->setMouseTracking(m_view->testAttribute(Qt::WA_MouseTracking));
    m_view->setPage(m_overlayPage.get());
}

void CalendarWidget::restoreMainPage()
{
    if (!m_overlayPage)
        return;
    if (m_renderer)
        m_page->setPainter(m_renderer);
    // Takes the overlay's present size, not the one the main page had when it was covered.
    m_page->setSize(m_overlayPage->size());
    m_view->setPage(m_page.get());
    // Released last: the view holds a bare pointer, so it must be back on the main page before the
    // overlay can be freed.
    m_overlayPage.reset();
}

bool CalendarWidget::event(QEvent* event)
{
    if (m_renderer && (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange))
        m_renderer->setPalette(palette());
    return QFrame::event(event);
}

} // namespace Scheduling
