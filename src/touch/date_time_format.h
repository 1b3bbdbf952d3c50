#pragma once

// The project's clock and date conventions as format texts for the theme and
// the schedule models ("dateTime" in the theme's context).

#include <QObject>
#include <QString>

namespace Touch {

struct ProjectData;

class DateTimeFormat : public QObject
{
    Q_OBJECT

public:
    explicit DateTimeFormat(QObject* parent = nullptr);
    ~DateTimeFormat() override;

    void load(const ProjectData& data);

    // The project's format, "dd/MM/yyyy" when it has none.
    QString dateFormat() const;
    // "h:mm ap" with the 12-hour clock, else "hh:mm".
    QString timeFormat() const;
    QString dateTimeFormat() const;
    bool isTwelveHourClock() const { return m_twelveHourClock; }
    bool systemClockVisible() const { return m_systemClockVisible; }
    void setSystemClockVisible(bool visible);

signals:
    void systemClockVisibilityChanged(bool visible);

private:
    bool m_twelveHourClock = false;
    QString m_dateFormat;
    bool m_systemClockVisible = true;
};

} // namespace Touch
