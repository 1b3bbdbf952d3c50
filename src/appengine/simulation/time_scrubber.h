#pragma once

// Turns a drag of the timeline editors' time cursor into a start, the
// dragged time as the pointer moves (at most once a frame of the display,
// so that the plan can show each time it draws) and every 100 ms while the
// pointer holds still, and a finish, so that a simulation can pause, follow
// the drag and resume. The drag's last time is always reported before the
// finish, even when the button comes up before the next frame.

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
    // The timers' object names: the poll while the pointer holds still, the
    // frame after a move's report.
    static constexpr const char* PollName = "scrubberPoll";
    static constexpr const char* FrameName = "scrubberFrame";
    // The frame of a display whose rate is not known.
    static constexpr int DefaultFrameInterval = 16;

    // frameInterval 0: the primary screen's refresh rate decides.
    explicit TimeScrubber(TimeCursor& cursor, QObject* parent = nullptr, int frameInterval = 0);
    ~TimeScrubber() override;

    bool isScrubbing() const;
    int frameInterval() const;

signals:
    void started();
    void timeChanged(std::chrono::milliseconds time);
    void finished();

private:
    void typeChanged(std::optional<int> type);
    void poll();
    void moved(std::chrono::milliseconds time);
    void frameEnded();
    void report(std::chrono::milliseconds time);

    TimeCursor& m_cursor;
    QTimer* m_timer;
    // Runs for a frame after each report of a move; a move within it is
    // reported when it ends.
    QTimer* m_frame;
    // The dragged time, and the last one reported.
    std::optional<std::chrono::milliseconds> m_dragged;
    std::optional<std::chrono::milliseconds> m_reported;
};
