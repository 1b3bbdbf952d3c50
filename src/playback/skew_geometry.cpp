/*
 * Gives each cell of a matrix a value from 0 to 1 and turns it into a start offset, or leaves the
 * timing of an ordered list to Look::skewTiming. The factory functions store the size first, since
 * setUp2D derives the axis, reach and radius from it. The queries only read what was set up, so
 * cells and indexes can be asked for in any order. splitForCell and splitForIndex each do nothing
 * on an object set up for the other mode.
 */
#include "playback/skew_geometry.h"

#include "model/core/skew_2d_type.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "model/programming/look.h"
#include "model/programming/timeline_el.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Tiny = 1e-9;

bool isPixelMatrixEffect(std::int32_t type)
{
    return type >= TimelineElMedia && type <= TimelineElGradientMesh;
}

} // namespace

SkewGeometry SkewGeometry::fromEffect(const TimelineEl& element, std::uint32_t seed, std::uint32_t width,
                                      std::int32_t height)
{
    SkewGeometry geometry;
    geometry.m_width = width;
    geometry.m_height = height;
    if (isPixelMatrixEffect(element.getType())) {
        // One word carries both values: 0x0032005A gives angle 90 and percentage 50.
        geometry.setUp2D(element.skewType, element.skewDirection & 0xFFFFu, element.skewDirection >> 16);
        return geometry;
    }
    geometry.m_kind = element.skewType;
    // The direction shares its word with the 2D angle; only the low half counts here.
    geometry.m_direction = element.skewDirection & 0xFFFFu;
    geometry.m_groupCount = element.value2;
    geometry.m_groupSize = element.value3;
    // Worked out once here, so that each later index is answered from the same order.
    if (geometry.m_direction == SkewDirectionShuffled)
        geometry.m_shuffled = Look::shuffledSteps(width, seed + 1, geometry.m_groupCount, geometry.m_groupSize);
    return geometry;
}

SkewGeometry SkewGeometry::fromValues(std::uint32_t kind, std::uint32_t angle, std::uint32_t percentage,
                                      std::uint32_t width, std::uint32_t height)
{
    SkewGeometry geometry;
    geometry.m_width = width;
    geometry.m_height = static_cast<std::int32_t>(height);
    geometry.setUp2D(kind, angle, percentage);
    return geometry;
}

void SkewGeometry::setUp2D(std::uint32_t kind, std::uint32_t angle, std::uint32_t percentage)
{
    m_twoDimensional = true;
    // A kind outside the range becomes Skew2DNone, for which splitForCell leaves its arguments as
    // they came.
    m_kind = (kind >= Skew2DWipe && kind <= Skew2DRadialWipeAnticlockwise) ? kind : Skew2DNone;
    m_percentage = percentage;
    // Half the span between the outermost cell centres: 9 by 7 cells give cx 4, cy 3 and r 5.
    const double cx = (double(m_width) - 1) * 0.5;
    const double cy = (double(m_height) - 1) * 0.5;
    const double r = std::sqrt(cx * cx + cy * cy);
    switch (m_kind) {
    case Skew2DWipe:
    case Skew2DCurtainOpen:
    case Skew2DCurtainClose: {
        const double radians = angle * std::numbers::pi / 180.0;
        m_reversed = m_kind == Skew2DCurtainClose;
        m_dx = std::sin(radians) * r;
        m_dy = std::cos(radians) * r;
        m_axisLength = std::sqrt(4 * m_dx * m_dx + 4 * m_dy * m_dy);
        // Picks the corner farthest from the axis through the centre; its distance scales the cell
        // values to the range 0 to 1. The comparisons expect an angle below 360. For 9 by 7 cells
        // at angle 0 the wipe takes the corner (4, -3), at distance 4.
        double cornerX;
        double cornerY;
        if (m_kind == Skew2DWipe) {
            cornerX = (angle >= 90 && angle < 270) ? -cx : cx;
            cornerY = angle < 180 ? -cy : cy;
        } else {
            cornerX = angle < 180 ? -cx : cx;
            cornerY = (angle >= 90 && angle < 270) ? -cy : cy;
        }
        m_distance = m_axisLength > 0
                         ? std::fabs(2 * m_dx * (cornerY + m_dy) - 2 * m_dy * (cornerX + m_dx)) / m_axisLength
                         : 0.0;
        break;
    }
    case Skew2DIrisOpen:
    case Skew2DIrisClose:
        m_radius = r;
        m_outward = m_kind != Skew2DIrisClose;
        break;
    case Skew2DRadialWipeClockwise:
    case Skew2DRadialWipeAnticlockwise:
        m_startAngle = static_cast<std::int32_t>(angle);
        break;
    default:
        break;
    }
}

