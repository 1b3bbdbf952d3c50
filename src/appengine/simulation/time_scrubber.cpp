#include "appengine/simulation/time_scrubber.h"

#include "plan/time_cursor.h"

#include <QTimer>

TimeScrubber::TimeScrubber(TimeCursor& cursor, QObject* parent)
    : QObject(parent), m_cursor(cursor), m_timer(new QTimer(this))
{
    m_timer->setInterval(Interval);
    connect(m_timer, &QTimer::timeout, this, &TimeScrubber::poll);
    connect(&m_cursor, &TimeCursor::timeTypeChanged, this, [this](std::optional<TimeCursor::TimeType> type) {
        typeChanged(type ? std::optional<int>(int(*type)) : std::nullopt);
    });
}

TimeScrubber::~TimeScrubber() = default;

bool TimeScrubber::isScrubbing() const
{
    return m_timer->isActive();
}

void TimeScrubber::typeChanged(std::optional<int> type)
{
    if (type && *type == TimeCursor::Pointer) {
        m_timer->start();
        // The first seek comes before the pause the start brings.
        if (const auto time = m_cursor.time())
            emit timeChanged(*time);
        emit started();
        return;
    }
    m_timer->stop();
    emit finished();
}

void TimeScrubber::poll()
{
    // Every interval, moved or not: a held pointer keeps its place.
    if (const auto time = m_cursor.time())
        emit timeChanged(*time);
}
