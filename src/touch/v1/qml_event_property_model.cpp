/*
 * Exposes an event's schedule to QML as properties, with each call forwarded to the model behind
 * an interface. Getters convert the model's values to QML types; setters convert back and drop or
 * adjust input the model should not get. Changes travel the other way: the model's signals are
 * caught in relaySignals and sent on in QML types, usually with the matching text. Day and week
 * sets cross as bit vectors indexed by DayFlag and WeekFlag. Without a model, getters give
 * defaults and setters do nothing.
 */
#include "touch/v1/qml_event_property_model.h"

#include "touch/event_property_model_interface.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_id_set.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>

namespace Touch::V1 {

namespace {

using Bits = Pellin::Bitvector;
using std::chrono::minutes;

constexpr int MinutesPerDay = 24 * 60;
constexpr int FirstDay = static_cast<int>(DayFlag::Mon);
constexpr int LastDay = static_cast<int>(DayFlag::Sun);
constexpr int FirstWeek = static_cast<int>(WeekFlag::First);
constexpr int LastWeek = static_cast<int>(WeekFlag::Last);

// The model counts minutes in 64 bits and QML properties hold int, so a value out of range sticks
// at the nearest limit instead of wrapping.
int clampedInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A uint above the int maximum would turn negative in a plain cast; it is held at the maximum.
int fromUnsigned(uint value)
{
    return static_cast<int>(std::min<uint>(value, std::numeric_limits<int>::max()));
}

// Negative counts become 0; a plain cast would turn -1 into 4294967295.
uint nonNegative(int value)
{
    return static_cast<uint>(std::max(value, 0));
}

// A set from a theme can be shorter than the indices asked for, so an index past its end counts as
// not set. A negative index becomes a huge size_t and fails the same test.
bool testBit(const Bits& bits, int index)
{
    return static_cast<std::size_t>(index) < bits.size() && bits.test(static_cast<std::size_t>(index));
}

// Turns day flags into a set indexed by DayFlag. It has eight bits because Mon is 1 and bit 0
// stays unused: Monday with Wednesday sets bits 1 and 3.
Bits dayBits(Scheduling::DayFlags days)
{
    Bits bits(LastDay + 1);
    for (int day = FirstDay; day <= LastDay; ++day)
        bits.set(static_cast<std::size_t>(day), days.testAnyFlags(fromQmlEnum(static_cast<DayFlag>(day))));
    return bits;
}

// The reverse of dayBits. Bit 0 and bits past Sun are ignored, and a value that cannot be read as
// a set gives no days at all.
Scheduling::DayFlags daysOf(const QVariant& value)
{
    Scheduling::DayFlags days;
    if (const std::optional<Bits> bits = idSetFromVariant(value)) {
        for (int day = FirstDay; day <= LastDay; ++day) {
            if (testBit(*bits, day))
                days |= fromQmlEnum(static_cast<DayFlag>(day));
        }
    }
    return days;
}

Bits weekBits(Scheduling::WeekFlags weeks)
{
    // Six bits, for weeks 1 to 5 with bit 0 unused.
    Bits bits(LastWeek + 1);
    for (int week = FirstWeek; week <= LastWeek; ++week)
        bits.set(static_cast<std::size_t>(week), weeks.testAnyFlags(fromQmlEnum(static_cast<WeekFlag>(week))));
    return bits;
}

// QML can pass any integer as an enumeration, and fromQmlEnum for AstroType casts without a range
// test, so the setters ask here first.
bool isSunEvent(AstroType type)
{
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(AstroType::NauticalDawn) && value <= static_cast<int>(AstroType::NauticalDusk);
}

} // namespace

QmlEventPropertyModel::QmlEventPropertyModel(EventPropertyModelInterface* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    // The signal source is reached through the model, so there is nothing to connect without one.
    if (m_model)
        relaySignals();
}

QmlEventPropertyModel::~QmlEventPropertyModel() = default;

// Connects each model signal to its QML counterpart. Enumerations arrive as int and are cast to
// the scheduling type before conversion. Where a property has a text, the value signal goes out
// first and the text is then read from the model, so the model must already hold the new value
// when it signals. With this as context object, the connections end with the wrapper.
void QmlEventPropertyModel::relaySignals()
{
    EventPropertyModelSignals* s = &m_model->propertySignals();
    using S = EventPropertyModelSignals;
    connect(s, &S::startDateChanged, this, [this](const QDate& date) { emit startDateChanged(toUtcDateTime(date)); });
    connect(s, &S::startTimeTypeChanged, this, [this](int type) {
        emit startTimeTypeChanged(toQmlEnum(static_cast<Scheduling::TimeType>(type)));
        emit startTimeTypeStringChanged(startTimeTypeString());
    });
    // Times need no conversion, so signal is joined directly to signal.
    connect(s, &S::startTimeChanged, this, &QmlEventPropertyModel::startTimeChanged);
    connect(s, &S::startAstroTypeChanged, this, [this](int type) {
        emit startAstroTypeChanged(toQmlEnum(static_cast<Scheduling::AstroType>(type)));
        emit startAstroStringChanged(startAstroString());
    });
    connect(s, &S::startAstroOffsetChanged, this,
            [this](qint64 offset) { emit startOffsetChanged(clampedInt(offset)); });
    connect(s, &S::eventEndTypeChanged, this, [this](int type) {
        emit eventEndTypeChanged(toQmlEnum(static_cast<Scheduling::EventEndType>(type)));
        emit eventEndTypeStringChanged(eventEndTypeString());
    });
    connect(s, &S::endDateChanged, this, [this](const QDate& date) { emit endDateChanged(toUtcDateTime(date)); });
    connect(s, &S::endTimeChanged, this, &QmlEventPropertyModel::endTimeChanged);
    connect(s, &S::endAstroTypeChanged, this, [this](int type) {
        emit endAstroTypeChanged(toQmlEnum(static_cast<Scheduling::AstroType>(type)));
        emit endAstroStringChanged(endAstroString());
    });
    connect(s, &S::endAstroOffsetChanged, this,
            [this](qint64 offset) { emit endAstroOffsetChanged(clampedInt(offset)); });
    // The duration is read back from the model, which splits it into days, hours and minutes in
    // one place, endDuration().
    connect(s, &S::endDurationChanged, this, [this] {
        emit endDurationChanged(endDuration());
        emit endDurationStringChanged(endDurationString());
    });
    connect(s, &S::recurrenceTypeChanged, this, [this](int type) {
        emit recurrenceTypeChanged(toQmlEnum(static_cast<Scheduling::RecurrenceType>(type)));
        emit recurrenceTypeStringChanged(recurrenceTypeString());
    });
    connect(s, &S::recurrenceDailyFrequencyChanged, this,
            [this](int frequency) { emit recurrenceDailyFrequencyChanged(nonNegative(frequency)); });
    connect(s, &S::recurrenceDayOfMonthChanged, this,
            [this](int day) { emit recurrenceDayOfMonthChanged(nonNegative(day)); });
    // The three set signals below take no argument from the model; the getters build the QML set
    // afresh.
    connect(s, &S::recurrenceWeeklyDaysChanged, this, [this] {
        emit weeklyDaysChanged(weeklyDays());
        emit weeklyDaysStringChanged(weeklyDaysString());
    });
    connect(s, &S::recurrenceMonthlyOnWeekDaysChanged, this, [this] {
        emit monthlyWeeklyDaysChanged(monthlyWeeklyDays());
        emit monthlyWeeklyDaysStringChanged(monthlyWeeklyDaysString());
    });
    connect(s, &S::recurrenceMonthlyOnWeeksChanged, this, [this] {
        emit monthlyOnWeeksChanged(monthlyWeeksStatus());
        emit monthlyOnWeeksStringChanged(monthlyWeeks());
    });
    connect(s, &S::recurrenceEndTypeChanged, this, [this](int type) {
        emit recurrenceEndTypeChanged(toQmlEnum(static_cast<Scheduling::RecurrenceEndType>(type)));
        emit recurrenceEndTypeStringChanged(recurrenceEndTypeString());
    });
    connect(s, &S::recurrenceEndDateChanged, this,
            [this](const QDate& date) { emit recurrenceEndDateChanged(toUtcDateTime(date)); });
    connect(s, &S::recurrenceEndCountChanged, this,
            [this](int count) { emit recurrenceEndCountChanged(nonNegative(count)); });
}

QDateTime QmlEventPropertyModel::startDate() const
{
    // The start date comes from the event's extent, while the other dates have getters of their
    // own.
    return m_model ? toUtcDateTime(m_model->extent().getStartDate()) : QDateTime();
}

void QmlEventPropertyModel::setStartDate(const QDateTime& date)
{
    const QDate day = toUtcDate(date);
    // An invalid date-time gives an invalid day, which is ignored so the model keeps its date. The
    // other date setters follow the same rule.
    if (m_model && day.isValid())
        m_model->setStartDate(day);
}

TimeType QmlEventPropertyModel::startTimeType() const
{
    return toQmlEnum(m_model ? m_model->startTimeType() : Scheduling::TimeType::Time);
}

void QmlEventPropertyModel::setStartTimeType(TimeType type)
{
    if (m_model)
        m_model->setStartTimeType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::startTimeTypeString() const
{
    return m_model ? m_model->startTimeTypeString() : QString();
}

QTime QmlEventPropertyModel::startTime() const
{
    return m_model ? m_model->startTime() : QTime();
}

void QmlEventPropertyModel::setStartTime(const QTime& time)
{
    // An invalid time, such as a default QTime, leaves the current one in place.
    if (m_model && time.isValid())
        m_model->setStartTime(time);
}

AstroType QmlEventPropertyModel::startAstro() const
{
    // None is converted to Sunrise, so a wrapper without a model and an event without a sun event
    // both show Sunrise.
    return toQmlEnum(m_model ? m_model->startAstroType() : Scheduling::AstroType::None);
}

void QmlEventPropertyModel::setStartAstro(AstroType type)
{
    // A number outside the six sun events is dropped and the model keeps its choice.
    if (m_model && isSunEvent(type))
        m_model->setStartAstroType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::startAstroString() const
{
    return m_model ? m_model->startAstroString() : QString();
}

int QmlEventPropertyModel::startOffset() const
{
    return m_model ? clampedInt(m_model->startAstroOffset().count()) : 0;
}

void QmlEventPropertyModel::setStartOffset(int offset)
{
    // The offset is handed over in minutes, with its sign.
    if (m_model)
        m_model->setStartAstroOffset(minutes(offset));
}

EventEndType QmlEventPropertyModel::eventEndType() const
{
    // Invalid is returned directly here, so a theme can tell a missing model from a real end type.
    return m_model ? toQmlEnum(m_model->eventEndType()) : EventEndType::Invalid;
}

void QmlEventPropertyModel::setEventEndType(EventEndType type)
{
    // No range test is needed: the conversion turns Invalid and unknown numbers into Duration.
    if (m_model)
        m_model->setEventEndType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::eventEndTypeString() const
{
    return m_model ? m_model->eventEndTypeString() : QString();
}

QDateTime QmlEventPropertyModel::endDate() const
{
    return m_model ? toUtcDateTime(m_model->endDate()) : QDateTime();
}

void QmlEventPropertyModel::setEndDate(const QDateTime& date)
{
    const QDate day = toUtcDate(date);
    if (m_model && day.isValid())
        m_model->setEndDate(day);
}

QTime QmlEventPropertyModel::endTime() const
{
    return m_model ? m_model->endTime() : QTime();
}

void QmlEventPropertyModel::setEndTime(const QTime& time)
{
    if (m_model && time.isValid())
        m_model->setEndTime(time);
}

AstroType QmlEventPropertyModel::endAstro() const
{
    return toQmlEnum(m_model ? m_model->endAstroType() : Scheduling::AstroType::None);
}

void QmlEventPropertyModel::setEndAstro(AstroType type)
{
    if (m_model && isSunEvent(type))
        m_model->setEndAstroType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::endAstroString() const
{
    return m_model ? m_model->endAstroString() : QString();
}

int QmlEventPropertyModel::endOffset() const
{
    return m_model ? clampedInt(m_model->endAstroOffset().count()) : 0;
}

void QmlEventPropertyModel::setEndOffset(int offset)
{
    if (m_model)
        m_model->setEndAstroOffset(minutes(offset));
}

// Splits the total minutes into days, hours and minutes. 1565 gives 1565 / 1440 = 1 day, the
// remaining 125 / 60 = 2 hours, and 1565 % 60 = 5 minutes. The list has three entries even without
// a model, which endDurationString relies on.
QList<int> QmlEventPropertyModel::endDuration() const
{
    const qint64 total = m_model ? m_model->endDuration().count() : 0;
    return {clampedInt(total / MinutesPerDay), clampedInt((total % MinutesPerDay) / 60), clampedInt(total % 60)};
}

// Joins days, hours and minutes into one total: {1, 2, 5} gives (1 * 24 + 2) * 60 + 5 = 1565.
// Fields may exceed their usual range, so {0, 0, 90} counts the same as {0, 1, 30}. A list of any
// other length sets the duration to zero.
void QmlEventPropertyModel::setEndDuration(const QList<int>& duration)
{
    if (!m_model)
        return;
    // 64-bit arithmetic: a theme may write any int in each field.
    const qint64 total =
        duration.size() == 3 ? (qint64(duration[0]) * 24 + duration[1]) * 60 + duration[2] : qint64(0);
    m_model->setEndDuration(minutes(total));
}

// Builds its text here instead of asking the model, so without one it still shows zeros. Upper
// case is applied last and so covers the translated words too: "1 DAYS 2 HOURS 5 MINS".
QString QmlEventPropertyModel::endDurationString() const
{
    const QList<int> duration = endDuration();
    return QCoreApplication::translate("Touch::V1::QmlEventPropertyModel", "%1 days %2 hours %3 mins")
        .arg(duration[0])
        .arg(duration[1])
        .arg(duration[2])
        .toUpper();
}

RecurrenceType QmlEventPropertyModel::recurrenceType() const
{
    return toQmlEnum(m_model ? m_model->recurrenceType() : Scheduling::RecurrenceType::Once);
}

void QmlEventPropertyModel::setRecurrenceType(RecurrenceType type)
{
    // An unknown number becomes Once in the conversion, so the model still gets a write.
    if (m_model)
        m_model->setRecurrenceType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::recurrenceTypeString() const
{
    return m_model ? m_model->recurrenceTypeString() : QString();
}

uint QmlEventPropertyModel::recurrenceDailyFrequency() const
{
    return m_model ? nonNegative(m_model->recurrenceDailyFrequency()) : 0;
}

void QmlEventPropertyModel::setRecurrenceDailyFrequency(uint frequency)
{
    // The model takes an int, so very large values are capped at its maximum.
    if (m_model)
        m_model->setRecurrenceDailyFrequency(fromUnsigned(frequency));
}

uint QmlEventPropertyModel::recurrenceDayOfMonth() const
{
    return m_model ? nonNegative(m_model->recurrenceDayOfMonth()) : 0;
}

void QmlEventPropertyModel::setRecurrenceDayOfMonth(uint day)
{
    if (m_model)
        m_model->setRecurrenceDayOfMonth(fromUnsigned(day));
}

QVariant QmlEventPropertyModel::weeklyDays() const
{
    // Without a model this is still a full-size set, with no day in it.
    return idSetToVariant(dayBits(m_model ? m_model->recurrenceWeeklyDays() : Scheduling::DayFlags()));
}

void QmlEventPropertyModel::setWeeklyDays(const QVariant& days)
{
    // An unreadable value clears the days, unlike setMonthlyWeeksStatus, which leaves the weeks
    // alone.
    if (m_model)
        m_model->setRecurrenceWeeklyDays(daysOf(days));
}

QString QmlEventPropertyModel::weeklyDaysString() const
{
    return m_model ? m_model->weeklyDaysString() : QString();
}

QVariant QmlEventPropertyModel::monthlyWeeklyDays() const
{
    return idSetToVariant(dayBits(m_model ? m_model->recurrenceMonthlyOnWeekDays() : Scheduling::DayFlags()));
}

void QmlEventPropertyModel::setMonthlyWeeklyDays(const QVariant& days)
{
    if (m_model)
        m_model->setRecurrenceMonthlyOnWeekDays(daysOf(days));
}

QString QmlEventPropertyModel::monthlyWeeklyDaysString() const
{
    return m_model ? m_model->monthlyWeeklyDaysString() : QString();
}

QVariant QmlEventPropertyModel::monthlyWeeksStatus() const
{
    return idSetToVariant(weekBits(m_model ? m_model->recurrenceMonthlyOnWeeks() : Scheduling::WeekFlags()));
}

void QmlEventPropertyModel::setMonthlyWeeksStatus(const QVariant& weeks)
{
    const std::optional<Bits> bits = idSetFromVariant(weeks);
    // A value that is not a set changes nothing; a readable but empty set does clear the weeks.
    if (!m_model || !bits)
        return;
    Scheduling::WeekFlags flags;
    for (int week = FirstWeek; week <= LastWeek; ++week) {
        // testBit allows for sets shorter than six bits.
        if (testBit(*bits, week))
            flags |= fromQmlEnum(static_cast<WeekFlag>(week));
    }
    m_model->setRecurrenceMonthlyOnWeeks(flags);
}

QString QmlEventPropertyModel::monthlyWeeks() const
{
    return m_model ? m_model->monthlyWeeksString() : QString();
}

RecurrenceEndType QmlEventPropertyModel::recurrenceEndType() const
{
    // Without a model the recurrence reads as one that never ends.
    return toQmlEnum(m_model ? m_model->recurrenceEndType() : Scheduling::RecurrenceEndType::Forever);
}

void QmlEventPropertyModel::setRecurrenceEndType(RecurrenceEndType type)
{
    // The conversion is a bare cast, so numbers outside Date to Forever are stopped here and the
    // model keeps its end type.
    const int value = static_cast<int>(type);
    if (m_model && value >= static_cast<int>(RecurrenceEndType::Date) &&
        value <= static_cast<int>(RecurrenceEndType::Forever))
        m_model->setRecurrenceEndType(fromQmlEnum(type));
}

QString QmlEventPropertyModel::recurrenceEndTypeString() const
{
    return m_model ? m_model->recurrenceEndTypeString() : QString();
}

QDateTime QmlEventPropertyModel::recurrenceEndDate() const
{
    return m_model ? toUtcDateTime(m_model->recurrenceEndDate()) : QDateTime();
}

void QmlEventPropertyModel::setRecurrenceEndDate(const QDateTime& date)
{
    const QDate day = toUtcDate(date);
    if (m_model && day.isValid())
        m_model->setRecurrenceEndDate(day);
}

uint QmlEventPropertyModel::recurrenceEndCount() const
{
    // A negative count from the model reads as 0, as it does in the change signal.
    return m_model ? nonNegative(m_model->recurrenceEndCount()) : 0;
}

void QmlEventPropertyModel::setRecurrenceEndCount(uint count)
{
    if (m_model)
        m_model->setRecurrenceEndCount(fromUnsigned(count));
}

} // namespace Touch::V1
