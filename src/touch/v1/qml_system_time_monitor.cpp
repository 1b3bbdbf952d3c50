#include "touch/v1/qml_system_time_monitor.h"

#include "touch/system_time_monitor.h"

namespace Touch::V1 {

QmlSystemTimeMonitor::QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent)
    : QObject(parent)
{
    if (source)
        connect(source, &SystemTimeMonitor::systemTimeChanged, this, &QmlSystemTimeMonitor::systemTimeChanged);
}

QmlSystemTimeMonitor::~QmlSystemTimeMonitor() = default;

} // namespace Touch::V1