double SkewGeometry::cellValue(std::uint32_t x, std::uint32_t y) const
{
    if (!m_twoDimensional)
        return 0.0;
    const double px = x + 0.5 - m_width * 0.5;
    const double py = y + 0.5 - m_height * 0.5;
    // A matrix without extent along the skew gives every cell the start
    // (rounding leaves a remnant of the order of 1e-16 there, not a zero).
    switch (m_kind) {
    case Skew2DWipe:
        if (m_axisLength <= Tiny || m_distance <= Tiny)
            return 0.0;
        // The signed distance runs from one side to the other: for 9 by 7 cells at angle 0 it
        // gives 0.5 + px / 8, so 0 at x = 0 and 1 at x = 8.
        return 0.5 - ((2 * m_dx * (-py + m_dy) - 2 * m_dy * (px + m_dx)) / m_axisLength / m_distance) * 0.5;
    case Skew2DCurtainOpen:
    case Skew2DCurtainClose: {
        if (m_axisLength <= Tiny || m_distance <= Tiny)
            return 0.0;
        // The absolute distance treats both sides of the axis alike: in the same example 0 at px
        // 0, and 1 at px -4 and 4.
        const double e = std::fabs(2 * m_dx * (-py + m_dy) - 2 * m_dy * (px + m_dx)) / m_axisLength / m_distance;
        return m_reversed ? 1.0 - e : e;
    }
    case Skew2DIrisOpen:
    case Skew2DIrisClose: {
        if (m_radius <= Tiny)
            return 0.0;
        const double e = std::sqrt(px * px + py * py) / m_radius;
        return m_outward ? e : 1.0 - e;
    }
    case Skew2DRadialWipeClockwise:
    case Skew2DRadialWipeAnticlockwise: {
        // The centre cell has no angle: it starts first.
        if (px == 0.0 && py == 0.0)
            return 0.0;
        // A px of 0 is handled apart to avoid dividing by it.
        const double turn =
            px == 0.0 ? (py > 0 ? 90.0 : -90.0) : std::trunc(std::atan(py / px) * 180.0 / std::numbers::pi);
        // With start angle 0, a cell straight towards y = 0 gives 450 - 90 = 360, so 0 degrees;
        // one straight towards larger x gives 450, so 90 degrees and a value of 0.25. A start
        // angle of at most 360 keeps raw from going negative before the unsigned cast.
        const std::int64_t raw = (px >= 0 ? 450 : 630) + static_cast<std::int64_t>(turn) - m_startAngle;
        const std::uint32_t degrees = static_cast<std::uint32_t>(raw) % 360u;
        const double e = degrees / 360.0;
        return m_kind == Skew2DRadialWipeAnticlockwise ? 1.0 - e : e;
    }
    default:
        return 0.0;
    }
}

void SkewGeometry::splitForCell(std::uint32_t x, std::uint32_t y, std::int32_t& duration, std::int32_t& offset) const
{
    if (!m_twoDimensional || m_kind == Skew2DNone)
        return;
    const double e = cellValue(x, y);
    const std::uint32_t t = static_cast<std::uint32_t>(duration);
    // A duration of 1000 at 30 percent has a fixed part of 300; a cell value of 0.5 then starts at
    // 350, half of the remaining 700. The product is formed in 64 bits so that a long duration
    // does not overflow.
    const std::uint32_t fixed = static_cast<std::uint32_t>((std::uint64_t(t) * m_percentage) / 100);
    duration = static_cast<std::int32_t>(fixed);
    offset = static_cast<std::int32_t>(std::trunc((double(t) - double(fixed)) * e));
}

void SkewGeometry::splitForIndex(std::uint32_t index, std::int32_t& duration, std::int32_t& offset) const
{
    // On this return nothing is written, so the caller's offset must already hold a usable value.
    // A negative duration would become a huge one in the unsigned cast below.
    if (m_twoDimensional || m_kind < SkewTypeSnaps || m_kind > SkewTypeMultispeed || duration < 0)
        return;
    const Look::Timing timing = Look::skewTiming(m_kind, m_direction, static_cast<std::uint32_t>(duration), index,
                                                 m_width, m_shuffled, m_groupCount, m_groupSize);
    duration = static_cast<std::int32_t>(timing.fade);
    offset = static_cast<std::int32_t>(timing.delay);
}
