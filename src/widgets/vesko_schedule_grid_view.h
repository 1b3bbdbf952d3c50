#pragma once

// The application's views of days as cells: the month grid of the calendar
// (whole weeks, weekday names above) and a single day. Each cell is labelled
// with its day of the month, the month's short name joined to the 1st and to
// the first cell; cells holding more items than fit show "...", and a grid
// of several cells frames today's.

#include "schedule_views/abstract_grid_view.h"

#include <memory>

class QFont;

class VeskoScheduleGridView : public Scheduling::AbstractGridView
{
    Q_OBJECT

public:
    static constexpr double LabelPointSize = 9.0;
    static constexpr double ItemPointSize = 8.0;
    // The cell of the view's current date.
    static constexpr int CurrentDateMarker = 4;

    explicit VeskoScheduleGridView(QWidget* parent = nullptr);

    // A week-aligned month under the weekday names: 7 x 5 cells until a
    // date is shown, then one row for each week the month touches (4 to 6).
    static std::unique_ptr<VeskoScheduleGridView> createMonthView(QWidget* parent = nullptr);
    // One day in one cell, items in rows tall enough for three lines.
    static std::unique_ptr<VeskoScheduleGridView> createDayView(QWidget* parent = nullptr);
    // The bold font of the items' titles.
    static QFont itemTitleFont();

    QString dayLabel(const QDate& date) const override;
    // The width at which every column has room for its widest label (a
    // short weekday name above a month, "28 Dec" in a cell): narrower, the
    // labels are drawn over one another.
    int labelledWidth() const;

protected:
    void updateBackground(Scheduling::ViewBackground& background) override;
};
