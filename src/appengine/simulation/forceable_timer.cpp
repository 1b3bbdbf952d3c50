/*
 * Wraps a repeating QTimer whose timeout is passed on as this object's own signal, which
 * forceTimeout() also emits directly.
 */
#include "appengine/simulation/forceable_timer.h"

#include <QTimer>

ForceableTimer::ForceableTimer(QObject* parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(Interval);
    connect(m_timer, &QTimer::timeout, this, &ForceableTimer::timeout);
}

ForceableTimer::~ForceableTimer() = default;

void ForceableTimer::start()
{
    m_timer->start();
}

void ForceableTimer::stop()
{
    m_timer->stop();
}

bool ForceableTimer::isActive() const
{
    return m_timer->isActive();
}

void ForceableTimer::forceTimeout()
{
    // Emitted even while the timer is stopped.
    emit timeout();
}
