#pragma once

// The project's date and time formats as a theme reads them ("dateTime"):
// QDateTime format texts, and whether the host wants a clock shown.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Touch {
class DateTimeFormat;
}

namespace Touch::V1 {

class QmlDateTimeFormat : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool systemClockVisible READ systemClockVisible NOTIFY systemClockVisibilityChanged)

public:
    // Without a source the formats are the defaults of a 24-hour project.
    explicit QmlDateTimeFormat(DateTimeFormat* source, QObject* parent = nullptr);
    ~QmlDateTimeFormat() override;

    Q_INVOKABLE QString dateFormat() const;
    Q_INVOKABLE QString timeFormat() const;
    Q_INVOKABLE QString dateTimeFormat() const;
    Q_INVOKABLE bool isTwelveHourClock() const;
    // A day written whole as the program's locale writes it ("Sunday 3
    // January 2027" in British English), its names in the texts' language.
    Q_INVOKABLE QString longDateText(const QDate& date) const;
    // A moment's time and date by the formats above, in the digits of the
    // program's locale (Qt.formatDateTime writes Latin ones everywhere).
    Q_INVOKABLE QString timeText(const QDateTime& moment) const;
    Q_INVOKABLE QString dateText(const QDateTime& moment) const;
    bool systemClockVisible() const;

signals:
    void systemClockVisibilityChanged();

private:
    QPointer<DateTimeFormat> m_source;
};

} // namespace Touch::V1
