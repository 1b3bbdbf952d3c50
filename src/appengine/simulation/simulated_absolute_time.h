#pragma once

// The simulated wall clock of a project simulation: a date and time the user
// may set anywhere, running at 1 to 3600 times real time. It never adds up
// ticks: the time is always the base plus the steady time elapsed since the
// base was set, times the rate, so it does not drift. Its "current time" is
// the wall clock of the site, not of this computer: the UTC instant now,
// read on the clock of the place the owner names. The time runs on the UTC
// scale and is read on the site's clock at every step, so the clock shows
// what the site's clock shows: it jumps an hour on when daylight saving
// starts and shows the repeated hour twice when it ends. A wall time set in
// the skipped hour is read past the change; one in the repeated hour is its
// first reading.

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QAction;

class SimulatedAbsoluteTime : public QObject
{
    Q_OBJECT

public:
    using SteadyTime = std::chrono::steady_clock::time_point;
    // Where "now" comes from; the steady clock unless a test sets another.
    using SteadyClock = std::function<SteadyTime()>;

    // The UTC instant now; the system's clock unless a test sets another.
    using UtcClock = std::function<QDateTime()>;
    // The reading of the site's wall clock at a UTC instant; the computer's
    // own local time unless the owner names the site.
    using SiteTime = std::function<QDateTime(const QDateTime& utc)>;

    static constexpr int MaximumRate = 3600;

    explicit SimulatedAbsoluteTime(QObject* parent = nullptr);
    ~SimulatedAbsoluteTime() override;

    void setSteadyClock(SteadyClock clock);
    SteadyTime now() const { return m_now(); }
    void setUtcClock(UtcClock clock);
    void setSiteTime(SiteTime siteTime);
    // The site's wall-clock reading now, as the clock keeps its times.
    QDateTime currentWallTime() const;

    // Whole seconds; frozen at the base while the clock is stopped.
    QDateTime currentDateTime() const;
    QDateTime dateTimeAt(SteadyTime instant) const;

    // Wall-clock readings, kept as UTC date-times without zone rules. A time
    // set here is kept: starting the clock runs on from it, and a rewind
    // comes back to it.
    void setDateTime(const QDate& date, const QTime& time);
    void setDateTime(const QDateTime& dateTime);
    void setDateTime(const QDateTime& dateTime, SteadyTime anchor);
    // Moves the time (a jump forward or back) without making it the time a
    // rewind comes back to.
    void moveTo(const QDateTime& dateTime);
    // The site's current time; until someone sets another or the clock runs,
    // starting the clock takes up the site's time of that moment.
    void resetToCurrentTime();
    // Stops the clock and goes back to where the next run starts: the time
    // the user set last, or (none set) the site's time when it starts.
    void rewind();
    // Folds the time run so far into the base.
    void commit();

    // 0 gives 1; above the maximum gives the maximum.
    void setRate(int rate);
    int rate() const { return m_rate; }
    int tickInterval() const { return m_timer.interval(); }
    bool isRunning() const { return m_timer.isActive(); }

    void start();
    void stop();
    // The current time at rate 1.
    void reset();

    // "Reset": back to the current date and time.
    QAction* resetAction() const { return m_resetAction; }
    void retranslate();
    void updateIcons();

signals:
    void timeChanged(const QDateTime& dateTime);
    void rateChanged(int rate);

private:
    void tick();
    void store(const QDateTime& utc, SteadyTime anchor);
    QDateTime wallTimeAt(const QDateTime& utc) const;
    QDateTime instantOf(const QDateTime& wallTime) const;
    QDateTime instantAt(SteadyTime instant) const;

    SteadyClock m_now;
    UtcClock m_utcNow;
    SiteTime m_siteTime;
    QDateTime m_base; // the UTC instant the clock was set to
    QDateTime m_setWallTime; // the wall time the user set; invalid: now
    SteadyTime m_anchor{};
    QAction* m_resetAction = nullptr;
    int m_rate = 1;
    bool m_followsWallTime = false;
    QTimer m_timer;
};
