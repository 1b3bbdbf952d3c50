/*
 * Defines the contract between an edit page and the model behind it: properties are read and
 * written through virtual calls, and changes are announced by a separate QObject that the base
 * class owns. A page connects to propertySignals() and calls setters; the implementation emits
 * through the same object. Each setter has a matching signal there, while the display strings have
 * none. Enums and flags travel as int in the signals and offsets and durations as qint64 minutes,
 * so both sides convert at that boundary.
 */
#pragma once

// The event a touch theme creates or edits, property by property: what the
// theme's edit page reads and writes, with the change signals of signals().

#include "scheduling/event/extent.h"
#include "scheduling/event/scheduling_enums.h"
#include "touch/event_property_model_signals.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <chrono>

namespace Touch {

// Not a QObject itself: the signals sit in a member, so implementations need no Q_OBJECT macro and
// connections name the member as sender.
class EventPropertyModelInterface
{
public:
    virtual ~EventPropertyModelInterface() = default;

    // Returned non-const because implementations emit through it. The reference is valid only as
    // long as the model lives.
    EventPropertyModelSignals& propertySignals() { return m_signals; }

    virtual const Scheduling::Extent& extent() const = 0;
    // There is no matching startDate() getter; the new date arrives with startDateChanged.
    virtual void setStartDate(const QDate& date) = 0;
    virtual QTime startTime() const = 0;
    virtual void setStartTime(const QTime& time) = 0;
    virtual Scheduling::TimeType startTimeType() const = 0;
    virtual void setStartTimeType(Scheduling::TimeType type) = 0;
    // No signal carries this text, so a view showing it has to read it again when
    // startTimeTypeChanged arrives; the other string getters work the same way.
    virtual QString startTimeTypeString() const = 0;
    virtual Scheduling::AstroType startAstroType() const = 0;
    virtual void setStartAstroType(Scheduling::AstroType type) = 0;
    virtual QString startAstroString() const = 0;
    virtual std::chrono::minutes startAstroOffset() const = 0;
    // Whole minutes: a std::chrono::hours value converts implicitly, one in seconds needs an
    // explicit cast. The signal takes the bare count, so an offset of 90 minutes is emitted as 90.
    virtual void setStartAstroOffset(std::chrono::minutes offset) = 0;
    virtual Scheduling::EventEndType eventEndType() const = 0;
    virtual void setEventEndType(Scheduling::EventEndType type) = 0;
    virtual QString eventEndTypeString() const = 0;
    virtual QDate endDate() const = 0;
    virtual void setEndDate(const QDate& date) = 0;
    virtual QTime endTime() const = 0;
    virtual void setEndTime(const QTime& time) = 0;
    virtual Scheduling::AstroType endAstroType() const = 0;
    virtual void setEndAstroType(Scheduling::AstroType type) = 0;
    virtual QString endAstroString() const = 0;
    virtual std::chrono::minutes endAstroOffset() const = 0;
    virtual void setEndAstroOffset(std::chrono::minutes offset) = 0;
    virtual std::chrono::minutes endDuration() const = 0;
    virtual void setEndDuration(std::chrono::minutes duration) = 0;
    virtual Scheduling::RecurrenceType recurrenceType() const = 0;
    virtual void setRecurrenceType(Scheduling::RecurrenceType type) = 0;
    virtual QString recurrenceTypeString() const = 0;
    virtual int recurrenceDailyFrequency() const = 0;
    virtual void setRecurrenceDailyFrequency(int frequency) = 0;
    virtual int recurrenceDayOfMonth() const = 0;
    virtual void setRecurrenceDayOfMonth(int day) = 0;
    virtual Scheduling::DayFlags recurrenceWeeklyDays() const = 0;
    virtual void setRecurrenceWeeklyDays(Scheduling::DayFlags days) = 0;
    virtual QString weeklyDaysString() const = 0;
    virtual Scheduling::DayFlags recurrenceMonthlyOnWeekDays() const = 0;
    virtual void setRecurrenceMonthlyOnWeekDays(Scheduling::DayFlags days) = 0;
    virtual QString monthlyWeeklyDaysString() const = 0;
    virtual Scheduling::WeekFlags recurrenceMonthlyOnWeeks() const = 0;
    virtual void setRecurrenceMonthlyOnWeeks(Scheduling::WeekFlags weeks) = 0;
    virtual QString monthlyWeeksString() const = 0;
    virtual Scheduling::RecurrenceEndType recurrenceEndType() const = 0;
    virtual void setRecurrenceEndType(Scheduling::RecurrenceEndType type) = 0;
    virtual QString recurrenceEndTypeString() const = 0;
    virtual QDate recurrenceEndDate() const = 0;
    virtual void setRecurrenceEndDate(const QDate& date) = 0;
    virtual int recurrenceEndCount() const = 0;
    virtual void setRecurrenceEndCount(int count) = 0;

private:
    // Being in the base, it is built before an implementation's members and destroyed after them;
    // its destruction drops the remaining connections.
    EventPropertyModelSignals m_signals;
};

} // namespace Touch
