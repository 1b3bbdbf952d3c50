/*
 * Holds a working copy of one event's extent, recurrence rule and recurrence end while it is
 * edited, and reports changes through the property signals. startEdit() fills the copy, then
 * derives the cached values from it, then announces everything. A setter typically returns early
 * when nothing is being edited or the value is unchanged; otherwise it updates the cache and the
 * copy, marks the property and emits. The caches hold the last value for each kind of start, end
 * and recurrence, so switching a type away and back brings the earlier choice back.
 */
#include "touch/event_edit_model.h"

#include "scheduling/event/scheduling_names.h"
#include "touch/event_details.h"

#include <QObject>

#include <limits>

namespace Touch {

using Scheduling::AstroType;
using Scheduling::EventEndType;
using Scheduling::EventProperty;
using Scheduling::RecurrenceEndType;
using Scheduling::RecurrenceType;
using Scheduling::TimeType;

namespace {

constexpr std::int64_t SecondsPerMinute = 60;

// The text of the lowest flag set, " + more" when another is set too.
template <typename Flags, typename Name>
QString flagListText(Flags flags, Name name)
{
    // Walks the bits from the lowest up and names only the first one set. With bits 0b0110 the
    // text is the name of value 2, followed by the suffix because value 4 is set too. No flags
    // give an empty string.
    const auto bits = static_cast<unsigned>(flags.toInt());
    for (unsigned bit = 0; bit < 16; ++bit) {
        const unsigned value = 1u << bit;
        if ((bits & value) == 0)
            continue;
        QString text = name(Flags::fromInt(value));
        // (value << 1) - 1 covers the found bit and all below it, so the test sees only higher
        // bits. For value 2 the mask is 3, and 0b0110 & ~3 leaves 4.
        if ((bits & ~((value << 1) - 1)) != 0)
            text += QObject::tr(" + more");
        return text;
    }
    return {};
}

std::int64_t toSeconds(std::chrono::minutes minutes)
{
    const auto count = static_cast<std::int64_t>(minutes.count());
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / SecondsPerMinute;
    // Clamping before the multiplication keeps the product within 64 bits, where signed overflow
    // would be undefined. 90 minutes give 5400 seconds; a count beyond the limit gives the largest
    // whole number of minutes that fits, with its sign kept.
    return std::clamp(count, -limit, limit) * SecondsPerMinute;
}

} // namespace

EventEditModel::EventEditModel() = default;

EventEditModel::~EventEditModel() = default;

void EventEditModel::startAddNewEvent()
{
    // Drops the details, the working copy and the recorded changes of the edit in progress, so
    // that none of them carry over into the new event.
    if (editing())
        reset();
    m_state = AddingNewEvent;
    // Written straight to the extent rather than through setStartDate(), so today's date is
    // neither marked as a change nor announced.
    m_extent.setStartDate(QDate::currentDate());
}

void EventEditModel::reset()
{
    // Gives up only this model's share; other owners keep the details. No property signal is sent
    // from here, so views learn of the emptied values by other means.
    m_details.reset();
    m_extent = Scheduling::Extent();
    m_rule = Scheduling::RecurrenceRule();
    m_end = Scheduling::RecurrenceEnd();
    m_dateRanges.clear();
    m_changes.reset();
    m_state = NotEditing;
}

bool EventEditModel::isEditingSeries() const
{
    // A new event is neither a series nor an instance here: both tests need the EditingEvent state
    // and details to ask. They are also both false after startEdit() with null details.
    return m_state == EditingEvent && m_details && !m_details->isInstance();
}

bool EventEditModel::isEditingInstance() const
{
    return m_state == EditingEvent && m_details && m_details->isInstance();
}

bool EventEditModel::hasValidDetails() const
{
    return m_details && m_details->isValid();
}

void EventEditModel::startEdit(std::shared_ptr<EventDetails> details)
{
    m_state = EditingEvent;
    m_details = std::move(details);
    // The extent, rule, end and date ranges are held as members of this model, so edits leave the
    // shared details unchanged. They must be filled before the caches below, which are read from
    // them through the getters.
    m_extent = m_details ? m_details->extent() : Scheduling::Extent();
    const EventSeriesPart& series = m_details ? m_details->series() : EventDetails::emptySeries();
    m_rule = series.rule;
    m_end = series.end;
    m_dateRanges = series.dateRanges;

    // Only the kind of start in use has a value to remember. The other gets a default for the
    // moment the user switches to it: noon for a clock time, sunrise without offset for an
    // astronomical one.
    if (m_extent.getStartType() == TimeType::Astronomical) {
        m_cachedStartAstro = m_extent.getStartAstroTime();
        m_cachedStartTime = QTime(12, 0);
    } else {
        m_cachedStartTime = m_extent.getStartTime();
        m_cachedStartAstro = {AstroType::Sunrise, 0};
    }

    // Defaults for the end kinds the event does not use: its own start date, 13:00, sunset and 60
    // minutes. The switch then overwrites those that the present end type supplies, so an event
    // with an automatic end keeps all four.
    m_cachedEndDate = m_extent.getStartDate();
    m_cachedEndTime = QTime(13, 0);
    m_cachedEndAstro = {AstroType::Sunset, 0};
    m_cachedDurationMinutes = 60;
    switch (m_extent.getEndType()) {
    case EventEndType::Astronomical:
        m_cachedEndDate = m_extent.getEndDate();
        m_cachedEndAstro = m_extent.getEndAstroTime();
        break;
    case EventEndType::DateTime:
        m_cachedEndDate = m_extent.getEndDate();
        m_cachedEndTime = m_extent.getEndTime();
        break;
    case EventEndType::Duration:
        // endDuration() returns whole minutes from the extent, so a stored duration of 5400
        // seconds is cached as 90.
        m_cachedDurationMinutes = endDuration().count();
        break;
    default:
        break;
    }

    // Same pattern for recurrence: every day, Mondays, and the first Monday of the month, unless
    // the rule itself supplies a value. A weekly rule replaces only the weekly days and leaves the
    // daily and monthly defaults in place.
    m_cachedDailyFrequency = 1;
    m_cachedWeeklyDays = Scheduling::DayFlag::Monday;
    m_cachedMonthlyDays = Scheduling::DayFlag::Monday;
    m_cachedMonthlyWeeks = Scheduling::WeekFlag::First;
    switch (m_rule.getType()) {
    case RecurrenceType::MonthlyByDay:
        m_cachedMonthlyDays = recurrenceMonthlyOnWeekDays();
        m_cachedMonthlyWeeks = recurrenceMonthlyOnWeeks();
        break;
    case RecurrenceType::Weekly:
        m_cachedWeeklyDays = recurrenceWeeklyDays();
        break;
    case RecurrenceType::Daily:
        m_cachedDailyFrequency = recurrenceDailyFrequency();
        break;
    default:
        break;
    }

    // A recurrence without an end date or count offers the start date and 2 when the user picks
    // such an end.
    m_cachedEndDateOfRecurrence = m_extent.getStartDate();
    m_cachedEndCount = 2;
    if (m_end.getType() == RecurrenceEndType::Count)
        m_cachedEndCount = recurrenceEndCount();
    else if (m_end.getType() == RecurrenceEndType::Date)
        m_cachedEndDateOfRecurrence = recurrenceEndDate();

    // Comes last, since listeners may read any property back as soon as the first signal arrives.
    emitAll();
}

void EventEditModel::emitAll()
{
    // Sends the current values without comparing them to earlier ones. Properties that do not
    // apply send their neutral value: the duration is 0 for an end of another type, and the weekly
    // days are empty for a rule that is not weekly.
    EventPropertyModelSignals& s = propertySignals();
    emit s.startDateChanged(m_extent.getStartDate());
    emit s.startTimeChanged(startTime());
    emit s.startAstroTypeChanged(static_cast<int>(startAstroType()));
    emit s.startAstroOffsetChanged(startAstroOffset().count());
    emit s.startTimeTypeChanged(static_cast<int>(startTimeType()));
    emit s.eventEndTypeChanged(static_cast<int>(eventEndType()));
    emit s.endDateChanged(endDate());
    emit s.endTimeChanged(endTime());
    emit s.endAstroTypeChanged(static_cast<int>(endAstroType()));
    emit s.endAstroOffsetChanged(endAstroOffset().count());
    emit s.endDurationChanged(endDuration().count());
    emit s.recurrenceTypeChanged(static_cast<int>(recurrenceType()));
    emit s.recurrenceDailyFrequencyChanged(recurrenceDailyFrequency());
    emit s.recurrenceEndTypeChanged(static_cast<int>(recurrenceEndType()));
    emit s.recurrenceEndDateChanged(recurrenceEndDate());
    emit s.recurrenceEndCountChanged(recurrenceEndCount());
    emit s.recurrenceDayOfMonthChanged(recurrenceDayOfMonth());
    emit s.recurrenceWeeklyDaysChanged(recurrenceWeeklyDays().toInt());
    emit s.recurrenceMonthlyOnWeekDaysChanged(recurrenceMonthlyOnWeekDays().toInt());
    emit s.recurrenceMonthlyOnWeeksChanged(recurrenceMonthlyOnWeeks().toInt());
}

void EventEditModel::emitStartAstro()
{
    // Type and offset are stored as one astronomical time, so both are announced whichever of them
    // was set. The values are read back from the extent rather than taken from the caller.
    emit propertySignals().startAstroTypeChanged(static_cast<int>(startAstroType()));
    emit propertySignals().startAstroOffsetChanged(startAstroOffset().count());
}

void EventEditModel::emitEndAstro()
{
    emit propertySignals().endAstroTypeChanged(static_cast<int>(endAstroType()));
    emit propertySignals().endAstroOffsetChanged(endAstroOffset().count());
}

void EventEditModel::emitMonthly()
{
    // Week days and weeks share one field of the rule and are written together, so a change to
    // either announces both.
    emit propertySignals().recurrenceMonthlyOnWeekDaysChanged(recurrenceMonthlyOnWeekDays().toInt());
    emit propertySignals().recurrenceMonthlyOnWeeksChanged(recurrenceMonthlyOnWeeks().toInt());
}

// Start.

void EventEditModel::setStartDate(const QDate& date)
{
    // The comparison also ends loops: an editor that answers startDateChanged by setting the same
    // date again gets no second signal.
    if (!editing() || date == m_extent.getStartDate())
        return;
    m_extent.setStartDate(date);
    mark(EventProperty::StartDate);
    emit propertySignals().startDateChanged(date);
}

QTime EventEditModel::startTime() const
{
    return m_extent.getStartTime();
}

void EventEditModel::setStartTime(const QTime& time)
{
    if (!editing() || time == startTime())
        return;
    // Remembered so that going to an astronomical start and back restores this time.
    m_cachedStartTime = time;
    m_extent.setStartTime(time);
    mark(EventProperty::StartTime);
    emit propertySignals().startTimeChanged(time);
}

TimeType EventEditModel::startTimeType() const
{
    return m_extent.getStartType();
}

void EventEditModel::setStartTimeType(TimeType type)
{
    if (!editing() || type == startTimeType())
        return;
    // Switching writes a whole remembered value into the extent, which then has a usable start of
    // the new kind at once. The value is announced before the type, so an editor shown on the type
    // change already has it.
    if (type == TimeType::Astronomical) {
        m_extent.setStartAstroTime(m_cachedStartAstro);
        mark(EventProperty::StartAstroTime);
        emitStartAstro();
    } else if (type == TimeType::Time) {
        m_extent.setStartTime(m_cachedStartTime);
        mark(EventProperty::StartTime);
        emit propertySignals().startTimeChanged(startTime());
    } else {
        // Any other type leaves the extent as it is and sends nothing.
        return;
    }
    emit propertySignals().startTimeTypeChanged(static_cast<int>(type));
}

QString EventEditModel::startTimeTypeString() const
{
    return Scheduling::timeTypeName(startTimeType());
}

AstroType EventEditModel::startAstroType() const
{
    return m_extent.getStartAstroTime().type;
}

void EventEditModel::setStartAstroType(AstroType type)
{
    if (!editing() || type == startAstroType())
        return;
    m_cachedStartAstro.type = type;
    // The offset comes from the cache, so choosing another astronomical type keeps the offset
    // chosen before.
    m_extent.setStartAstroTime({type, m_cachedStartAstro.offsetSeconds});
    mark(EventProperty::StartAstroTime);
    emitStartAstro();
}

QString EventEditModel::startAstroString() const
{
    return Scheduling::astroTypeName(startAstroType());
}

std::chrono::minutes EventEditModel::startAstroOffset() const
{
    // Integer division drops part minutes towards zero: 150 seconds read as 2 minutes, and -90
    // seconds as -1.
    return std::chrono::minutes(m_extent.getStartAstroTime().offsetSeconds / SecondsPerMinute);
}

void EventEditModel::setStartAstroOffset(std::chrono::minutes offset)
{
    if (!editing() || offset == startAstroOffset())
        return;
    m_cachedStartAstro.offsetSeconds = toSeconds(offset);
    m_extent.setStartAstroTime({m_cachedStartAstro.type, m_cachedStartAstro.offsetSeconds});
    mark(EventProperty::StartAstroTime);
    emitStartAstro();
}

// End.

EventEndType EventEditModel::eventEndType() const
{
    return m_extent.getEndType();
}

void EventEditModel::setEventEndType(EventEndType type)
{
    if (!editing() || type == eventEndType())
        return;
    EventPropertyModelSignals& s = propertySignals();
    // Each case writes the remembered values of the new end type, then marks and announces the
    // type together with its values. Here the type is announced first, unlike in
    // setStartTimeType(). An automatic end has no values, so only the type is sent.
    switch (type) {
    case EventEndType::DateTime:
        m_extent.setEndDate(m_cachedEndDate);
        m_extent.setEndTime(m_cachedEndTime);
        mark(EventProperty::EndType);
        mark(EventProperty::EndDate);
        mark(EventProperty::EndTime);
        emit s.eventEndTypeChanged(static_cast<int>(type));
        emit s.endDateChanged(endDate());
        emit s.endTimeChanged(endTime());
        break;
    case EventEndType::Duration:
        m_extent.setDuration(toSeconds(std::chrono::minutes(m_cachedDurationMinutes)));
        mark(EventProperty::EndType);
        mark(EventProperty::EndDuration);
        emit s.eventEndTypeChanged(static_cast<int>(type));
        emit s.endDurationChanged(endDuration().count());
        break;
    case EventEndType::Astronomical:
        m_extent.setEndDate(m_cachedEndDate);
        m_extent.setEndAstroTime(m_cachedEndAstro);
        mark(EventProperty::EndType);
        mark(EventProperty::EndDate);
        mark(EventProperty::EndAstroTime);
        emit s.eventEndTypeChanged(static_cast<int>(type));
        emit s.endDateChanged(endDate());
        emitEndAstro();
        break;
    case EventEndType::Auto:
        m_extent.setAutoEnd();
        mark(EventProperty::EndType);
        emit s.eventEndTypeChanged(static_cast<int>(type));
        break;
    }
}

QString EventEditModel::eventEndTypeString() const
{
    return Scheduling::eventEndTypeName(eventEndType());
}

QDate EventEditModel::endDate() const
{
    return m_extent.getEndDate();
}

void EventEditModel::setEndDate(const QDate& date)
{
    if (!editing() || date == endDate())
        return;
    m_cachedEndDate = date;
    m_extent.setEndDate(date);
    mark(EventProperty::EndDate);
    emit propertySignals().endDateChanged(date);
}

QTime EventEditModel::endTime() const
{
    return m_extent.getEndTime();
}

void EventEditModel::setEndTime(const QTime& time)
{
    if (!editing() || time == endTime())
        return;
    m_cachedEndTime = time;
    m_extent.setEndTime(time);
    mark(EventProperty::EndTime);
    emit propertySignals().endTimeChanged(time);
}

AstroType EventEditModel::endAstroType() const
{
    return m_extent.getEndAstroTime().type;
}

void EventEditModel::setEndAstroType(AstroType type)
{
    if (!editing() || type == endAstroType())
        return;
    m_cachedEndAstro.type = type;
    m_extent.setEndAstroTime(m_cachedEndAstro);
    mark(EventProperty::EndAstroTime);
    emitEndAstro();
}

QString EventEditModel::endAstroString() const
{
    return Scheduling::astroTypeName(endAstroType());
}

std::chrono::minutes EventEditModel::endAstroOffset() const
{
    return std::chrono::minutes(m_extent.getEndAstroTime().offsetSeconds / SecondsPerMinute);
}

void EventEditModel::setEndAstroOffset(std::chrono::minutes offset)
{
    if (!editing() || offset == endAstroOffset())
        return;
    m_cachedEndAstro.offsetSeconds = toSeconds(offset);
    m_extent.setEndAstroTime(m_cachedEndAstro);
    mark(EventProperty::EndAstroTime);
    emitEndAstro();
}

std::chrono::minutes EventEditModel::endDuration() const
{
    // Another end type has no duration of its own, so 0 stands for none.
    if (m_extent.getEndType() != EventEndType::Duration)
        return std::chrono::minutes(0);
    return std::chrono::minutes(m_extent.getDuration() / SecondsPerMinute);
}

void EventEditModel::setEndDuration(std::chrono::minutes duration)
{
    if (!editing() || duration == endDuration())
        return;
    // Kept in minutes, while the extent takes seconds: 45 is cached and 2700 stored. The signal
    // reads the value back, so it carries what the extent holds.
    m_cachedDurationMinutes = duration.count();
    m_extent.setDuration(toSeconds(duration));
    mark(EventProperty::EndDuration);
    emit propertySignals().endDurationChanged(endDuration().count());
}

// Recurrence.

RecurrenceType EventEditModel::recurrenceType() const
{
    return m_rule.getType();
}

void EventEditModel::setRecurrenceType(RecurrenceType type)
{
    if (!editing() || type == recurrenceType())
        return;
    EventPropertyModelSignals& s = propertySignals();
    // The remembered values go into the rule and are announced before the type is set and
    // announced below, so listeners have the matching days or interval when recurrenceTypeChanged
    // arrives.
    switch (type) {
    case RecurrenceType::MonthlyByDay:
        m_rule.setMonthlyByDay(m_cachedMonthlyDays, m_cachedMonthlyWeeks);
        mark(EventProperty::RecurrenceMonthlyWeekDays);
        emitMonthly();
        break;
    case RecurrenceType::Weekly:
        m_rule.setWeekly(m_cachedWeeklyDays);
        mark(EventProperty::RecurrenceWeeklyDays);
        emit s.recurrenceWeeklyDaysChanged(recurrenceWeeklyDays().toInt());
        break;
    case RecurrenceType::Daily:
        // The clamp must precede the cast: 65536 would wrap to 0 in 16 bits, and 0 is no valid
        // interval.
        m_rule.setDaily(static_cast<std::uint16_t>(std::clamp(m_cachedDailyFrequency, 1, 65535)));
        mark(EventProperty::RecurrenceDailyFrequency);
        emit s.recurrenceDailyFrequencyChanged(recurrenceDailyFrequency());
        break;
    // Types without a remembered value here, such as MonthlyByDate, need only the setType() below.
    default:
        break;
    }
    m_rule.setType(type);
    mark(EventProperty::RecurrenceType);
    emit s.recurrenceTypeChanged(static_cast<int>(type));
}

QString EventEditModel::recurrenceTypeString() const
{
    return Scheduling::recurrenceTypeName(recurrenceType());
}

int EventEditModel::recurrenceDailyFrequency() const
{
    return m_rule.getInterval();
}

void EventEditModel::setRecurrenceDailyFrequency(int frequency)
{
    // The interval is 16-bit and at least 1.
    frequency = std::clamp(frequency, 1, 65535);
    // An equal number is a repeat only when the rule is already daily. Under another type the same
    // number must still be stored, because setDaily() is what puts it into a daily rule. The other
    // recurrence setters test the type for the same reason.
    if (!editing() || (frequency == recurrenceDailyFrequency() && recurrenceType() == RecurrenceType::Daily))
        return;
    m_cachedDailyFrequency = frequency;
    m_rule.setDaily(static_cast<std::uint16_t>(frequency));
    mark(EventProperty::RecurrenceDailyFrequency);
    emit propertySignals().recurrenceDailyFrequencyChanged(frequency);
}

int EventEditModel::recurrenceDayOfMonth() const
{
    return m_rule.getDayOfMonth();
}

void EventEditModel::setRecurrenceDayOfMonth(int day)
{
    if (!editing() || (day == recurrenceDayOfMonth() && recurrenceType() == RecurrenceType::MonthlyByDate))
        return;
    m_rule.setMonthlyByDate(day);
    mark(EventProperty::RecurrenceDayOfMonth);
    emit propertySignals().recurrenceDayOfMonthChanged(recurrenceDayOfMonth());
}

Scheduling::DayFlags EventEditModel::recurrenceWeeklyDays() const
{
    // The type is checked first so that days are reported only for a weekly rule; a rule of
    // another type gives no flags.
    return m_rule.getType() == RecurrenceType::Weekly ? m_rule.getWeekDays() : Scheduling::DayFlags();
}

void EventEditModel::setRecurrenceWeeklyDays(Scheduling::DayFlags days)
{
    if (!editing() || (days == recurrenceWeeklyDays() && recurrenceType() == RecurrenceType::Weekly))
        return;
    m_cachedWeeklyDays = days;
    m_rule.setWeekly(days);
    mark(EventProperty::RecurrenceWeeklyDays);
    emit propertySignals().recurrenceWeeklyDaysChanged(days.toInt());
}

QString EventEditModel::weeklyDaysString() const
{
    return flagListText(recurrenceWeeklyDays(), [](Scheduling::DayFlags day) { return Scheduling::dayFlagName(day); });
}

Scheduling::DayFlags EventEditModel::recurrenceMonthlyOnWeekDays() const
{
    if (m_rule.getType() != RecurrenceType::MonthlyByDay)
        return {};
    // The low byte holds the week days and the bits above it the weeks. A field of 0x0201 gives
    // day flags 0x01 here and week flags 0x02 in recurrenceMonthlyOnWeeks().
    return Scheduling::DayFlags::fromInt(m_rule.getMonthlyDays() & 0xFF);
}

void EventEditModel::setRecurrenceMonthlyOnWeekDays(Scheduling::DayFlags days)
{
    if (!editing() || (days == recurrenceMonthlyOnWeekDays() && recurrenceType() == RecurrenceType::MonthlyByDay))
        return;
    m_cachedMonthlyDays = days;
    // The rule takes both halves at once, so the weeks come from the cache. Without it, choosing
    // days would lose the weeks chosen earlier.
    m_rule.setMonthlyByDay(m_cachedMonthlyDays, m_cachedMonthlyWeeks);
    mark(EventProperty::RecurrenceMonthlyWeekDays);
    emitMonthly();
}

QString EventEditModel::monthlyWeeklyDaysString() const
{
    return flagListText(recurrenceMonthlyOnWeekDays(),
                        [](Scheduling::DayFlags day) { return Scheduling::dayFlagName(day); });
}

Scheduling::WeekFlags EventEditModel::recurrenceMonthlyOnWeeks() const
{
    if (m_rule.getType() != RecurrenceType::MonthlyByDay)
        return {};
    return Scheduling::WeekFlags::fromInt(m_rule.getMonthlyDays() >> 8);
}

void EventEditModel::setRecurrenceMonthlyOnWeeks(Scheduling::WeekFlags weeks)
{
    if (!editing() || (weeks == recurrenceMonthlyOnWeeks() && recurrenceType() == RecurrenceType::MonthlyByDay))
        return;
    m_cachedMonthlyWeeks = weeks;
    // The mirror case: the days come from the cache. After startEdit() on a daily event, choosing
    // the first week gives the first Monday of the month.
    m_rule.setMonthlyByDay(m_cachedMonthlyDays, m_cachedMonthlyWeeks);
    mark(EventProperty::RecurrenceMonthlyWeekDays);
    emitMonthly();
}

QString EventEditModel::monthlyWeeksString() const
{
    return flagListText(recurrenceMonthlyOnWeeks(),
                        [](Scheduling::WeekFlags week) { return Scheduling::weekOrdinalName(week); });
}

// Recurrence end.

RecurrenceEndType EventEditModel::recurrenceEndType() const
{
    return m_end.getType();
}

void EventEditModel::setRecurrenceEndType(RecurrenceEndType type)
{
    if (!editing() || type == recurrenceEndType())
        return;
    // A count or date end gets its remembered value before the type is announced. Any other type
    // has no value to restore and only changes the type.
    if (type == RecurrenceEndType::Count) {
        m_end.setCount(m_cachedEndCount);
        mark(EventProperty::RecurrenceEndCount);
        emit propertySignals().recurrenceEndCountChanged(recurrenceEndCount());
    } else if (type == RecurrenceEndType::Date) {
        m_end.setEndDate(m_cachedEndDateOfRecurrence);
        mark(EventProperty::RecurrenceEndDate);
        emit propertySignals().recurrenceEndDateChanged(recurrenceEndDate());
    }
    m_end.setType(type);
    mark(EventProperty::RecurrenceEndType);
    emit propertySignals().recurrenceEndTypeChanged(static_cast<int>(type));
}

QString EventEditModel::recurrenceEndTypeString() const
{
    return Scheduling::recurrenceEndTypeName(recurrenceEndType());
}

QDate EventEditModel::recurrenceEndDate() const
{
    const QDate date = m_end.getEndDate();
    // Editors need a date to show even when the recurrence has none, so the event's start date
    // stands in.
    return date.isValid() ? date : m_extent.getStartDate();
}

void EventEditModel::setRecurrenceEndDate(const QDate& date)
{
    if (!editing() || (date == m_end.getEndDate() && m_end.getType() == RecurrenceEndType::Date))
        return;
    m_cachedEndDateOfRecurrence = date;
    m_end.setEndDate(date);
    mark(EventProperty::RecurrenceEndDate);
    emit propertySignals().recurrenceEndDateChanged(recurrenceEndDate());
}

int EventEditModel::recurrenceEndCount() const
{
    // 2 is the same default that startEdit() puts in the cache, so the number shown before a count
    // is chosen matches the one stored on switching to Count.
    return m_end.getType() == RecurrenceEndType::Count ? m_end.getCount() : 2;
}

void EventEditModel::setRecurrenceEndCount(int count)
{
    if (!editing() || (count == m_end.getCount() && m_end.getType() == RecurrenceEndType::Count))
        return;
    // Remembered so that a switch to an end date and back restores this count through
    // setRecurrenceEndType().
    m_cachedEndCount = count;
    m_end.setCount(count);
    mark(EventProperty::RecurrenceEndCount);
    emit propertySignals().recurrenceEndCountChanged(recurrenceEndCount());
}

} // namespace Touch
