#pragma once

// What a reader of the screen hears of a month calendar's days: a table of
// seven columns, a week a row, each cell named by its long date, the
// calendar's chosen date selected, the days of the months around the shown
// one described as such, and the press action choosing a day as a click
// does. A page of another kind (the months of a year) has no cells here.
// The factory gives this interface to every calendar page view.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QDate>

class QObject;

namespace Scheduling {
class CalendarWidget;
namespace Calendar {
class DaysOfMonthPage;
class PageView;
} // namespace Calendar
} // namespace Scheduling

class PageViewAccessible : public VirtualItemsAccessible
{
public:
    explicit PageViewAccessible(Scheduling::Calendar::PageView* view);

    static QAccessibleInterface* create(const QString& className, QObject* object);

    QDate dateOf(int item) const;

    QString text(QAccessible::Text kind) const override;
    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QRect itemRect(int item) const override;
    int tableColumns() const override { return 7; }
    bool canPressItem(int item) const override;
    void pressItem(int item) override;

private:
    Scheduling::Calendar::PageView* view() const;
    const Scheduling::Calendar::DaysOfMonthPage* days() const;
    Scheduling::CalendarWidget* calendar() const;
};
