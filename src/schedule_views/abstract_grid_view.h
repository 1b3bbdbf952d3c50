#pragma once

// A schedule view of day cells, days running across and weeks down: a month
// page with a week-aligned month mapper, any run of days with the others. An
// occurrence becomes one item per week row it touches. The application's
// subclass fills the background.

#include "schedule_views/abstract_view.h"

namespace Scheduling {

class AbstractGridView : public AbstractView
{
    Q_OBJECT

public:
    explicit AbstractGridView(QWidget* parent = nullptr);

    // Components below 2 count as 1.
    void setGridSize(QSize size);
    void setColumnCount(int count);
    void setRowCount(int count);
    QSize gridSize() const { return m_gridSize; }
    // A month page: a week-aligned month mapper, 7 x 5 cells (one row per
    // week of the month once a date is shown) and a day-of-week header.
    void useMonthLayout();

    // (i mod columns, i div columns), rounding toward negative infinity.
    QPoint cellOfIndex(int index) const;
    // One label per shown date at its cell.
    std::vector<ViewLabel> dayLabels(int alignment) const;
    virtual QString dayLabel(const QDate& date) const;

    QSize logicalSize() const override { return m_gridSize; }
    QSize stepSize() const override { return QSize(1, 1); }
    Views::ItemLayout itemLayout() const override;

    // 00:00 of the cell's day; null for a column outside the grid.
    QDateTime toDateTime(QPoint cell) const override;
    // An end that is not exactly 00:00 maps to the cell after its day.
    QPoint toCell(const QDateTime& dateTime, bool isEnd) const override;
    QPointF toCellF(const QDateTime& dateTime) const override;

protected:
    void dateRangeChanged() override;
    std::vector<std::unique_ptr<Views::Item>> createItems(const EventInstance& occurrence) const override;
    void appendItems(const EventInstance& occurrence, std::vector<std::unique_ptr<Views::Item>>& items) const override;

private:
    int columns() const { return std::max(m_gridSize.width(), 1); }

    QSize m_gridSize{-1, -1};
};

} // namespace Scheduling
