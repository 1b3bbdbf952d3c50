#include "common/appengine/system_dali_timing.h"

#include <QTimer>

SystemDaliTiming::SystemDaliTiming(QObject* parent) : DaliTiming(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (expired)
            expired();
    });
}

void SystemDaliTiming::start(int milliseconds)
{
    m_timer->start(milliseconds);
}

void SystemDaliTiming::stop()
{
    m_timer->stop();
}

bool SystemDaliTiming::isActive() const
{
    return m_timer->isActive();
}
