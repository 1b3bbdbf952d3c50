#pragma once

// What a theme's schedule page sees of the schedule view state: the selected
// day, the range of days shown, the space and tag-set filters (bit sets
// indexed by id) and the selected occurrence. Days cross as 00:00 UTC
// date-times; a date-time from the theme counts as its UTC day.

#include <QDateTime>
#include <QObject>
#include <QVariant>

namespace Touch {
class ScheduleViewState;
}

namespace Touch::V1 {

class QmlScheduleViewState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QDateTime scheduleStart READ scheduleStart NOTIFY scheduleStartChanged)
    Q_PROPERTY(QDateTime scheduleEnd READ scheduleEnd NOTIFY scheduleEndChanged)
    Q_PROPERTY(QVariant visibleSpaces READ visibleSpaces NOTIFY eventFiltersChanged)
    Q_PROPERTY(QVariant visibleTagSets READ visibleTagSets NOTIFY eventFiltersChanged)

public:
    // The state outlives the wrapper.
    explicit QmlScheduleViewState(ScheduleViewState* state, QObject* parent = nullptr);
    ~QmlScheduleViewState() override;

    QDateTime selectedDate() const;
    // An invalid date-time (a theme writing a number or text) selects nothing new.
    void setSelectedDate(const QDateTime& dateTime);
    QDateTime scheduleStart() const;
    // The day after the last day shown.
    QDateTime scheduleEnd() const;
    QVariant visibleSpaces() const;
    QVariant visibleTagSets() const;

    Q_INVOKABLE void expandDateRangeForward();
    Q_INVOKABLE void expandDateRangeBackward();
    Q_INVOKABLE void setEventsForSpaceVisible(uint spaceId, bool visible);
    Q_INVOKABLE void setEventsForTagSetVisible(uint tagSetId, bool visible);
    Q_INVOKABLE void selectInstance(int eventId, const QDateTime& dateTime);
    Q_INVOKABLE void clearSelection();

signals:
    void selectedDateChanged(const QDateTime& date);
    void scheduleStartChanged(const QDateTime& date);
    void scheduleEndChanged(const QDateTime& date);
    void eventFiltersChanged();
    void instanceSelectionChanged();

private:
    ScheduleViewState* m_state;
};

} // namespace Touch::V1
