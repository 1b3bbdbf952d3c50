#pragma once

// The minute tick of the wall clock as a theme receives it
// ("systemTimeMonitor"): one signal soon after loading and one per minute,
// and the time last announced ("time", invalid before the first), so that a
// theme loaded between two announcements shows the monitor's clock at once.
// A reading kept as UTC fields (the site's wall clock in a preview) reaches
// the theme as the same fields in local time, as a theme formats dates; its
// day ("day", at 00:00 UTC as the schedule's dates cross) and its minute of
// the day ("minuteOfDay", -1 before the first) are read from the reading
// itself, so that they hold on a day this computer's clocks skip an hour.

#include <QDateTime>
#include <QObject>

namespace Touch {
class SystemTimeMonitor;
}

namespace Touch::V1 {

class QmlSystemTimeMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime time READ time NOTIFY systemTimeChanged)
    Q_PROPERTY(QDateTime day READ day NOTIFY systemTimeChanged)
    Q_PROPERTY(int minuteOfDay READ minuteOfDay NOTIFY systemTimeChanged)

public:
    explicit QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent = nullptr);
    ~QmlSystemTimeMonitor() override;

    QDateTime time() const;
    QDateTime day() const;
    int minuteOfDay() const;

signals:
    void systemTimeChanged(const QDateTime& time);

private:
    const SystemTimeMonitor* m_source = nullptr;
};

} // namespace Touch::V1
