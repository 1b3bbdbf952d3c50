#pragma once

// A month calendar a theme creates ("CalendarData"): the title, the rows the
// shown month needs out of at most six, seven columns, the narrow day names
// from the locale's first day of the week, the selected day and the day
// cells. It owns its calendar and the cells' model.

#include "touch/v1/qml_calendar_days_model.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>

namespace Touch {
class CalendarItem;
}

namespace Touch::V1 {

class QmlCalendarItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleTextChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutChanged)
    Q_PROPERTY(int maxRows READ maxRows CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(QObject* daysModel READ daysModel CONSTANT)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)

public:
    explicit QmlCalendarItem(QObject* parent = nullptr);
    ~QmlCalendarItem() override;

    QString title() const;
    int rows() const;
    int maxRows() const;
    int columns() const;
    QObject* daysModel();
    QDateTime selectedDate() const;
    // An invalid date-time (text or a number from a theme) changes nothing.
    void setSelectedDate(const QDateTime& dateTime);
    QStringList dayNames() const;

    Q_INVOKABLE void showNextMonth();
    Q_INVOKABLE void showPreviousMonth();

signals:
    void titleTextChanged();
    void layoutChanged();
    void selectedDateChanged();

private:
    // Declared first so the cells' model goes before the calendar it shows.
    std::unique_ptr<CalendarItem> m_calendar;
    QmlCalendarDaysModel m_daysModel;
};

} // namespace Touch::V1
