/*
 * A timer tick maps the cursor to a viewport point, and scrollFor turns that point into one step
 * per active axis, writes the scroll bars and emits the distance. The axis mask and the timer go
 * together: start sets both, while stop clears bits and kills the timer once the mask is empty. An
 * axis whose tick asks for no movement is dropped and needs another start to scroll again.
 */
#include "pellin_widgets/auto_scroll_controller.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

AutoScrollController::AutoScrollController(QAbstractScrollArea* scrollArea, QObject* parent)
    : QObject(parent)
    , m_scrollArea(scrollArea)
{
}

AutoScrollController::~AutoScrollController() = default;

// Uses the same limits as scrollFor, so the two agree on where a band begins. With a viewport 200
// wide and bands of 16, x from 16 to 182 is inside and 183 is already in the right band.
bool AutoScrollController::isInScrollZone(const QPoint& viewportPos) const
{
    if (!m_enabled || !m_scrollArea)
        return false;
    const QWidget* viewport = m_scrollArea->viewport();
    const int right = viewport->width() - 1;
    const int bottom = viewport->height() - 1;
    const bool insideX = m_leftBand <= viewportPos.x() && viewportPos.x() < right - m_rightBand;
    const bool insideY = m_topBand <= viewportPos.y() && viewportPos.y() < bottom - m_bottomBand;
    return !(insideX && insideY);
}

void AutoScrollController::start(unsigned axes)
{
    if (!m_enabled)
        return;
    // A running timer is kept, so repeated calls during a drag do not put off the next tick.
    if (m_timerId == 0)
        m_timerId = startTimer(m_interval, Qt::CoarseTimer);
    m_axes = axes & BothAxes;
}

void AutoScrollController::stop(unsigned axes)
{
    m_axes &= ~axes;
    if (m_axes == 0)
        stopTimer();
}

void AutoScrollController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        stop(BothAxes);
}

void AutoScrollController::setBands(int left, int top, int right, int bottom)
{
    m_leftBand = left;
    m_topBand = top;
    m_rightBand = right;
    m_bottomBand = bottom;
}

void AutoScrollController::setSteps(int minimum, int maximum)
{
    m_minimumStep = minimum;
    m_maximumStep = maximum;
}

void AutoScrollController::stopTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

int AutoScrollController::step(int overshoot) const
{
    if (m_rampDistance == 0)
        return m_minimumStep;
    // With steps of 16 to 64 over 64 pixels, an overshoot of 32 gives 16 + 48 * 0.5 = 40, and 64
    // or more gives 64.
    const double ramp = std::min(1.0, double(overshoot) / double(m_rampDistance));
    return static_cast<int>(m_minimumStep + (m_maximumStep - m_minimumStep) * ramp);
}

void AutoScrollController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    if (!m_scrollArea) {
        stop(BothAxes);
        return;
    }
    scrollFor(m_scrollArea->viewport()->mapFromGlobal(QCursor::pos()));
}

void AutoScrollController::scrollFor(const QPoint& p)
{
    if (!m_scrollArea)
        return;
    const QWidget* viewport = m_scrollArea->viewport();
    const int width = viewport->width() - 1;
    const int height = viewport->height() - 1;
    QScrollBar* horizontalBar = m_scrollArea->horizontalScrollBar();
    QScrollBar* verticalBar = m_scrollArea->verticalScrollBar();
    const int h = horizontalBar->value();
    const int v = verticalBar->value();

    // In a band but still inside the viewport the overshoot is held at 0, which gives the minimum
    // step; x = -32 has an overshoot of 32.
    int horizontalTarget = h;
    if (m_axes & Horizontal) {
        if (p.x() < m_leftBand)
            horizontalTarget = h - step(std::max(0, -p.x()));
        else if (p.x() >= width - m_rightBand)
            horizontalTarget = h + step(std::max(0, p.x() - width));
    }
    int verticalTarget = v;
    if (m_axes & Vertical) {
        if (p.y() < m_topBand)
            verticalTarget = v - step(std::max(0, -p.y()));
        else if (p.y() >= height - m_bottomBand)
            verticalTarget = v + step(std::max(0, p.y() - height));
    }

    const int dx = horizontalTarget - h;
    if (dx == 0)
        stop(Horizontal);
    else
        horizontalBar->setValue(horizontalTarget);
    const int dy = verticalTarget - v;
    // An axis that is not active has kept its old value as target, so it ends up here too, where
    // clearing its bit again changes nothing.
    if (dy == 0) {
        stop(Vertical);
        if (dx == 0)
            return;
    } else {
        verticalBar->setValue(verticalTarget);
    }
    emit scrolled(QPoint(dx, dy));
}
