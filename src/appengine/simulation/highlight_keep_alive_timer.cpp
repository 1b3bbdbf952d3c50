#include "appengine/simulation/highlight_keep_alive_timer.h"

#include <QTimer>

HighlightKeepAliveTimer::HighlightKeepAliveTimer(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // A coarse timer moves each expiry by up to 5 % (25 ms either way) to
    // group wake-ups: the node gets its record every interval instead.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &HighlightKeepAliveTimer::expired);
}

void HighlightKeepAliveTimer::start(int ms)
{
    m_timer->start(ms);
}

void HighlightKeepAliveTimer::stop()
{
    m_timer->stop();
}
