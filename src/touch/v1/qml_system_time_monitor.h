#pragma once

// The minute tick of the wall clock as a theme receives it
// ("systemTimeMonitor"): one signal soon after loading and one per minute.

#include <QDateTime>
#include <QObject>

namespace Touch {
class SystemTimeMonitor;
}

namespace Touch::V1 {

class QmlSystemTimeMonitor : public QObject
{
    Q_OBJECT

public:
    explicit QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent = nullptr);
    ~QmlSystemTimeMonitor() override;

signals:
    void systemTimeChanged(const QDateTime& time);
};

} // namespace Touch::V1
