/*
 * Lays out twelve month names as a 4 x 3 grid and keeps an optional selected month. A click sets
 * the selection, which signals the change and invalidates the page, so the next paint rebuilds
 * labels and markers.
 */
#include "scheduling/views/calendar/months_of_year_page.h"

#include "pellin_core/calendar_names.h"

namespace Scheduling::Calendar {

MonthsOfYearPage::MonthsOfYearPage(QObject* parent) : Page(parent) {}

void MonthsOfYearPage::setMonthNameFormat(int format)
{
    if (format == m_monthNameFormat)
        return;
    m_monthNameFormat = format;
    invalidate();
}

void MonthsOfYearPage::setSelectedMonth(Pellin::Month month)
{
    // An empty selection equals no month, so the first choice always gets through, while choosing
    // the same month again sends no signal.
    if (m_selectedMonth == month)
        return;
    m_selectedMonth = month;
    emit selectedMonthChanged();
    invalidate();
}

void MonthsOfYearPage::clearSelection()
{
    if (!m_selectedMonth)
        return;
    m_selectedMonth.reset();
    emit selectedMonthChanged();
    invalidate();
}

void MonthsOfYearPage::cellClicked(QPoint cell)
{
    // Cells count row by row from January as 0: cell (2, 1) gives 2 + 4 = 6, July. The base page
    // passes on only cells inside the grid.
    setSelectedMonth(static_cast<Pellin::Month>(cell.x() + 4 * cell.y()));
}

void MonthsOfYearPage::updateBackground(ViewBackground& bg)
{
    bg = ViewBackground();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int m = x + 4 * y;
            ViewLabel label;
            // The name lookup counts months from 1, unlike the enum.
            label.text.setText(Pellin::standaloneMonthName(m + 1, static_cast<QLocale::FormatType>(m_monthNameFormat)));
            label.cell = QPoint(x, y);
            label.alignment = Qt::AlignCenter;
            if (m_selectedMonth && static_cast<int>(*m_selectedMonth) == m)
                label.style = 105;
            else if (isHovering() && hoverCell() == QPoint(x, y))
                label.style = 100;
            bg.labels.push_back(label);
        }
    }
    if (isHovering())
        bg.cellMarkers.push_back({hoverCell(), hoverCell(), 0, CellMarker::BelowGrid});
    if (m_selectedMonth) {
        const int m = static_cast<int>(*m_selectedMonth);
        // Reverses the calculation in cellClicked(): 6 gives column 6 % 4 = 2 and row 6 / 4 = 1.
        const QPoint cell(m % 4, m / 4);
        bg.cellMarkers.push_back({cell, cell, 100, CellMarker::BelowGrid});
    }
}

} // namespace Scheduling::Calendar
