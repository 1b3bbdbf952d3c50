#pragma once

// The schedule helper: the project's scheduled events on the calendar page,
// where they are added (Add, a double click, a drawn range), edited as a
// series or one occurrence, and deleted. Adding creates the event at once,
// then asks what it schedules and when it happens; editing opens the event's
// summary, from which each part's editor is reached. Everything changed
// while the helper is open becomes one undo step, "Configure schedule", on
// Finish; Cancel takes it all back, the created events included. Cancel on
// the time page takes back what that visit changed, Cancel on the summary
// what the whole edit changed, each after "Discard all changes made?" when
// there is something to take back.

#include "archive/transponders.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/schedule_helper_services.h"
#include "scheduling/views/event_summary_model.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>

class CalendarPage;
class DeleteRecurringEventPage;
class EditEventTimePage;
class EventSummaryPage;
class SelectEventObjectPage;

class ScheduleHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        CalendarPageId = 0,
        SummaryPageId = 1,
        SelectObjectPageId = 2,
        EventTimePageId = 3,
        DeletePageId = 4,
    };
    enum class Mode { Browsing = 0, Adding = 1, Editing = 2 };
    // An add or an occurrence edit is refused from this many events on.
    static constexpr std::uint32_t FullSchedule = 1000;

    explicit ScheduleHelper(const ScheduleHelperServices& services, QWidget* parent = nullptr);
    ~ScheduleHelper() override;

    void retranslate() override;
    QSize contentSizeHint() const override;
    // Refused without an open project.
    bool start() override;
    void defaultNext(HelperPageId page) override;

    Mode mode() const { return m_mode; }
    std::uint32_t currentEventId() const { return m_currentEventId; }

    CalendarPage* calendarPage() const { return m_calendar; }
    EventSummaryPage* summaryPage() const { return m_summary; }
    SelectEventObjectPage* selectObjectPage() const { return m_select; }
    EditEventTimePage* eventTimePage() const { return m_time; }
    DeleteRecurringEventPage* deletePage() const { return m_delete; }

public slots:
    void onAddNewEvent(const QDateTime& start, qint64 seconds);
    void editEvent(std::uint32_t eventId, std::optional<Scheduling::EventSummaryProperty> focus = std::nullopt);
    void onEditEventInstance(std::uint32_t eventId, const QDate& startDate);
    void onDeleteRecurringEvent(std::uint32_t eventId, const QDate& startDate);
    void onDeleteOptionChosen(const QVariant& value);
    void onSummaryRowActivated(const QVariant& value);

private:
    void buildPages(const ScheduleHelperServices& services);
    // The new event's id, or -1 after a failure (reported).
    std::int64_t createEvent(const QDateTime& start, qint64 seconds);
    void setCurrentEvent(std::uint32_t eventId, const QDate& date);
    void setModeMasks();
    void updateFinishButtonText();
    void openPropertyEditor(Scheduling::EventSummaryProperty focus);
    void commitEventObject();
    void backToCalendar();
    // Cancel while adding: what the add did goes, the created event included.
    void discardAddedEvent();
    // Undoes the helper's commands back to the mark and drops them, so that
    // neither redo nor Finish brings them back.
    void dropEditsSince(int mark);
    // True when nothing came after the mark or the user chose Discard.
    bool mayDropEditsSince(int mark);
    // Where the helper's stack stands now; the next command never merges
    // with one before it, so that what comes after can be dropped alone.
    int markStack();
    bool finishCheck(HelperPageId page);
    bool cancelCheck(HelperPageId page);
    void onScheduleChanged(const Archive::ArrayChangeSignal& change);
    template <typename Command>
    void push(std::unique_ptr<Command> command);

    ScheduleHelperServices m_services;
    Mode m_mode = Mode::Browsing;
    std::uint32_t m_currentEventId = 0xFFFFFFFFu;
    // The helper stack's index when the current add or edit began.
    int m_sessionMark = 0;
    // The helper stack's index when the time page was last entered.
    int m_timePageMark = 0;
    CalendarPage* m_calendar = nullptr;
    EventSummaryPage* m_summary = nullptr;
    SelectEventObjectPage* m_select = nullptr;
    EditEventTimePage* m_time = nullptr;
    DeleteRecurringEventPage* m_delete = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
};
