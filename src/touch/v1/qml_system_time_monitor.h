#pragma once

// The minute tick of the wall clock as a theme receives it
// ("systemTimeMonitor"): one signal soon after loading and one per minute,
// and the time last announced ("time", invalid before the first), so that a
// theme loaded between two announcements shows the monitor's clock at once.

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

public:
    explicit QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent = nullptr);
    ~QmlSystemTimeMonitor() override;

    QDateTime time() const;

signals:
    void systemTimeChanged(const QDateTime& time);

private:
    const SystemTimeMonitor* m_source = nullptr;
};

} // namespace Touch::V1
