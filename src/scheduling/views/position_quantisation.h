#pragma once

// Rounds a cell to a time step of 1, 3, 5, 10, 15, 30 or 60 cells, the
// coarsest whose on-screen length is at most the minimum spacing: with one
// cell a minute, snapping follows the zoom from minutes to hours.

#include <QPoint>
#include <QSizeF>

#include <array>
#include <cstdint>

namespace Scheduling::Mouse {

class PositionQuantisation
{
public:
    enum Rounding { Down = 0, Nearest = 1, Up = 2 };
    enum Axis { XAxis = 1, YAxis = 2 };

    static constexpr std::array<int, 7> defaultLevels{1, 3, 5, 10, 15, 30, 60};

    // Pixels per cell; ignored when a component is 0 or less, or when both
    // are (fuzzily) unchanged.
    void setUnitSize(QSizeF size);
    void setAxes(int axes);
    // Pixels; 0 is stored as 1. Takes effect at the next recomputation.
    void setMinimumSpacing(int pixels);

    QPoint quantise(QPoint cell, Rounding rounding) const;
    static int quantise(int value, int step, Rounding rounding);

    int axes() const { return m_axes; }
    int minimumSpacing() const { return m_minimumSpacing; }
    QSizeF unitSize() const { return m_unitSize; }
    int stepX() const { return m_stepX; }
    int stepY() const { return m_stepY; }

private:
    void recompute();
    int stepFor(double unitLength) const;

    int m_axes = 0;
    std::uint8_t m_minimumSpacing = 1;
    QSizeF m_unitSize{1.0, 1.0};
    int m_stepX = 1;
    int m_stepY = 1;
};

} // namespace Scheduling::Mouse
