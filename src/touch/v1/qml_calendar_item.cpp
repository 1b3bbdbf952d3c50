/*
 * Gives a theme a calendar by forwarding to a CalendarItem it owns and passing that item's change
 * signals on as its own. Selected dates are converted to and from UTC date-times on the way, while
 * the day cells reach the theme through a proxy model attached in the constructor.
 */
#include "touch/v1/qml_calendar_item.h"

#include "touch/calendar_days_model.h"
#include "touch/calendar_item.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

QmlCalendarItem::QmlCalendarItem(QObject* parent)
    : QObject(parent)
    , m_calendar(std::make_unique<CalendarItem>())
{
    m_daysModel.setSourceModel(&m_calendar->daysModel());
    // The cells' model is a member, never the garbage collector's to delete.
    setProgramOwnership(&m_daysModel);
    connect(m_calendar.get(), &CalendarItem::titleTextChanged, this, [this] { emit titleTextChanged(); });
    connect(m_calendar.get(), &CalendarItem::layoutChanged, this, &QmlCalendarItem::layoutChanged);
    connect(m_calendar.get(), &CalendarItem::selectedDateChanged, this, &QmlCalendarItem::selectedDateChanged);
}

QmlCalendarItem::~QmlCalendarItem()
{
    // Detaches the proxy while the calendar's own model still exists, before the members are
    // destroyed.
    m_daysModel.setSourceModel(nullptr);
}

QString QmlCalendarItem::title() const
{
    return m_calendar->title();
}

int QmlCalendarItem::rows() const
{
    return m_calendar->rows();
}

int QmlCalendarItem::maxRows() const
{
    return CalendarItem::maxRows();
}

int QmlCalendarItem::columns() const
{
    return CalendarItem::columns();
}

QObject* QmlCalendarItem::daysModel()
{
    // The same member address for the object's whole life, which is why the property can be
    // constant.
    return &m_daysModel;
}

QDateTime QmlCalendarItem::selectedDate() const
{
    return toUtcDateTime(m_calendar->selectedDate());
}

void QmlCalendarItem::setSelectedDate(const QDateTime& dateTime)
{
    // Converts back what selectedDate() hands out, before the validity test, so an unusable value
    // leaves the selection alone.
    const QDate date = toUtcDate(dateTime);
    if (date.isValid())
        m_calendar->setSelectedDate(date);
}

QStringList QmlCalendarItem::dayNames() const
{
    return m_calendar->dayNames();
}

void QmlCalendarItem::showNextMonth()
{
    m_calendar->showNextMonth();
}

void QmlCalendarItem::showPreviousMonth()
{
    m_calendar->showPreviousMonth();
}

} // namespace Touch::V1
