#include "appengine/simulation/time_scrubber.h"

#include "plan/time_cursor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

int displayFrameInterval()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0 && rate <= 1000.0))
        return TimeScrubber::DefaultFrameInterval;
    return std::max(1, int(std::lround(1000.0 / rate)));
}

} // namespace

TimeScrubber::TimeScrubber(TimeCursor& cursor, QObject* parent, int frameInterval)
    : QObject(parent), m_cursor(cursor), m_timer(new QTimer(this)), m_frame(new QTimer(this))
{
    m_timer->setObjectName(QLatin1String(PollName));
    m_timer->setInterval(Interval);
    connect(m_timer, &QTimer::timeout, this, &TimeScrubber::poll);
    m_frame->setObjectName(QLatin1String(FrameName));
    m_frame->setSingleShot(true);
    m_frame->setTimerType(Qt::PreciseTimer);
    m_frame->setInterval(frameInterval > 0 ? frameInterval : displayFrameInterval());
    connect(m_frame, &QTimer::timeout, this, &TimeScrubber::frameEnded);
    connect(&m_cursor, &TimeCursor::timeTypeChanged, this, [this](std::optional<TimeCursor::TimeType> type) {
        typeChanged(type ? std::optional<int>(int(*type)) : std::nullopt);
    });
    connect(&m_cursor, &TimeCursor::timeChanged, this, [this](std::optional<std::chrono::milliseconds> time) {
        if (isScrubbing() && time && m_cursor.timeType() == TimeCursor::Pointer)
            moved(*time);
    });
}

TimeScrubber::~TimeScrubber() = default;

bool TimeScrubber::isScrubbing() const
{
    return m_timer->isActive();
}

int TimeScrubber::frameInterval() const
{
    return m_frame->interval();
}

void TimeScrubber::moved(std::chrono::milliseconds time)
{
    m_dragged = time;
    // The first move of a frame shows at once; the frame's later ones wait
    // for its end, and only the last of them is reported.
    if (m_frame->isActive())
        return;
    if (m_dragged != m_reported)
        report(time);
    m_frame->start();
}

void TimeScrubber::frameEnded()
{
    if (!isScrubbing() || !m_dragged || m_dragged == m_reported)
        return;
    report(*m_dragged);
    m_frame->start();
}

void TimeScrubber::typeChanged(std::optional<int> type)
{
    if (type && *type == TimeCursor::Pointer) {
        m_timer->start();
        m_frame->stop();
        m_dragged = m_cursor.time();
        m_reported.reset();
        // The first seek comes before the pause the start brings.
        if (m_dragged) {
            report(*m_dragged);
            m_frame->start();
        }
        emit started();
        return;
    }
    // The pointer's entry is gone by now: the cursor shows another source,
    // so the drag's end is the time kept from it. A drag of the pointer
    // alone (an element painted or moved) leaves the user's playhead where
    // it was, and the cursor line shows it again: outside a simulation the
    // look shown goes back to it too, instead of staying where the pointer
    // was let go. (A ruler drag moves the playhead with the pointer.)
    const auto playhead = m_cursor.timeOf(TimeCursor::Playhead);
    const bool toPlayhead = playhead && !m_cursor.timeOf(TimeCursor::Simulation);
    const std::optional<std::chrono::milliseconds> end = toPlayhead ? playhead : m_dragged;
    const bool unreported = isScrubbing() && end && end != m_reported;
    m_timer->stop();
    m_frame->stop();
    if (unreported)
        report(*end);
    m_dragged.reset();
    m_reported.reset();
    emit finished();
}

void TimeScrubber::poll()
{
    // Every interval, moved or not: a held pointer keeps its place.
    if (const auto time = m_cursor.time())
        report(*time);
}

void TimeScrubber::report(std::chrono::milliseconds time)
{
    m_reported = time;
    emit timeChanged(time);
}
