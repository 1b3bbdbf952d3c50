#pragma once

// A month calendar: a navigation bar above a grid of the days of one month.
// The user steps through months with the bar and picks a day with a click;
// a month-choosing bar shows a page of months in place of the days while the
// user picks one. The bar, the days page and the widget share the shown month.

#include "pellin_core/calendar.h"
#include "scheduling/views/calendar/date_selection.h"

#include <QFrame>
#include <QMargins>
#include <QSize>
#include <QSizeF>

#include <memory>

class QFont;

namespace Scheduling::Calendar {
class DaysOfMonthPage;
class MonthAndYear;
class NavigationBar;
class Page;
class PagePainter;
class PageView;
}

namespace Scheduling {

class CalendarWidget : public QFrame
{
    Q_OBJECT

public:
    // With a basic bar of arrows and a title.
    explicit CalendarWidget(QWidget* parent = nullptr);
    CalendarWidget(std::unique_ptr<Calendar::NavigationBar> navigationBar, QWidget* parent = nullptr);
    ~CalendarWidget() override;

    // The renderer of every page the widget shows.
    void setRenderer(std::unique_ptr<Calendar::PagePainter> renderer);
    void setCellSize(QSize size);
    // The widest of the day numbers 20 to 30 in the font, and its line height.
    static QSizeF dayNumberExtent(const QFont& font);
    void setMargins(QMargins margins);
    // 0 hidden, 1 initials, 2 short names, 3 long names.
    void setHeaderStyle(int style);
    bool hasMouseTracking() const;
    void setMouseTracking(bool enabled);
    bool highlightToday() const;
    void setHighlightToday(bool highlight);

    Pellin::Month month() const;
    int year() const;
    void setCurrentPage(int year, Pellin::Month month);
    void showMonthOf(const QDate& date);
    QDate selectedDate() const { return m_selection.selectedDate(); }
    void setSelectedDate(const QDate& date) { m_selection.setSelectedDate(date); }

    // Another page in place of the days, sized and styled like them.
    void showOverlayPage(std::shared_ptr<Calendar::Page> page);
    void restoreMainPage();

    Calendar::NavigationBar* navigationBar() const { return m_navigationBar; }
    Calendar::PageView* view() const { return m_view; }
    Calendar::DaysOfMonthPage* page() const { return m_page.get(); }
    const std::shared_ptr<Calendar::Page>& overlayPage() const { return m_overlayPage; }

signals:
    void currentPageChanged(int year, Pellin::Month month);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;

private:
    std::shared_ptr<Calendar::MonthAndYear> m_model;
    // Before the page, which refers to it.
    Calendar::DateSelection m_selection;
    std::unique_ptr<Calendar::DaysOfMonthPage> m_page;
    std::shared_ptr<Calendar::Page> m_overlayPage;
    std::shared_ptr<Calendar::PagePainter> m_renderer;
    Calendar::NavigationBar* m_navigationBar;
    Calendar::PageView* m_view;
};

} // namespace Scheduling
