/*
 * Presents the days page as numbered cells, counted row by row from 0. dateOf turns a number into
 * a date and is the common check: item text, state and press go through it, and an invalid date
 * stands for no such cell. The page and the owning calendar are looked up on every call rather
 * than kept, since the view can switch pages.
 */
#include "schedule_views/calendar/page_view_accessible.h"

#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/page_view.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/days_of_month_page.h"
#include "scheduling/views/view_transform.h"

#include <QCoreApplication>
#include <QLocale>

PageViewAccessible::PageViewAccessible(Scheduling::Calendar::PageView* view)
    : VirtualItemsAccessible(view, QAccessible::Table)
{
}

// A null result tells Qt that this factory does not serve the object.
QAccessibleInterface* PageViewAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("Scheduling::Calendar::PageView"))
        return nullptr;
    auto* view = qobject_cast<Scheduling::Calendar::PageView*>(object);
    return view ? new PageViewAccessible(view) : nullptr;
}

// The cast holds because the constructor takes nothing but a PageView.
Scheduling::Calendar::PageView* PageViewAccessible::view() const
{
    return static_cast<Scheduling::Calendar::PageView*>(widget());
}

// Null when the view shows another kind of page, or none; the table then has no cells.
const Scheduling::Calendar::DaysOfMonthPage* PageViewAccessible::days() const
{
    return dynamic_cast<const Scheduling::Calendar::DaysOfMonthPage*>(view()->page());
}

Scheduling::CalendarWidget* PageViewAccessible::calendar() const
{
    for (QWidget* up = view()->parentWidget(); up; up = up->parentWidget())
        if (auto* found = qobject_cast<Scheduling::CalendarWidget*>(up))
            return found;
    return nullptr;
}

QString PageViewAccessible::text(QAccessible::Text kind) const
{
    // days() goes through the widget, so validity must be settled before it is called.
    if (!isValid())
        return {};
    // A name the base class finds wins over the month title.
    const QString own = VirtualItemsAccessible::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty())
        return own;
    const Scheduling::Calendar::DaysOfMonthPage* month = days();
    if (!month)
        return QCoreApplication::translate("PageViewAccessible", "Months");
    const QDate first = Pellin::toDate(month->days().month(), month->days().year());
    return QLocale().toString(first, QStringLiteral("MMMM yyyy"));
}

int PageViewAccessible::itemCount() const
{
    const Scheduling::Calendar::DaysOfMonthPage* month = days();
    return month ? 7 * month->days().rowCount() : 0;
}

QDate PageViewAccessible::dateOf(int item) const
{
    const Scheduling::Calendar::DaysOfMonthPage* month = days();
    if (!month || item < 0 || item >= itemCount())
        return {};
    // Item 17 is column 3 (17 % 7) of row 2 (17 / 7), both counted from 0.
    return month->days().dateAt(QPoint(item % 7, item / 7));
}

QString PageViewAccessible::itemText(int item, QAccessible::Text kind) const
{
    const QDate day = dateOf(item);
    if (!day.isValid())
        return {};
    if (kind == QAccessible::Name)
        return QLocale().toString(day, QLocale::LongFormat);
    if (kind == QAccessible::Description && days() && day.month() != Pellin::toQDateMonth(days()->days().month()))
        return QCoreApplication::translate("PageViewAccessible", "Another month");
    return {};
}

QAccessible::State PageViewAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QDate day = dateOf(item);
    state.selectable = day.isValid();
    const Scheduling::CalendarWidget* owner = calendar();
    state.selected = owner && day.isValid() && owner->selectedDate() == day;
    state.focusable = true;
    // Cells hold no keyboard focus of their own: the selected one stands for the focused view.
    state.focused = state.selected && view()->hasFocus();
    return state;
}

QRect PageViewAccessible::itemRect(int item) const
{
    const Scheduling::Calendar::DaysOfMonthPage* month = days();
    if (!month || item < 0 || item >= itemCount())
        return {};
    const Scheduling::ViewTransform& cells = month->viewTransform();
    // Maps a one-by-one cell and rounds outwards: with a plain scale of 30.5 by 20, item 17 spans
    // x 91.5 to 122 and becomes 91 to 122, before the origin is added.
    return cells.transform().mapRect(QRectF(item % 7, item / 7, 1, 1)).toAlignedRect().translated(cells.origin());
}

bool PageViewAccessible::canPressItem(int item) const
{
    return dateOf(item).isValid() && calendar();
}

void PageViewAccessible::pressItem(int item)
{
    const QDate day = dateOf(item);
    // Goes through the calendar's selection, without passing a mouse press to the page.
    if (Scheduling::CalendarWidget* owner = calendar(); owner && day.isValid())
        owner->setSelectedDate(day);
}
