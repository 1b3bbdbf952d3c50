/*
 * Answers for a month calendar by looking up Qt's own widgets inside it at each question and
 * keeping none of them. childCount(), child() and indexOfChild() share one numbering, in which the
 * bar comes first where it is visible and the days come last.
 */
#include "pellin_widgets/accessibility/calendar_accessible.h"

#include <QAbstractItemView>
#include <QCalendarWidget>

namespace {

constexpr const char* navigationBarName = "qt_calendar_navigationbar";
constexpr const char* daysName = "qt_calendar_calendarview";

} // namespace

CalendarAccessible::CalendarAccessible(QCalendarWidget* calendar)
    : ScreenPlacedWidgetAccessible(calendar, QAccessible::Table)
{
}

QCalendarWidget* CalendarAccessible::calendar() const
{
    return static_cast<QCalendarWidget*>(widget());
}

QWidget* CalendarAccessible::part(const char* name) const
{
    // Only direct children are searched; a name not found gives null, and child() then answers
    // null too.
    for (QObject* child : calendar()->children())
        if (child->isWidgetType() && child->objectName() == QLatin1String(name))
            return static_cast<QWidget*>(child);
    return nullptr;
}

int CalendarAccessible::childCount() const
{
    if (!isValid())
        return 0;
    return calendar()->isNavigationBarVisible() ? 2 : 1;
}

QAccessibleInterface* CalendarAccessible::child(int index) const
{
    if (!isValid())
        return {};
    if (index < 0 || index >= childCount())
        return nullptr;
    // With the bar visible 0 is the bar and 1 the days; with it hidden childCount() is 1, so 0
    // means the days.
    return QAccessible::queryAccessibleInterface(childCount() > 1 && index == 0 ? part(navigationBarName)
                                                                                : part(daysName));
}

int CalendarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!isValid())
        return -1;
    // As Qt's own: the table of days is the last child, anything else the
    // first.
    if (!child || !child->object())
        return -1;
    return qobject_cast<QAbstractItemView*>(child->object()) ? childCount() - 1 : 0;
}
