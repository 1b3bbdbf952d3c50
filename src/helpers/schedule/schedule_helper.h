#pragma once

// The schedule helper: the project's scheduled events on the calendar page,
// where dragging and deleting occurrences changes them. Everything changed
// while it is open becomes one undo step, "Configure schedule", on Finish;
// Cancel takes it all back. The calendar's requests to add or edit events
// are taken here; until the event pages exist the helper answers them by
// showing the event on the calendar and remembering the request.

#include "helpers/helper_widget.h"
#include "helpers/schedule/schedule_helper_services.h"
#include "scheduling/views/event_summary_model.h"

#include <QDateTime>

#include <cstdint>

class CalendarPage;

class ScheduleHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { CalendarPageId = 0 };

    // What the calendar asked for last.
    struct Request
    {
        enum Kind { None, AddEvent, EditEvent, EditProperty, EditInstance, DeleteRecurring };
        Kind kind = None;
        std::uint32_t eventId = 0xFFFFFFFFu;
        QDate date;
        QDateTime start;
        qint64 seconds = 0;
        Scheduling::EventSummaryProperty focus = Scheduling::EventSummaryProperty::Task;
    };

    explicit ScheduleHelper(const ScheduleHelperServices& services, QWidget* parent = nullptr);
    ~ScheduleHelper() override;

    void retranslate() override;
    QSize contentSizeHint() const override;

    CalendarPage* calendarPage() const { return m_calendar; }
    const Request& lastRequest() const { return m_request; }

public slots:
    void addNewEvent(const QDateTime& start, qint64 seconds);
    void editEvent(std::uint32_t eventId);
    void editEventProperty(std::uint32_t eventId, Scheduling::EventSummaryProperty focus);
    void editEventInstance(std::uint32_t eventId, const QDate& startDate);
    void deleteRecurringEvent(std::uint32_t eventId, const QDate& startDate);

signals:
    // Each request the calendar made, once taken.
    void requestTaken();

private:
    void take(const Request& request);

    CalendarPage* m_calendar = nullptr;
    Request m_request;
};
