#pragma once

// The change signals of the event a touch theme is creating or editing, one
// per property; astronomical offsets and durations in minutes.

#include <QDate>
#include <QObject>
#include <QTime>

namespace Touch {

class EventPropertyModelSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void startDateChanged(const QDate& date);
    void startTimeTypeChanged(int timeType);
    void startTimeChanged(const QTime& time);
    void startAstroTypeChanged(int astroType);
    void startAstroOffsetChanged(qint64 minutes);
    void eventEndTypeChanged(int endType);
    void endDateChanged(const QDate& date);
    void endTimeChanged(const QTime& time);
    void endAstroTypeChanged(int astroType);
    void endAstroOffsetChanged(qint64 minutes);
    void endDurationChanged(qint64 minutes);
    void recurrenceTypeChanged(int recurrenceType);
    void recurrenceDailyFrequencyChanged(int frequency);
    void recurrenceDayOfMonthChanged(int day);
    void recurrenceWeeklyDaysChanged(int dayFlags);
    void recurrenceMonthlyOnWeekDaysChanged(int dayFlags);
    void recurrenceMonthlyOnWeeksChanged(int weekFlags);
    void recurrenceEndTypeChanged(int endType);
    void recurrenceEndDateChanged(const QDate& date);
    void recurrenceEndCountChanged(int count);
};

} // namespace Touch
