#pragma once

// Spreads an effect's time over what it covers: the cells of a pixel matrix
// (wipes, irises, radial wipes, curtains) or the fixtures of an ordered list
// (the order skew with its groups and shuffled order). Set up once per
// effect, then asked per cell or fixture for its fixed part and start offset.

#include <cstdint>
#include <vector>

class TimelineEl;

class SkewGeometry
{
public:
    // Pixel-matrix effects (types 200 to 219) take the 2D skew of the element's
    // skew type with the angle (low half) and percentage (high half) of its
    // skew direction; other effects the order skew with the direction, the
    // group count (value2) and the group size (value3). A height of -1 marks
    // an ordered list of `width` fixtures.
    static SkewGeometry fromEffect(const TimelineEl& element, std::uint32_t seed, std::uint32_t width,
                                   std::int32_t height);
    static SkewGeometry fromValues(std::uint32_t kind, std::uint32_t angle, std::uint32_t percentage,
                                   std::uint32_t width, std::uint32_t height);

    // 2D skew: `duration` becomes the fixed part, `offset` the cell's start.
    void splitForCell(std::uint32_t x, std::uint32_t y, std::int32_t& duration, std::int32_t& offset) const;
    // Order skew: the same for the fixture at an index of the order.
    void splitForIndex(std::uint32_t index, std::int32_t& duration, std::int32_t& offset) const;

    // The cell value 0 to 1 of a 2D skew (0 for "None").
    double cellValue(std::uint32_t x, std::uint32_t y) const;

private:
    void setUp2D(std::uint32_t kind, std::uint32_t angle, std::uint32_t percentage);

    bool m_twoDimensional = false;
    std::uint32_t m_kind = 0;
    std::uint32_t m_width = 0;
    std::int32_t m_height = 0;
    // Wipes and curtains.
    bool m_reversed = false;
    double m_dx = 0.0;
    double m_dy = 0.0;
    double m_axisLength = 0.0;
    double m_distance = 0.0;
    // Irises.
    double m_radius = 0.0;
    bool m_outward = true;
    // Radial wipes.
    std::int32_t m_startAngle = 0;
    std::uint32_t m_percentage = 0;
    // Order skew.
    std::uint32_t m_direction = 0;
    std::uint32_t m_groupCount = 0;
    std::uint32_t m_groupSize = 1;
    std::vector<std::uint16_t> m_shuffled;
};
