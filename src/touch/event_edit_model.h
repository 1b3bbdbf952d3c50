/*
 * Keeps a working copy of one event in m_extent, m_rule and m_end, next to the m_details handed to
 * startEdit(). m_state gates the edit: startAddNewEvent() or startEdit() opens it, the property
 * setters work on the copy, and reset() closes it. Parts that were touched are recorded through
 * mark() and read back as a bit mask by changeMask(). The m_cached members live beside the working
 * copy, so a value can outlast a switch to another kind. Views learn of changes through the signal
 * object inherited from the base class.
 */
#pragma once

// The event a touch panel's schedule page is adding or editing: its extent,
// recurrence rule and recurrence end, and the change mask of the parts the
// user touched (the bits of Scheduling::EventProperty). Switching between
// kinds (clock or sun start, end types, recurrence patterns) restores the
// last value of the kind switched to from a cache, so switching back and
// forth loses nothing. Setters act only while adding or editing.

#include "scheduling/event/astro_time.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/event_property_changes.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "touch/event_property_model_interface.h"

#include <memory>
#include <set>

namespace Touch {

// A forward declaration is enough because the class is held only through shared_ptr here; code
// that dereferences details() needs the full definition.
class EventDetails;

// The base holds a QObject by value, which cannot be copied, so a model cannot be copied either;
// share it by reference or pointer.
class EventEditModel : public EventPropertyModelInterface
{
public:
    // Unscoped with int as its base, so values convert to the int that state() returns and m_state
    // stores without a cast.
    enum State : int {
        NotEditing = 0,
        AddingNewEvent = 1,
        EditingEvent = 2,
    };

    EventEditModel();
    ~EventEditModel() override;

    int state() const { return m_state; }
    // Converted to int, the type in which EventInstanceChange and EventSeriesChange carry their
    // change mask.
    int changeMask() const { return static_cast<int>(m_changes.mask()); }
    // Refers to the model's own member, so a held reference shows later edits; copy the rule to
    // keep a snapshot.
    const Scheduling::RecurrenceRule& recurrenceRule() const { return m_rule; }
    const Scheduling::RecurrenceEnd& recurrenceEnd() const { return m_end; }
    // Copy the returned pointer to keep the details alive on their own; the reference itself
    // follows whatever m_details holds next.
    const std::shared_ptr<EventDetails>& details() const { return m_details; }

    // A model adding or editing is reset first; the new event starts today.
    void startAddNewEvent();
    // Taken by value, so the model can hold its own share of the details and the caller may drop
    // its pointer afterwards.
    void startEdit(std::shared_ptr<EventDetails> details);
    // Back to no edit with default values; the caches stay.
    void reset();
    bool isAddingNewEvent() const { return m_state == AddingNewEvent; }
    bool isEditingSeries() const;
    bool isEditingInstance() const;
    bool hasValidDetails() const;

    // A live view of the working copy, not a snapshot: a reference taken before a setter call
    // shows the extent after it.
    const Scheduling::Extent& extent() const override { return m_extent; }
    void setStartDate(const QDate& date) override;
    QTime startTime() const override;
    void setStartTime(const QTime& time) override;
    Scheduling::TimeType startTimeType() const override;
    void setStartTimeType(Scheduling::TimeType type) override;
    QString startTimeTypeString() const override;
    Scheduling::AstroType startAstroType() const override;
    void setStartAstroType(Scheduling::AstroType type) override;
    QString startAstroString() const override;
    std::chrono::minutes startAstroOffset() const override;
    void setStartAstroOffset(std::chrono::minutes offset) override;
    Scheduling::EventEndType eventEndType() const override;
    void setEventEndType(Scheduling::EventEndType type) override;
    QString eventEndTypeString() const override;
    QDate endDate() const override;
    void setEndDate(const QDate& date) override;
    QTime endTime() const override;
    void setEndTime(const QTime& time) override;
    Scheduling::AstroType endAstroType() const override;
    void setEndAstroType(Scheduling::AstroType type) override;
    QString endAstroString() const override;
    std::chrono::minutes endAstroOffset() const override;
    void setEndAstroOffset(std::chrono::minutes offset) override;
    std::chrono::minutes endDuration() const override;
    void setEndDuration(std::chrono::minutes duration) override;
    Scheduling::RecurrenceType recurrenceType() const override;
    void setRecurrenceType(Scheduling::RecurrenceType type) override;
    QString recurrenceTypeString() const override;
    int recurrenceDailyFrequency() const override;
    void setRecurrenceDailyFrequency(int frequency) override;
    int recurrenceDayOfMonth() const override;
    void setRecurrenceDayOfMonth(int day) override;
    Scheduling::DayFlags recurrenceWeeklyDays() const override;
    void setRecurrenceWeeklyDays(Scheduling::DayFlags days) override;
    QString weeklyDaysString() const override;
    Scheduling::DayFlags recurrenceMonthlyOnWeekDays() const override;
    void setRecurrenceMonthlyOnWeekDays(Scheduling::DayFlags days) override;
    QString monthlyWeeklyDaysString() const override;
    Scheduling::WeekFlags recurrenceMonthlyOnWeeks() const override;
    void setRecurrenceMonthlyOnWeeks(Scheduling::WeekFlags weeks) override;
    QString monthlyWeeksString() const override;
    Scheduling::RecurrenceEndType recurrenceEndType() const override;
    void setRecurrenceEndType(Scheduling::RecurrenceEndType type) override;
    QString recurrenceEndTypeString() const override;
    QDate recurrenceEndDate() const override;
    void setRecurrenceEndDate(const QDate& date) override;
    int recurrenceEndCount() const override;
    void setRecurrenceEndCount(int count) override;

private:
    // True for both AddingNewEvent (1) and EditingEvent (2), whereas isAddingNewEvent() is true
    // for the first alone.
    bool editing() const { return m_state != NotEditing; }
    void mark(Scheduling::EventProperty property) { m_changes.mark(property); }
    // The signal object is private to the base class, so the emit helpers reach it through
    // propertySignals().
    void emitStartAstro();
    void emitEndAstro();
    void emitMonthly();
    void emitAll();

    int m_state = NotEditing;
    Scheduling::Extent m_extent;
    Scheduling::RecurrenceRule m_rule;
    Scheduling::RecurrenceEnd m_end;
    // Ordered and free of duplicates: inserting a range equivalent to one already held leaves the
    // set unchanged.
    std::set<Scheduling::DateRange> m_dateRanges;
    std::shared_ptr<EventDetails> m_details;
    Scheduling::EventPropertyChanges m_changes;

    QTime m_cachedStartTime;
    Scheduling::AstroTime m_cachedStartAstro;
    QDate m_cachedEndDate;
    QTime m_cachedEndTime;
    Scheduling::AstroTime m_cachedEndAstro;
    // A bare count of minutes, while endDuration() deals in std::chrono::minutes: the initial 60
    // stands for one hour and has to be wrapped explicitly on the way out.
    std::int64_t m_cachedDurationMinutes = 60;
    int m_cachedDailyFrequency = 1;
    Scheduling::DayFlags m_cachedWeeklyDays;
    int m_cachedEndCount = 2;
    // Kept apart from m_cachedEndDate so that the end of the repetition and the end of the event
    // itself do not overwrite each other.
    QDate m_cachedEndDateOfRecurrence;
    Scheduling::DayFlags m_cachedMonthlyDays;
    Scheduling::WeekFlags m_cachedMonthlyWeeks;
};

} // namespace Touch
