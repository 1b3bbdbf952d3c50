#pragma once

// Turns a drag of the timeline editors' time cursor into a start, the
// dragged time every 100 ms (also while the pointer holds still) and a
// finish, so that a simulation can pause, follow the drag and resume. The
// drag's last time is always reported before the finish, even when the
// button comes up before the next 100 ms.

#include <QObject>

#include <chrono>
#include <optional>

class QTimer;
class TimeCursor;

class TimeScrubber : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 100;

    explicit TimeScrubber(TimeCursor& cursor, QObject* parent = nullptr);
    ~TimeScrubber() override;

    bool isScrubbing() const;

signals:
    void started();
    void timeChanged(std::chrono::milliseconds time);
    void finished();

private:
    void typeChanged(std::optional<int> type);
    void poll();
    void report(std::chrono::milliseconds time);

    TimeCursor& m_cursor;
    QTimer* m_timer;
    // The dragged time, and the last one reported.
    std::optional<std::chrono::milliseconds> m_dragged;
    std::optional<std::chrono::milliseconds> m_reported;
};
