/*
 * Picks a snapping step for each axis from the zoom and rounds cell coordinates to multiples of
 * it. Changing the unit size or the axes runs recompute(), which stores the steps that the member
 * quantise() then reads. An axis left out of m_axes gets step 1, which leaves its coordinate as it
 * is.
 */
#include "scheduling/views/position_quantisation.h"

#include "pellin_core/gui/interface_scale.h"

#include <algorithm>
#include <cmath>

namespace Scheduling::Mouse {

namespace {

// Equal within 10^-12, relatively, or absolutely when either is 0.
bool nearlyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

void PositionQuantisation::setUnitSize(QSizeF size)
{
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    if (nearlyEqual(size.width(), m_unitSize.width()) && nearlyEqual(size.height(), m_unitSize.height()))
        return;
    m_unitSize = size;
    recompute();
}

void PositionQuantisation::setAxes(int axes)
{
    if (axes == m_axes)
        return;
    m_axes = axes;
    recompute();
}

void PositionQuantisation::setMinimumSpacing(int pixels)
{
    m_minimumSpacing = static_cast<std::uint8_t>(std::clamp(pixels, 1, 255));
}

int PositionQuantisation::stepFor(double unitLength) const
{
    if (!(unitLength > 0.0))
        return defaultLevels.back(); // cells of no size: the coarsest step
    const double v = Pellin::dpiScaled(m_minimumSpacing) / unitLength;
    int step = defaultLevels.front();
    // The levels ascend, so the last one that fits wins: 10 scaled pixels over cells of 0.5 pixel
    // give v = 20 and step 15. When v is below 1, the finest step stays.
    for (const int level : defaultLevels) {
        if (level <= v)
            step = level;
    }
    return step;
}

void PositionQuantisation::recompute()
{
    m_stepX = (m_axes & XAxis) ? stepFor(m_unitSize.width()) : 1;
    m_stepY = (m_axes & YAxis) ? stepFor(m_unitSize.height()) : 1;
}

int PositionQuantisation::quantise(int value, int step, Rounding rounding)
{
    if (step <= 1)
        return value;
    // The % below truncates towards zero, so v is shifted first: with step 5, Down takes -7 to -11
    // and then -10. The wider type keeps the shift from overflowing.
    long long v = value;
    switch (rounding) {
    case Down:
        if (v < 0)
            v -= step - 1;
        break;
    case Nearest:
        // Halves go away from zero: with step 10, 5 becomes 10 and -5 becomes -10.
        v += v >= 0 ? step / 2 : -(step / 2);
        break;
    case Up:
        if (v >= 0)
            v += step - 1;
        break;
    }
    v -= v % step;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

QPoint PositionQuantisation::quantise(QPoint cell, Rounding rounding) const
{
    return QPoint(quantise(cell.x(), m_stepX, rounding), quantise(cell.y(), m_stepY, rounding));
}

} // namespace Scheduling::Mouse
