#pragma once

// The time the timeline editors show with their cursor line. Several sources
// place it: the pointer while it hovers or drags, a playing timeline
// simulation, and the playhead the user sets. The lowest source that has a
// time wins; observers hear first of a new winning source, then of its time.

#include <QObject>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

class TimeCursor : public QObject
{
    Q_OBJECT

public:
    enum TimeType : int { Pointer = 0, Simulation = 1, Playhead = 2 };

    explicit TimeCursor(QObject* parent = nullptr);
    ~TimeCursor() override;

    std::optional<std::chrono::milliseconds> time() const;
    std::optional<TimeType> timeType() const;
    // The time one source has set, whether it wins or not.
    std::optional<std::chrono::milliseconds> timeOf(TimeType type) const;
    void setTime(std::chrono::milliseconds time, TimeType type);
    void clearTime(TimeType type);
    void clear();

signals:
    void timeChanged(std::optional<std::chrono::milliseconds> time);
    void timeTypeChanged(std::optional<TimeCursor::TimeType> type);

private:
    // Sorted by source, at most one entry each.
    std::vector<std::pair<std::chrono::milliseconds, TimeType>> m_entries;
};
