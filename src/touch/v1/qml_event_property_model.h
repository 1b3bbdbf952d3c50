#pragma once

// The event a theme's editor is changing, as QML properties: the start (a
// date, and a clock time or a sun event with an offset), the end (after a
// duration, at a date and time, or at a sun event), the recurrence and its
// end. Values are converted both ways (dates as 00:00 UTC date-times,
// durations as [days, hours, minutes], day and week sets as bit sets indexed
// by DayFlag and WeekFlag). Writes go straight to the edit model; every
// change signal comes from the edit model, so a write it refuses or that
// changes nothing is answered by none.

#include "touch/v1/qml_enums.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTime>
#include <QVariant>

namespace Touch {
class EventPropertyModelInterface;
}

namespace Touch::V1 {

class QmlEventPropertyModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY startDateChanged)
    Q_PROPERTY(Touch::V1::TimeType startTimeType READ startTimeType WRITE setStartTimeType NOTIFY startTimeTypeChanged)
    Q_PROPERTY(QString startTimeTypeString READ startTimeTypeString NOTIFY startTimeTypeStringChanged)
    Q_PROPERTY(QTime startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(Touch::V1::AstroType startAstro READ startAstro WRITE setStartAstro NOTIFY startAstroTypeChanged)
    Q_PROPERTY(QString startAstroString READ startAstroString NOTIFY startAstroStringChanged)
    Q_PROPERTY(int startOffset READ startOffset WRITE setStartOffset NOTIFY startOffsetChanged)
    Q_PROPERTY(Touch::V1::EventEndType eventEndType READ eventEndType WRITE setEventEndType NOTIFY eventEndTypeChanged)
    Q_PROPERTY(QString eventEndTypeString READ eventEndTypeString NOTIFY eventEndTypeStringChanged)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(QTime endTime READ endTime WRITE setEndTime NOTIFY endTimeChanged)
    Q_PROPERTY(Touch::V1::AstroType endAstro READ endAstro WRITE setEndAstro NOTIFY endAstroTypeChanged)
    Q_PROPERTY(QString endAstroString READ endAstroString NOTIFY endAstroStringChanged)
    Q_PROPERTY(int endOffset READ endOffset WRITE setEndOffset NOTIFY endAstroOffsetChanged)
    Q_PROPERTY(QList<int> endDuration READ endDuration WRITE setEndDuration NOTIFY endDurationChanged)
    Q_PROPERTY(QString endDurationString READ endDurationString NOTIFY endDurationStringChanged)
    Q_PROPERTY(Touch::V1::RecurrenceType recurrenceType READ recurrenceType WRITE setRecurrenceType NOTIFY
                   recurrenceTypeChanged)
    Q_PROPERTY(QString recurrenceTypeString READ recurrenceTypeString NOTIFY recurrenceTypeStringChanged)
    Q_PROPERTY(uint recurrenceDailyFrequency READ recurrenceDailyFrequency WRITE setRecurrenceDailyFrequency NOTIFY
                   recurrenceDailyFrequencyChanged)
    Q_PROPERTY(uint recurrenceDayOfMonth READ recurrenceDayOfMonth WRITE setRecurrenceDayOfMonth NOTIFY
                   recurrenceDayOfMonthChanged)
    Q_PROPERTY(QVariant weeklyDays READ weeklyDays WRITE setWeeklyDays NOTIFY weeklyDaysChanged)
    Q_PROPERTY(QString weeklyDaysString READ weeklyDaysString NOTIFY weeklyDaysStringChanged)
    Q_PROPERTY(QVariant monthlyWeeklyDays READ monthlyWeeklyDays WRITE setMonthlyWeeklyDays NOTIFY
                   monthlyWeeklyDaysChanged)
    Q_PROPERTY(QString monthlyWeeklyDaysString READ monthlyWeeklyDaysString NOTIFY monthlyWeeklyDaysStringChanged)
    Q_PROPERTY(QVariant monthlyWeeksStatus READ monthlyWeeksStatus WRITE setMonthlyWeeksStatus NOTIFY
                   monthlyOnWeeksChanged)
    Q_PROPERTY(QString monthlyWeeks READ monthlyWeeks NOTIFY monthlyOnWeeksStringChanged)
    Q_PROPERTY(Touch::V1::RecurrenceEndType recurrenceEndType READ recurrenceEndType WRITE setRecurrenceEndType
                   NOTIFY recurrenceEndTypeChanged)
    Q_PROPERTY(QString recurrenceEndTypeString READ recurrenceEndTypeString NOTIFY recurrenceEndTypeStringChanged)
    Q_PROPERTY(QDateTime recurrenceEndDate READ recurrenceEndDate WRITE setRecurrenceEndDate NOTIFY
                   recurrenceEndDateChanged)
    Q_PROPERTY(uint recurrenceEndCount READ recurrenceEndCount WRITE setRecurrenceEndCount NOTIFY
                   recurrenceEndCountChanged)

public:
    // The edit model outlives the wrapper.
    explicit QmlEventPropertyModel(EventPropertyModelInterface* model, QObject* parent = nullptr);
    ~QmlEventPropertyModel() override;

    // Dates and times that are not valid (a theme writing text or a number)
    // change nothing.
    QDateTime startDate() const;
    void setStartDate(const QDateTime& date);
    TimeType startTimeType() const;
    void setStartTimeType(TimeType type);
    QString startTimeTypeString() const;
    QTime startTime() const;
    void setStartTime(const QTime& time);
    // Writing a value that names no sun event changes nothing.
    AstroType startAstro() const;
    void setStartAstro(AstroType type);
    QString startAstroString() const;
    int startOffset() const;
    void setStartOffset(int minutes);
    EventEndType eventEndType() const;
    void setEventEndType(EventEndType type);
    QString eventEndTypeString() const;
    QDateTime endDate() const;
    void setEndDate(const QDateTime& date);
    QTime endTime() const;
    void setEndTime(const QTime& time);
    AstroType endAstro() const;
    void setEndAstro(AstroType type);
    QString endAstroString() const;
    int endOffset() const;
    void setEndOffset(int minutes);
    // [days, hours, minutes], each truncated towards zero.
    QList<int> endDuration() const;
    // Exactly three elements, else a duration of 0.
    void setEndDuration(const QList<int>& duration);
    QString endDurationString() const;
    RecurrenceType recurrenceType() const;
    void setRecurrenceType(RecurrenceType type);
    QString recurrenceTypeString() const;
    uint recurrenceDailyFrequency() const;
    void setRecurrenceDailyFrequency(uint frequency);
    uint recurrenceDayOfMonth() const;
    void setRecurrenceDayOfMonth(uint day);
    // Bit k for DayFlag k (Monday 1 .. Sunday 7); other bits are ignored on
    // writing, and a value that is no bit set writes no days.
    QVariant weeklyDays() const;
    void setWeeklyDays(const QVariant& days);
    QString weeklyDaysString() const;
    QVariant monthlyWeeklyDays() const;
    void setMonthlyWeeklyDays(const QVariant& days);
    QString monthlyWeeklyDaysString() const;
    // Bit k for WeekFlag k (First 1 .. Last 5); a value that is no bit set is ignored.
    QVariant monthlyWeeksStatus() const;
    void setMonthlyWeeksStatus(const QVariant& weeks);
    QString monthlyWeeks() const;
    // Writing a value that names no end type changes nothing.
    RecurrenceEndType recurrenceEndType() const;
    void setRecurrenceEndType(RecurrenceEndType type);
    QString recurrenceEndTypeString() const;
    QDateTime recurrenceEndDate() const;
    void setRecurrenceEndDate(const QDateTime& date);
    uint recurrenceEndCount() const;
    void setRecurrenceEndCount(uint count);

signals:
    void startDateChanged(const QDateTime& date);
    void startTimeTypeChanged(Touch::V1::TimeType type);
    void startTimeTypeStringChanged(const QString& text);
    void startTimeChanged(const QTime& time);
    void startAstroTypeChanged(Touch::V1::AstroType type);
    void startAstroStringChanged(const QString& text);
    void startOffsetChanged(int minutes);
    void eventEndTypeChanged(Touch::V1::EventEndType type);
    void eventEndTypeStringChanged(const QString& text);
    void endDateChanged(const QDateTime& date);
    void endTimeChanged(const QTime& time);
    void endAstroTypeChanged(Touch::V1::AstroType type);
    void endAstroStringChanged(const QString& text);
    void endAstroOffsetChanged(int minutes);
    void endDurationChanged(const QList<int>& duration);
    void endDurationStringChanged(const QString& text);
    void recurrenceTypeChanged(Touch::V1::RecurrenceType type);
    void recurrenceTypeStringChanged(const QString& text);
    void recurrenceDailyFrequencyChanged(uint frequency);
    void weeklyDaysChanged(const QVariant& days);
    void weeklyDaysStringChanged(const QString& text);
    void recurrenceEndTypeChanged(Touch::V1::RecurrenceEndType type);
    void recurrenceEndTypeStringChanged(const QString& text);
    void recurrenceEndDateChanged(const QDateTime& date);
    void recurrenceEndCountChanged(uint count);
    void recurrenceDayOfMonthChanged(uint day);
    void monthlyWeeklyDaysChanged(const QVariant& days);
    void monthlyOnWeeksChanged(const QVariant& weeks);
    void monthlyWeeklyDaysStringChanged(const QString& text);
    void monthlyOnWeeksStringChanged(const QString& text);

private:
    void relaySignals();

    EventPropertyModelInterface* m_model;
};

} // namespace Touch::V1
