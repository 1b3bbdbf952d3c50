/*
 * Builds a horizontal header with one cell per grid column, each holding a day number above a
 * weekday name. A new grid rebuilds the cells, while a new width or first date rewrites the labels
 * in place. The header is shared with the caller, so these later changes reach the object that
 * createHeader returned.
 */
#include "widgets/day_and_date_header_builder.h"

#include "pellin_core/calendar_names.h"

#include "pellin_core/calendar.h"
#include "pellin_core/gui/interface_scale.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/view_header.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

using Pellin::dpiScaled;

namespace {

QFont pointFont(double points)
{
    QFont font;
    font.setPointSizeF(points);
    return font;
}

// Qt numbers Monday 1 to Sunday 7.
int qtWeekday(const QDate& date)
{
    // An invalid date has dayOfWeek 0, outside that range, so Monday stands in.
    return date.isValid() ? date.dayOfWeek() : 1;
}

} // namespace

// Stacks the gaps and both text lines, rounding up so that no fraction is cut off. At a scale of
// 1, an ascent of 20.3 and a line spacing of 14.2 give 4 + 20.3 + 2 + 14.2 + 2 = 42.5, so 43.
int DayAndDateHeaderBuilder::headerHeight()
{
    const QFontMetricsF number(pointFont(DayNumberPointSize));
    const QFontMetricsF weekday(pointFont(WeekdayPointSize));
    return int(std::ceil(dpiScaled(4) + number.ascent() + dpiScaled(2) + weekday.lineSpacing() + dpiScaled(2)));
}

std::shared_ptr<Scheduling::ViewHeader> DayAndDateHeaderBuilder::createHeader()
{
    // Must be set before fill(), which adds its cells to m_header.
    m_header = std::make_shared<Scheduling::ViewHeader>(Qt::Horizontal);
    fill();
    m_header->setSize(headerHeight());
    return m_header;
}

void DayAndDateHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

// Appends cells, so an existing header has to be cleared first, as setGrid does. An empty grid
// still gets one cell.
void DayAndDateHeaderBuilder::fill()
{
    const int days = std::max(m_grid.width(), 1);
    QDate date = m_firstDate;
    for (int i = 0; i < days; ++i) {
        Scheduling::ViewHeader::Cell cell;
        cell.position = i;
        Scheduling::ViewLabel number;
        number.text.setText(date.isValid() ? Pellin::numberText(date.day()) : QString());
        number.alignment = Qt::AlignLeft | Qt::AlignTop;
        number.style = DayNumberFontKind;
        Scheduling::ViewLabel weekday;
        weekday.text.setText(date.isValid() ? Pellin::dayString(Pellin::getDay(date)) : QString());
        weekday.alignment = Qt::AlignLeft | Qt::AlignBottom;
        weekday.style = WeekdayFontKind;
        // relabelDays relies on this order: the number is label 0 and the weekday label 1.
        cell.labels = {number, weekday};
        m_header->addCell(cell);
        if (date.isValid())
            date = date.addDays(1);
    }
}

// Needs a header, which both callers check. It counts the existing cells rather than the grid,
// giving one text per cell.
void DayAndDateHeaderBuilder::relabelDays(QLocale::FormatType weekdayFormat)
{
    std::vector<QString> numbers;
    std::vector<QString> names;
    QDate date = m_firstDate;
    for (std::size_t i = 0; i < m_header->cells().size(); ++i) {
        numbers.push_back(date.isValid() ? Pellin::numberText(date.day()) : QString());
        names.push_back(Pellin::dayName(qtWeekday(date), weekdayFormat));
        if (date.isValid())
            date = date.addDays(1);
    }
    m_header->relabel(numbers, 0);
    m_header->relabel(names, 1);
}

void DayAndDateHeaderBuilder::setGrid(QSize grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    if (m_header) {
        m_header->clearCells();
        fill();
    }
}

void DayAndDateHeaderBuilder::setViewSize(QSizeF size)
{
    if (!m_header)
        return;
    // A width of 700 over 7 columns gives 100 per day; the minimum of 1 avoids dividing by zero.
    const double perDay = size.width() / std::max(m_grid.width(), 1);
    const QLocale::FormatType format =
        Scheduling::fittingDayNameFormat(QFontMetricsF(pointFont(WeekdayPointSize)), perDay);
    // Labels are rewritten only when the fitting format changes, not on each resize.
    if (format == m_dayNameFormat)
        return;
    m_dayNameFormat = format;
    relabelDays(format);
}

void DayAndDateHeaderBuilder::setDateMapper(const Scheduling::DateMapper& mapper)
{
    const QDate first = mapper.firstDate();
    if (first == m_firstDate)
        return;
    // Stored even without a header, so that createHeader starts from the right date.
    m_firstDate = first;
    if (!m_header)
        return;
    // Other dates are written with long names; the stored choice goes back
    // to long with them, so that the next width change chooses again rather
    // than leave long names in columns too narrow for them.
    m_dayNameFormat = QLocale::LongFormat;
    relabelDays(QLocale::LongFormat);
}
