#pragma once

// What a reader of the screen hears of one of Qt's month calendars (the one
// a date field drops), answered as Qt's own interface answers (a table whose
// children are the bar of months and years, where shown, and the table of
// days) and placed in the screen's pixels (see
// ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QCalendarWidget;

class CalendarAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit CalendarAccessible(QCalendarWidget* calendar);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QCalendarWidget* calendar() const;
    // Qt's own parts of the calendar, found by the names Qt gives them.
    QWidget* part(const char* name) const;
};
