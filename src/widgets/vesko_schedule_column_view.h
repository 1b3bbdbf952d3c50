#pragma once

// The application's day and week view: days as columns with the hours
// running down, the times of day beside them, and above them either the day
// number with its weekday (the calendar) or the weekday alone (the
// opening-times week). Layout, scrolling and hit testing are the library's;
// this view fixes the metrics and headers and draws the hour lines, and marks
// the times of a day whose occurrences do not all fit across its column.
// With the focus it is framed as the application's other views are.

#include "schedule_views/abstract_column_view.h"

class VeskoScheduleColumnView : public Scheduling::AbstractColumnView
{
    Q_OBJECT

public:
    // Left of each column: room to grab a day without touching its items.
    static constexpr int ItemMarginLeft = 10;
    static constexpr int ItemSpacing = 2;
    static constexpr int HeaderTopMargin = 4;
    static constexpr int HeaderBottomMargin = 2;

    explicit VeskoScheduleColumnView(QWidget* parent = nullptr);

    // The weekday names alone, for a week that stands for every week.
    void useDayOfWeekHeader();
    // Day of the month and weekday, for views of real dates.
    void useDayAndDateHeader();

protected:
    void updateBackground(Scheduling::ViewBackground& background) override;
    void paintEvent(QPaintEvent* event) override;
};
