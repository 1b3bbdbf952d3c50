#pragma once

// What a reader of the screen hears of the calendar's schedule views (the
// day and week columns, the month grid): a table of the days shown, row by
// row as the view lays them out (a week's days in one row), each cell named
// by its date and the events on it, each with its title and times as its
// card shows them ("Monday 1 June 2026: Occupied 10:00 - 11:00"), or "no
// events"; a day holding a selected event reads selected, and the view's
// current date holds the focus while the view has it. The days and events
// are asked of the view on each question. The factory gives this interface
// to every VeskoScheduleColumnView and VeskoScheduleGridView.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QDate>

class QObject;

namespace Scheduling {
class AbstractView;
}

class ScheduleViewAccessible : public VirtualItemsAccessible
{
public:
    explicit ScheduleViewAccessible(Scheduling::AbstractView* view);

    static QAccessibleInterface* create(const QString& className, QObject* object);

    Scheduling::AbstractView* view() const;
    QDate dateOf(int item) const;

    // The view's own name, else "Calendar".
    QString text(QAccessible::Text kind) const override;
    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    int tableColumns() const override;

private:
    bool daysInColumns() const;
};
