#include "touch/v1/qml_system_time_monitor.h"

#include "touch/system_time_monitor.h"

namespace Touch::V1 {

QmlSystemTimeMonitor::QmlSystemTimeMonitor(SystemTimeMonitor* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (source)
        connect(source, &SystemTimeMonitor::systemTimeChanged, this, &QmlSystemTimeMonitor::systemTimeChanged);
}

QmlSystemTimeMonitor::~QmlSystemTimeMonitor() = default;

QDateTime QmlSystemTimeMonitor::time() const
{
    return m_source ? m_source->lastAnnounced() : QDateTime();
}

} // namespace Touch::V1
