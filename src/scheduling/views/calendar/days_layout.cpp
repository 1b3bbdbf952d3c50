/*
 * Maps the month held by a MonthAndYear model onto rows of seven days and tells which date sits in
 * which cell. The methods that change the month only alter the model; its valueChanged signal runs
 * relayout, which hands the month's first day to the mapper and emits layoutChanged. Dates and
 * cells convert through one number, the day offset from the mapper's first date.
 */
#include "scheduling/views/calendar/days_layout.h"

#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <algorithm>

namespace Scheduling::Calendar {

DaysLayout::DaysLayout(QObject* parent) : DaysLayout(std::make_shared<MonthAndYear>(), parent) {}

DaysLayout::DaysLayout(std::shared_ptr<MonthAndYear> model, QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_mapper(std::make_unique<WeekAlignedMonthDateMapper>())
{
    // A null model is replaced by a new one, so the other methods use m_model without a check.
    if (!m_model)
        m_model = std::make_shared<MonthAndYear>();
    connect(m_model.get(), &MonthAndYear::valueChanged, this, &DaysLayout::relayout);
    m_mapper->setRowMode(WeekAlignedMonthDateMapper::SixWeeks);
    // The connection reports later changes only, so the first layout is made here, after the row
    // mode is set.
    relayout();
}

DaysLayout::~DaysLayout() = default;

void DaysLayout::relayout()
{
    m_mapper->setMainDate(firstDayOfMonth());
    emit layoutChanged();
}

void DaysLayout::setFitMonth(bool fit)
{
    m_mapper->setRowMode(fit ? WeekAlignedMonthDateMapper::FitMonth : WeekAlignedMonthDateMapper::SixWeeks);
    // The month stays the same, so no valueChanged arrives and the layout must be redone directly.
    relayout();
}

void DaysLayout::showCurrentMonth()
{
    m_model->setToday();
}

void DaysLayout::showMonthOf(const QDate& date)
{
    m_model->setDate(date);
}

void DaysLayout::setMonthAndYear(Pellin::Month month, int year)
{
    m_model->setMonthAndYear(month, year);
}

void DaysLayout::setMonth(Pellin::Month month)
{
    if (Pellin::isSpecificMonth(month))
        m_model->setMonth(month);
}

void DaysLayout::setYear(int year)
{
    m_model->setYear(year);
}

void DaysLayout::showNextMonth()
{
    m_model->next();
}

void DaysLayout::showPreviousMonth()
{
    m_model->previous();
}

Pellin::Month DaysLayout::month() const
{
    return m_model->month();
}

int DaysLayout::year() const
{
    return m_model->year();
}

QDate DaysLayout::firstDayOfMonth() const
{
    if (!Pellin::isSpecificMonth(m_model->month()))
        return QDate();
    // The enum counts months from 0 and QDate from 1: enum value 1 becomes month 2.
    return QDate(m_model->year(), static_cast<int>(m_model->month()) + 1, 1);
}

int DaysLayout::rowCount() const
{
    if (!m_mapper->firstDate().isValid())
        return 0;
    return m_mapper->dayCount() / 7;
}

bool DaysLayout::isValidCell(QPoint cell) const
{
    return cell.x() >= 0 && cell.x() <= 6 && cell.y() >= 0 && cell.y() < rowCount();
}

QDate DaysLayout::dateAt(QPoint cell) const
{
    if (!isValidCell(cell))
        return QDate();
    // Cell (2, 1) lies 7 * 1 + 2 = 9 days after the first date.
    return m_mapper->firstDate().addDays(7 * cell.y() + cell.x());
}

int DaysLayout::dayNumberAt(int column, int row) const
{
    const QDate date = dateAt(QPoint(column, row));
    return date.isValid() ? date.day() : 0;
}

std::array<int, 7> DaysLayout::dayNumbersOfRow(int row) const
{
    std::array<int, 7> numbers{};
    if (row < 0 || row >= rowCount())
        return numbers;
    const int d0 = m_mapper->firstDate().addDays(7 * row).day();
    int split = 7; // cells before the day numbers start again at 1
    if (row == 0)
        split = firstDayColumn();
    else if (row == lastMonthRow())
        split = lastDayColumn() + 1;
    // Cells before the split count on from d0, the rest start at 1. In row 0 with d0 = 30 and the
    // month starting in column 2, the row reads 30, 31, 1, 2, 3, 4, 5. In the last month row the
    // split follows the last day, so a month ending in column 6 gives 7 and no restart.
    for (int i = 0; i < 7; ++i)
        numbers[static_cast<std::size_t>(i)] = i < split ? d0 + i : i - split + 1;
    return numbers;
}

int DaysLayout::positionOf(const QDate& date) const
{
    const QDate first = m_mapper->firstDate();
    // The 0 returned here is also the offset of the first cell, so cellOf checks both dates itself
    // before it calls this.
    if (!first.isValid() || !date.isValid())
        return 0;
    // Dates millennia away still give a cell off the grid, not an overflow.
    return static_cast<int>(std::clamp<qint64>(first.daysTo(date), -1000000, 1000000));
}

QPoint DaysLayout::cellOf(const QDate& date) const
{
    if (!date.isValid() || !m_mapper->firstDate().isValid())
        return QPoint(-1, -1);
    const int i = positionOf(date);
    // A date before the grid gets a negative column or row, which isValidCell rejects: offset -1
    // gives (-1, 0) and offset -7 gives (0, -1).
    return QPoint(i % 7, i / 7);
}

QDate DaysLayout::lastDayOfMonth() const
{
    const QDate first = firstDayOfMonth();
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

int DaysLayout::firstDayColumn() const
{
    const QDate first = firstDayOfMonth();
    return first.isValid() ? positionOf(first) : 0;
}

int DaysLayout::lastDayColumn() const
{
    // With the last day at offset 33, this gives column 5 and lastMonthRow gives row 4.
    return positionOf(lastDayOfMonth()) % 7;
}

int DaysLayout::lastMonthRow() const
{
    return positionOf(lastDayOfMonth()) / 7;
}

} // namespace Scheduling::Calendar
