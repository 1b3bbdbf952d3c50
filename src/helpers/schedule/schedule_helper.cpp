#include "helpers/schedule/schedule_helper.h"

#include "archive/access.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/schedule/calendar_page.h"

#include <memory>

namespace {

bool scheduleIsFull()
{
    try {
        return Archive::getArrayObjectCount(52, 0) >= std::uint32_t(CalendarPage::EventCapacity);
    } catch (const Archive::archive_exception&) {
        return true;
    }
}

} // namespace

ScheduleHelper::ScheduleHelper(const ScheduleHelperServices& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
{
    setObjectName(QStringLiteral("scheduleHelper"));
    undoManager()->text = tr("Configure schedule");
    setContentFraction(1.0);
    m_calendar = new CalendarPage(*this, services);
    addPage(CalendarPageId, m_calendar);
    connect(m_calendar, &CalendarPage::addNewEvent, this, &ScheduleHelper::addNewEvent);
    connect(m_calendar, &CalendarPage::editEvent, this, &ScheduleHelper::editEvent);
    connect(m_calendar, &CalendarPage::editEventProperty, this, &ScheduleHelper::editEventProperty);
    connect(m_calendar, &CalendarPage::editEventInstance, this, &ScheduleHelper::editEventInstance);
    connect(m_calendar, &CalendarPage::deleteRecurringEventShortcutActivated, this,
            &ScheduleHelper::deleteRecurringEvent);
    goToPage(CalendarPageId);
    retranslate();
}

ScheduleHelper::~ScheduleHelper() = default;

void ScheduleHelper::retranslate()
{
    HelperWidget::retranslate();
    setWindowTitle(tr("Configure Schedule"));
    setTitle(tr("Configure Schedule"));
}

QSize ScheduleHelper::contentSizeHint() const
{
    // The week's seven columns and the filter beside them want room.
    return QSize(1200, 760);
}

void ScheduleHelper::take(const Request& request)
{
    m_request = request;
    emit requestTaken();
}

void ScheduleHelper::addNewEvent(const QDateTime& start, qint64 seconds)
{
    if (scheduleIsFull())
        return;
    Request request;
    request.kind = Request::AddEvent;
    request.start = start.isValid() ? start : QDateTime(m_calendar->currentDate().startOfDay(Qt::UTC));
    request.seconds = seconds;
    take(request);
}

void ScheduleHelper::editEvent(std::uint32_t eventId)
{
    Request request;
    request.kind = Request::EditEvent;
    request.eventId = eventId;
    take(request);
    m_calendar->revealEvent(eventId);
}

void ScheduleHelper::editEventProperty(std::uint32_t eventId, Scheduling::EventSummaryProperty focus)
{
    Request request;
    request.kind = Request::EditProperty;
    request.eventId = eventId;
    request.focus = focus;
    take(request);
    m_calendar->revealEvent(eventId);
}

void ScheduleHelper::editEventInstance(std::uint32_t eventId, const QDate& startDate)
{
    if (scheduleIsFull())
        return;
    Request request;
    request.kind = Request::EditInstance;
    request.eventId = eventId;
    request.date = startDate;
    take(request);
    m_calendar->revealEvent(eventId);
}

void ScheduleHelper::deleteRecurringEvent(std::uint32_t eventId, const QDate& startDate)
{
    Request request;
    request.kind = Request::DeleteRecurring;
    request.eventId = eventId;
    request.date = startDate;
    take(request);
}
