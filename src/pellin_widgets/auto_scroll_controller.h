#pragma once

// Scrolls a scroll area while the pointer is held near or beyond the edges of
// its viewport (during a drag): the owner reports that the pointer is in an
// edge band and starts the controller, which scrolls on a timer, faster the
// further the pointer is outside, and stops by itself at the first tick that
// finds nothing to scroll on its active axes.

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;
class QTimerEvent;

class AutoScrollController : public QObject
{
    Q_OBJECT

public:
    enum Axis : unsigned { Horizontal = 1, Vertical = 2, BothAxes = 3 };

    AutoScrollController(QAbstractScrollArea* scrollArea, QObject* parent = nullptr);
    ~AutoScrollController() override;

    // False when disabled; otherwise whether the viewport point lies in an edge
    // band or outside the viewport.
    bool isInScrollZone(const QPoint& viewportPos) const;

    // Starts the timer unless it runs and replaces the active axes.
    void start(unsigned axes);
    // Removes those axes; the timer stops when none is left.
    void stop(unsigned axes);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActive() const { return m_timerId != 0; }
    unsigned getAxes() const { return m_axes; }

    // Takes effect at the next start of the timer.
    void setInterval(int milliseconds) { m_interval = milliseconds; }
    int getInterval() const { return m_interval; }
    void setBands(int left, int top, int right, int bottom);
    // 0 keeps the minimum step at any distance.
    void setRampDistance(unsigned pixels) { m_rampDistance = pixels; }
    void setSteps(int minimum, int maximum);

    // One tick at the given viewport position, as the timer does with the
    // cursor's position.
    void scrollFor(const QPoint& viewportPos);

signals:
    void scrolled(const QPoint& delta);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int step(int overshoot) const;
    void stopTimer();

    unsigned m_axes = 0;
    bool m_enabled = true;
    int m_leftBand = 16;
    int m_topBand = 16;
    int m_rightBand = 16;
    int m_bottomBand = 16;
    unsigned m_rampDistance = 64;
    int m_minimumStep = 16;
    int m_maximumStep = 64;
    int m_timerId = 0;
    int m_interval = 50;
    QAbstractScrollArea* m_scrollArea;
};
