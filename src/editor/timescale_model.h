#pragma once

// The zoom and scroll state of the timeline editor: the length of the edited
// timeline and the visible window onto it, in milliseconds, shared by every
// timeline widget of the scene editor, which redraw on `scaleChanged`. The
// window is never narrower than the minimum span and never starts before 0.
// It also owns the grid that dragged and clicked times snap to when they
// snap to nothing else.

#include <QObject>

#include <chrono>
#include <cstdint>

class TimescaleModel : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds MinimumSpan{1000};
    // A timeline's length never lies outside these (none: 0).
    static constexpr std::chrono::milliseconds MinimumLength{100};
    static constexpr std::chrono::milliseconds MaximumLength{86400000};

    explicit TimescaleModel(QObject* parent = nullptr);
    ~TimescaleModel() override;

    std::chrono::milliseconds start() const { return m_start; }
    std::chrono::milliseconds end() const { return m_end; }
    std::chrono::milliseconds length() const { return m_length; }
    std::chrono::milliseconds minimumSpan() const { return m_minimumSpan; }

    // The start stops at 0 and a minimum span before the end.
    void setStart(std::chrono::milliseconds t);
    // The end stops a minimum span after the start and at the length.
    void setEnd(std::chrono::milliseconds t);
    // Keeps the span; the window stays inside 0 .. length.
    void scrollTo(std::chrono::milliseconds t);
    // Announces every change of the length, even when the window stays.
    void setLength(std::chrono::milliseconds length);
    void setRange(std::chrono::milliseconds start, std::chrono::milliseconds end);
    bool isVisible(std::chrono::milliseconds t) const { return m_start <= t && t <= m_end; }
    // Zooms about the anchor time (clamped into the window) by 1.1 to the
    // power of steps: positive widens the window, negative narrows it.
    void zoom(std::chrono::milliseconds anchor, int steps);

    // The time rounded (halves away from zero) to the nearest grid line at
    // the scale (pixels per millisecond): a power of ten of at least 10 ms
    // spanning 4 pixels, quartered when that is 16 pixels wide or more,
    // halved when it is 8 or more. A scale that is no positive finite
    // number leaves the time as it is.
    static std::int64_t snapTime(std::int64_t time, double scale);

signals:
    void scaleChanged(std::chrono::milliseconds start, std::chrono::milliseconds end);

private:
    // Stores and tells when either changed.
    void store(std::chrono::milliseconds start, std::chrono::milliseconds end);

    std::chrono::milliseconds m_length{0};
    std::chrono::milliseconds m_start{0};
    std::chrono::milliseconds m_end{0};
    const std::chrono::milliseconds m_minimumSpan{MinimumSpan};
};
