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
    return wallTimeAt(m_utcNow().toUTC());
}

QDateTime SimulatedAbsoluteTime::wallTimeAt(const QDateTime& utc) const
{
    const QDateTime wall = m_siteTime(utc);
    return QDateTime(wall.date(), wall.time(), Qt::UTC);
}

QDateTime SimulatedAbsoluteTime::instantOf(const QDateTime& wallTime) const
{
    // The site's offset a day before and a day after: a wall time the clock
    // shows is the instant of one of them (the earlier where it shows it
    // twice); one it skips is read with the offset before the change, which
    // puts it past the change by the hour skipped.
    const QDateTime wall(wallTime.date(), wallTime.time(), Qt::UTC);
    const auto offsetAt = [this](const QDateTime& utc) { return utc.secsTo(wallTimeAt(utc)); };
    const QDateTime before = wall.addSecs(-offsetAt(wall.addDays(-1)));
    const QDateTime after = wall.addSecs(-offsetAt(wall.addDays(1)));
    const bool beforeShows = wallTimeAt(before) == wall;
    const bool afterShows = wallTimeAt(after) == wall;
    if (beforeShows && afterShows)
        return std::min(before, after);
    if (afterShows)
        return after;
    return before;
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
    return m_base.isValid() ? wallTimeAt(instantAt(instant)) : QDateTime();
}

QDateTime SimulatedAbsoluteTime::instantAt(SteadyTime instant) const
{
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
    m_setWallTime = dateTime.isValid() ? QDateTime(dateTime.date(), dateTime.time(), Qt::UTC) : QDateTime();
    store(dateTime.isValid() ? instantOf(dateTime) : QDateTime(), anchor);
}

void SimulatedAbsoluteTime::moveTo(const QDateTime& dateTime)
{
    const QDateTime set = m_setWallTime;
    setDateTime(dateTime);
    m_setWallTime = set;
}

void SimulatedAbsoluteTime::rewind()
{
    stop();
    // Played again after a Stop, the simulation starts at a time somebody
    // chose, never where the last run happened to stop minutes ago.
    if (m_setWallTime.isValid()) {
        const QDateTime set = m_setWallTime;
        setDateTime(set);
        return;
    }
    resetToCurrentTime();
}

void SimulatedAbsoluteTime::store(const QDateTime& utc, SteadyTime anchor)
{
    m_anchor = anchor;
    if (utc == m_base)
        return;
    m_base = utc;
    emit timeChanged(m_base.isValid() ? wallTimeAt(m_base) : m_base);
}

void SimulatedAbsoluteTime::resetToCurrentTime()
{
    store(m_utcNow().toUTC(), m_now());
    m_followsWallTime = true;
    m_setWallTime = QDateTime();
}

void SimulatedAbsoluteTime::commit()
{
    const SteadyTime now = m_now();
    if (m_base.isValid())
        store(instantAt(now), now);
    else
        m_anchor = now;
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
        store(m_utcNow().toUTC(), m_now());
    m_followsWallTime = false;
    // Started again while it runs (a simulation taken up after the scene
    // editor): the time run so far stays.
    if (m_timer.isActive())
        commit();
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
