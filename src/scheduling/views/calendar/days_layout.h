#pragma once

// How the days around the shown month fall into a calendar grid: seven
// columns from the default locale's first day of the week, six rows, the
// month's first day in row 0. Cell (x, y) holds the day 7y + x days after the
// grid's first date.

#include "pellin_core/calendar.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <array>
#include <memory>

namespace Scheduling {
class WeekAlignedMonthDateMapper;
}

namespace Scheduling::Calendar {

class MonthAndYear;

class DaysLayout : public QObject
{
    Q_OBJECT

public:
    // With a model of its own that shows no month yet.
    explicit DaysLayout(QObject* parent = nullptr);
    DaysLayout(std::shared_ptr<MonthAndYear> model, QObject* parent = nullptr);
    ~DaysLayout() override;

    const std::shared_ptr<MonthAndYear>& model() const { return m_model; }
    const WeekAlignedMonthDateMapper& mapper() const { return *m_mapper; }

    void showCurrentMonth();
    void showMonthOf(const QDate& date);
    void setMonthAndYear(Pellin::Month month, int year);
    // Only January to December.
    void setMonth(Pellin::Month month);
    void setYear(int year);
    void showNextMonth();
    void showPreviousMonth();
    Pellin::Month month() const;
    int year() const;

    // Rows only for the weeks the month touches (4 to 6) instead of six.
    void setFitMonth(bool fit);
    // 6 once a month is shown (4 to 6 when fitting the month), 0 before.
    int rowCount() const;
    QSize gridSize() const { return QSize(7, rowCount()); }
    // Invalid outside the grid.
    QDate dateAt(QPoint cell) const;
    bool isValidCell(QPoint cell) const;
    // 1 to 31; 0 outside the grid.
    int dayNumberAt(int column, int row) const;
    std::array<int, 7> dayNumbersOfRow(int row) const;
    // (-1, -1) for an invalid date; a date off the grid gives a cell off it.
    QPoint cellOf(const QDate& date) const;

    QDate lastDayOfMonth() const;
    int firstDayColumn() const;
    int lastDayColumn() const;
    int lastMonthRow() const;

signals:
    void layoutChanged();

private:
    void relayout();
    QDate firstDayOfMonth() const;
    // Days from the grid's first date; 0 without a grid.
    int positionOf(const QDate& date) const;

    std::shared_ptr<MonthAndYear> m_model;
    std::unique_ptr<WeekAlignedMonthDateMapper> m_mapper;
};

} // namespace Scheduling::Calendar
