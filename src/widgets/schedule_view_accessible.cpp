/*
 * Presents a schedule view as a table whose item n is the n-th day after the date mapper's first
 * date, counted from 0. Item numbers become dates in dateOf(), and text, state and rectangle start
 * from that date; focusItem() goes the other way. The class keeps no data of its own, so a new
 * range or changed events need no update here.
 */
#include "widgets/schedule_view_accessible.h"

#include "pellin_widgets/accessibility/reader_focus.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_transform.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <vector>

namespace {

// The occurrence's span meets the day (a span of no length: starts on it).
bool fallsOn(const Scheduling::EventInstance& occurrence, const QDate& day)
{
    // The day is bounded in UTC and so has 24 hours whatever the local clock does.
    const QDateTime dayStart(day, QTime(0, 0), QTimeZone::utc());
    const QDateTime dayEnd = dayStart.addDays(1);
    const QDateTime end = occurrence.start.addSecs(occurrence.durationSeconds);
    // A span of no length needs its own test: at exactly 00:00 it would fail "end > dayStart" on
    // its own day and "start < dayEnd" on the day before, and so fall on no day.
    if (occurrence.durationSeconds <= 0)
        return occurrence.start >= dayStart && occurrence.start < dayEnd;
    // Both bounds are strict. An event from 22:00 lasting four hours falls on two days; one that
    // ends at 00:00 does not fall on the day that begins then.
    return occurrence.start < dayEnd && end > dayStart;
}

} // namespace

ScheduleViewAccessible::ScheduleViewAccessible(Scheduling::AbstractView* view)
    : VirtualItemsAccessible(view, QAccessible::Table)
{
}

QAccessibleInterface* ScheduleViewAccessible::create(const QString& className, QObject* object)
{
    // Qt asks factories by class name. Null tells it that this one has no interface for the
    // object, so that it can look further.
    if (className != QLatin1String("VeskoScheduleColumnView") && className != QLatin1String("VeskoScheduleGridView"))
        return nullptr;
    auto* view = qobject_cast<Scheduling::AbstractView*>(object);
    return view ? new ScheduleViewAccessible(view) : nullptr;
}

QString ScheduleViewAccessible::text(QAccessible::Text kind) const
{
    const QString own = VirtualItemsAccessible::text(kind);
    if (kind == QAccessible::Name && own.isEmpty())
        return QCoreApplication::translate("ScheduleViewAccessible", "Calendar");
    return own;
}

Scheduling::AbstractView* ScheduleViewAccessible::view() const
{
    // The constructor accepts nothing but an AbstractView, so the downcast needs no check.
    return static_cast<Scheduling::AbstractView*>(widget());
}

bool ScheduleViewAccessible::daysInColumns() const
{
    return qobject_cast<const VeskoScheduleColumnView*>(view()) != nullptr;
}

int ScheduleViewAccessible::itemCount() const
{
    return std::max(0, view()->dateMapper().dayCount());
}

int ScheduleViewAccessible::tableColumns() const
{
    // At least one column, even with no days. A column view of 14 days has 14 columns; a grid of
    // 35 days has 7, and one of 3 days has 3.
    const int days = std::max(1, itemCount());
    return daysInColumns() ? days : std::min(7, days);
}

QDate ScheduleViewAccessible::dateOf(int item) const
{
    // An item out of range gives a null date, which the callers test with isValid().
    return item < 0 || item >= itemCount() ? QDate() : view()->dateMapper().firstDate().addDays(item);
}

QString ScheduleViewAccessible::itemText(int item, QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return {};
    const QDate day = dateOf(item);
    if (!day.isValid())
        return {};
    // One occurrence can stand behind several view items. Comparing the instance pointers lets it
    // be read out once for the day.
    std::vector<const Scheduling::EventInstance*> onDay;
    for (const auto& shown : view()->items())
        if (shown->instance && fallsOn(*shown->instance, day)
            && std::find(onDay.begin(), onDay.end(), shown->instance) == onDay.end())
            onDay.push_back(shown->instance);
    std::sort(onDay.begin(), onDay.end(), [](const auto* a, const auto* b) { return *a < *b; });
    const QString date = QLocale().toString(day, QLocale::LongFormat);
    if (onDay.empty())
        return QCoreApplication::translate("ScheduleViewAccessible", "%1: no events").arg(date);
    // With another kind of renderer the cast gives null, and each event is read as "Event" without
    // times.
    const auto* cards = dynamic_cast<const VeskoScheduleRenderer*>(&view()->renderer());
    QStringList events;
    for (const Scheduling::EventInstance* occurrence : onDay) {
        QString title = cards ? cards->titleOf(occurrence->eventId) : QString();
        if (title.isEmpty())
            title = QCoreApplication::translate("ScheduleViewAccessible", "Event");
        const QString times = cards ? cards->timeText(*occurrence, Scheduling::Views::WholeSegment) : QString();
        events.append(times.isEmpty() ? title : title + QLatin1Char(' ') + times);
    }
    // Both arguments go into one arg() call, so a "%1" inside an event's title is not taken for a
    // place to fill.
    return QCoreApplication::translate("ScheduleViewAccessible", "%1: %2").arg(date, events.join(QStringLiteral("; ")));
}

QAccessible::State ScheduleViewAccessible::itemState(int item) const
{
    QAccessible::State state;
    const QDate day = dateOf(item);
    state.selectable = true;
    for (const auto& shown : view()->items())
        if (shown->selected && shown->instance && fallsOn(*shown->instance, day))
            state.selected = true;
    state.focusable = true;
    // Two null dates compare equal, so without the validity test an item out of range would read
    // focused when the view has no current date.
    state.focused = ReaderFocus::hasFocus(*view()) && day.isValid() && view()->currentDate() == day;
    // itemRect() answers in the widget's coordinates; the viewport's offset is taken off again to
    // compare with the viewport's own rectangle. The empty rectangle of an invalid item meets
    // nothing and counts as off screen.
    state.offscreen = !view()->viewport()->rect().intersects(itemRect(item).translated(-view()->viewport()->pos()));
    return state;
}

QRect ScheduleViewAccessible::itemRect(int item) const
{
    const QDate day = dateOf(item);
    if (!day.isValid())
        return {};
    const Scheduling::AbstractView& shown = *view();
    // The rectangle is built in the view's cell units and then mapped to pixels. In a column view
    // a day is one unit wide and the full logical height; in the grid it is a single cell.
    const QPoint cell = shown.toCell(QDateTime(day, QTime(0, 0), QTimeZone::utc()), false);
    const QRectF cells =
        daysInColumns() ? QRectF(cell.x(), 0, 1, shown.logicalSize().height()) : QRectF(cell.x(), cell.y(), 1, 1);
    const QRect pixels = shown.viewTransform().transform().mapRect(cells).toAlignedRect();
    return pixels.translated(shown.viewport()->pos());
}

int ScheduleViewAccessible::focusItem() const
{
    const QDate current = view()->currentDate();
    const QDate first = view()->dateMapper().firstDate();
    if (!current.isValid() || !first.isValid())
        return -1;
    // Kept in 64 bits until the range is checked. With 1 June first, 3 June gives item 2, while 31
    // May gives -1 and so no focus.
    const qint64 item = first.daysTo(current);
    return item >= 0 && item < itemCount() ? int(item) : -1;
}
