#pragma once

// The days of one month in a calendar: seven columns of weekdays under a
// header of their names, six rows, the month's own days among the end of the
// previous month and the start of the next. A click selects the day, and the
// shown month follows the selected day.

#include "scheduling/views/calendar/page.h"
#include "scheduling/views/view_header_cache.h"

#include <QSize>

#include <memory>

namespace Scheduling::Calendar {

class DateSelection;
class DaysLayout;
class HorizontalHeaderBuilder;
class MonthAndYear;

class DaysOfMonthPage : public Page, public ViewHeaderCache
{
    Q_OBJECT

public:
    // The selection stays the caller's and must outlive the page.
    DaysOfMonthPage(std::shared_ptr<MonthAndYear> model, DateSelection* selection, QObject* parent = nullptr);
    ~DaysOfMonthPage() override;

    int columnCount() const override { return 7; }
    int rowCount() const override;
    QSize minimumSize() const override;

    const DaysLayout& days() const { return *m_days; }
    DaysLayout& days() { return *m_days; }

    QSize cellSize() const { return m_cellSize; }
    // The preferred size of one cell; only the minimum size follows it.
    void setCellSize(QSize size);
    // 0 hides the weekday header; 1 initials, 2 short names, 3 long names.
    void setHeaderStyle(int style);
    bool highlightToday() const { return m_highlightToday; }
    void setHighlightToday(bool highlight);

protected:
    void updateBackground(ViewBackground& background) override;
    void cellClicked(QPoint cell) override;
    void sizeChanged(const QSize& size) override;
    void paintHeaders(AbstractRenderer& renderer, QPainter* painter, const QRect& pageRect) override;

private:
    void updateHeaderSizes();
    int labelStyleOf(const QDate& date) const;

    QSize m_cellSize{0, 0};
    bool m_highlightToday = true;
    HorizontalHeaderBuilder* m_headerBuilder = nullptr;
    std::unique_ptr<DaysLayout> m_days;
    DateSelection* m_selection;
};

} // namespace Scheduling::Calendar
