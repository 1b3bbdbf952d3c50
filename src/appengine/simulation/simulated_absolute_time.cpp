#include "appengine/simulation/simulated_absolute_time.h"

#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds rounded to whole seconds, halves to even.
qint64 roundToSeconds(double milliseconds)
{
    return qint64(std::nearbyint(milliseconds / 1000.0)) * 1000;
}

int intervalForRate(int rate)
{
    return std::max(16, 1000 / rate);
}

QDateTime computerTime(const QDateTime& utc)
{
    return utc.toLocalTime();
}

} // namespace

SimulatedAbsoluteTime::SimulatedAbsoluteTime(QObject* parent)
    : QObject(parent)
    , m_now([] { return std::chrono::steady_clock::now(); })
    , m_utcNow(&QDateTime::currentDateTimeUtc)
    , m_siteTime(&computerTime)
{
    m_resetAction = new QAction(this);
    connect(m_resetAction, &QAction::triggered, this, &SimulatedAbsoluteTime::resetToCurrentTime);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedAbsoluteTime::tick);
    resetToCurrentTime();
    retranslate();
    updateIcons();
}

SimulatedAbsoluteTime::~SimulatedAbsoluteTime() = default;

void SimulatedAbsoluteTime::setSteadyClock(SteadyClock clock)
{
    m_now = clock ? std::move(clock) : SteadyClock([] { return std::chrono::steady_clock::now(); });
}

void SimulatedAbsoluteTime::setUtcClock(UtcClock clock)
{
    m_utcNow = clock ? std::move(clock) : UtcClock(&QDateTime::currentDateTimeUtc);
}

void SimulatedAbsoluteTime::setSiteTime(SiteTime siteTime)
{
    m_siteTime = siteTime ? std::move(siteTime) : SiteTime(&computerTime);
}

QDateTime SimulatedAbsoluteTime::currentWallTime() const
{
    const QDateTime wall = m_siteTime(m_utcNow().toUTC());
    return QDateTime(wall.date(), wall.time(), Qt::UTC);
}

void SimulatedAbsoluteTime::retranslate()
{
    setActionText(m_resetAction, QCoreApplication::translate("SimulatedAbsoluteTime", "Reset"),
                  QCoreApplication::translate("SimulatedAbsoluteTime",
                                              "Set the simulated date and time to the current time"));
}

void SimulatedAbsoluteTime::updateIcons()
{
    m_resetAction->setIcon(Icons::loadIcon(QStringLiteral("reset")));
}

QDateTime SimulatedAbsoluteTime::currentDateTime() const
{
    return dateTimeAt(m_now());
}

QDateTime SimulatedAbsoluteTime::dateTimeAt(SteadyTime instant) const
{
    if (!m_base.isValid())
        return m_base;
    const int rate = m_timer.isActive() ? m_rate : 0;
    const double elapsed = std::chrono::duration<double, std::milli>(instant - m_anchor).count();
    return m_base.addMSecs(roundToSeconds(elapsed * rate));
}

void SimulatedAbsoluteTime::setDateTime(const QDate& date, const QTime& time)
{
    setDateTime(QDateTime(date, time, Qt::UTC));
}

void SimulatedAbsoluteTime::setDateTime(const QDateTime& dateTime)
{
    setDateTime(dateTime, m_now());
}

void SimulatedAbsoluteTime::setDateTime(const QDateTime& dateTime, SteadyTime anchor)
{
    m_followsWallTime = false;
    store(dateTime, anchor);
}

void SimulatedAbsoluteTime::store(const QDateTime& dateTime, SteadyTime anchor)
{
    m_anchor = anchor;
    if (dateTime == m_base)
        return;
    m_base = dateTime;
    emit timeChanged(m_base);
}

void SimulatedAbsoluteTime::resetToCurrentTime()
{
    store(currentWallTime(), m_now());
    m_followsWallTime = true;
}

void SimulatedAbsoluteTime::commit()
{
    const SteadyTime now = m_now();
    store(dateTimeAt(now), now);
}

void SimulatedAbsoluteTime::setRate(int rate)
{
    const int wanted = rate == 0 ? 1 : std::clamp(rate, 1, MaximumRate);
    if (wanted == m_rate)
        return;
    // The time run at the old rate stays: no jump at the change.
    commit();
    m_rate = wanted;
    m_timer.setInterval(intervalForRate(m_rate));
    emit rateChanged(m_rate);
}

void SimulatedAbsoluteTime::start()
{
    // A project opened a while ago and played now runs from now, not from
    // the moment it opened: nobody chose that time.
    if (m_followsWallTime)
        store(currentWallTime(), m_now());
    m_followsWallTime = false;
    m_anchor = m_now();
    m_timer.start();
}

void SimulatedAbsoluteTime::stop()
{
    commit();
    m_timer.stop();
}

void SimulatedAbsoluteTime::reset()
{
    resetToCurrentTime();
    if (m_rate == 1)
        return;
    commit();
    m_rate = 1;
    m_timer.setInterval(1000);
    emit rateChanged(1);
}

void SimulatedAbsoluteTime::tick()
{
    emit timeChanged(currentDateTime());
}
