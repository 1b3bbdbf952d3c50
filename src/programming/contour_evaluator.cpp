/*
 * Turns pixel coordinates into contour positions in two phases: prepare copies the parameters and
 * works out the geometry or seeds the generators, then position evaluates one pixel from that
 * state. The linear, bilinear, radial, conical and square shapes pass their raw position through
 * repeat, which folds it into periods. A change of parameters or matrix size needs a new prepare.
 */
#include "programming/contour_evaluator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

// A draw of the minimal-standard generator as an integer 0 to 511.
std::uint32_t drawOffset(std::minstd_rand& engine)
{
    for (;;) {
        const std::uint32_t raw = static_cast<std::uint32_t>(engine());
        // Values past 512 * 4194303 - 1 = 2147483135 are drawn again, which leaves 512 equally
        // wide buckets and keeps the quotient at 511 or less.
        if (raw - 1 <= 2147483135u)
            return (raw - 1) / 4194303u;
    }
}

} // namespace

ContourEvaluator::ContourEvaluator()
{
    m_params.type = ContourParameters::Mixed;
}

void ContourEvaluator::prepare(const ContourParameters& params, std::uint32_t width, std::uint32_t height,
                               bool fitCorners)
{
    m_params = params;
    m_width = width;
    m_height = height;
    m_x0 = m_y0 = m_x1 = m_y1 = 0.0;
    m_lineLength = 1.0;
    m_exponent = 5.0 / 11.0;
    m_tilt = 0.0;
    m_sine = 0.0;
    m_cosine = 1.0;
    const double w = width;
    const double h = height;
    switch (params.type) {
    case ContourParameters::Linear:
    case ContourParameters::Conical:
    case ContourParameters::Bilinear: {
        // The line from (-X, -Y) to (X, Y) runs through the matrix centre, and linear and bilinear
        // positions are distances from it. Angle 90 gives theta 0, a horizontal line.
        const int theta = (450 - int(params.angle)) % 360;
        const double radians = theta * DegreesToRadians;
        const double r = std::sqrt((w / 2) * (w / 2) + (h / 2) * (h / 2));
        const double X = r * std::cos(radians);
        const double Y = r * std::sin(radians);
        m_x0 = -X;
        m_y0 = -Y;
        m_x1 = X;
        m_y1 = Y;
        m_lineLength = 2 * r;
        // The signs pick the corner farthest from the line, and the extent is twice its distance:
        // 10 for a 10 by 10 matrix at angle 90.
        const double sw = theta < 180 ? -1.0 : 1.0;
        const double sh = (theta >= 90 && theta < 270) ? -1.0 : 1.0;
        extent =
            m_lineLength > 0 ? 2 * std::fabs(2 * X * (sh * h / 2 + Y) - 2 * Y * (sw * w / 2 + X)) / m_lineLength : 0.0;
        if (params.type == ContourParameters::Bilinear)
            extent /= 2;
        break;
    }
    case ContourParameters::Radial:
        extent = fitCorners ? std::sqrt(w * w + h * h) / 2 : h / 2;
        break;
    case ContourParameters::Square:
        extent = std::min(w, h) / 2;
        break;
    case ContourParameters::Noise:
        m_noise.seed(params.seed == 0 ? 1u : params.seed);
        break;
    case ContourParameters::PerlinNoise: {
        std::minstd_rand engine(params.seed == 0 ? 1u : params.seed);
        noiseOffsetX = drawOffset(engine);
        noiseOffsetY = drawOffset(engine);
        break;
    }
    case ContourParameters::Single:
        m_exponent = std::min(1.0, params.value / 65536.0);
        break;
    case ContourParameters::Shaped:
        m_tilt = params.shift * DegreesToRadians;
        m_sine = std::sin(params.angle * DegreesToRadians);
        m_cosine = std::cos(params.angle * DegreesToRadians);
        break;
    default:
        break;
    }
}

double ContourEvaluator::repeat(double p) const
{
    if (m_params.repeatStyle == ContourParameters::RepeatNone || m_params.repeatCount == 0)
        return p;
    // repeatCount is in 65536ths: 131072 gives a period of 0.5, so p = 0.6 falls in period n = 1
    // at f = 0.2. The triangle style runs odd periods backwards and returns 0.8.
    const float period = 65536.0f / float(m_params.repeatCount);
    const double n = std::trunc(p / period);
    const double f = (p - double(float(n * period))) / period;
    if (m_params.repeatStyle == ContourParameters::RepeatTriangle)
        return (std::int64_t(n) % 2 != 0) ? 1.0 - f : f;
    return f;
}

double ContourEvaluator::position(std::uint32_t px, std::uint32_t py)
{
    const double w = m_width;
    const double h = m_height;
    switch (m_params.type) {
    case ContourParameters::Linear: {
        if (extent <= 0 || m_lineLength <= 0)
            return 0.0;
        const double x = px - w / 2 + 0.5;
        const double y = -(py - h / 2 + 0.5);
        // Signed distance over extent lies between -0.5 and 0.5. For 10 by 10 at angle 90, row 0
        // gives 0.5 - 4.5 / 10 = 0.05 and row 9 gives 0.95.
        return repeat(0.5 - ((m_x1 - m_x0) * (y - m_y0) + (m_y0 - m_y1) * (x - m_x0)) / m_lineLength / extent);
    }
    case ContourParameters::Radial: {
        if (extent <= 0)
            return 0.0;
        const double dx = px - (w - 1) / 2;
        const double dy = py - (h - 1) / 2;
        double p = std::sqrt(dx * dx + dy * dy) / extent;
        if (m_params.repeatStyle == ContourParameters::RepeatNone)
            p = std::min(p, 1.0);
        return repeat(p);
    }
    case ContourParameters::Conical: {
        const double x = px - w / 2 + 0.5;
        const double y = py - h / 2 + 0.5;
        double a = std::fmod(std::atan2(y, x) / DegreesToRadians - m_params.angle + 90 + 720, 360.0);
        // A shift twists the cone by that many degrees at half the extent and in proportion
        // elsewhere. The result is cut to whole degrees from 0 to 359, so -30 becomes 330.
        if (m_params.shift != 0 && extent > 0) {
            double s = std::sqrt(x * x + y * y) * std::abs(m_params.shift) / (extent / 2);
            if (m_params.shift < 0)
                s = -s;
            a = double(((std::int64_t(a - s) % 360) + 360) % 360);
        }
        return repeat(a / 360);
    }
    case ContourParameters::Square: {
        const double m = std::min(w / 2, h / 2);
        if (m <= 0)
            return 0.0;
        const double ax = std::fabs(px - w / 2 + 0.5);
        const double ay = std::fabs(py - h / 2 + 0.5);
        double p;
        // The nearer side decides. In a 20 by 10 matrix m is 5, and the last column at mid-height
        // has ax = 9.5, giving (9.5 - 5) / 5 = 0.9.
        if (ax > w / 2 - h / 2 + ay)
            p = ax < w / 2 - m ? 0.0 : (ax - (w / 2 - m)) / m;
        else
            p = ay < h / 2 - m ? 0.0 : (ay - (h / 2 - m)) / m;
        return repeat(p);
    }
    case ContourParameters::Noise:
        // The value depends on the number of earlier calls and not on the pixel, so callers must
        // ask in a fixed order for a repeatable picture.
        return double(m_noise()) / 2147483647.0;
    case ContourParameters::PerlinNoise:
        return 0.5;
    case ContourParameters::Bilinear: {
        if (extent <= 0 || m_lineLength <= 0)
            return 0.0;
        const double x = px - w / 2;
        const double y = -(py - h / 2);
        return repeat(std::fabs((m_x1 - m_x0) * (y - m_y0) + (m_y0 - m_y1) * (x - m_x0)) / m_lineLength / extent);
    }
    case ContourParameters::Single: {
        if (w <= 0 || h <= 0)
            return 0.0;
        const double u = (px + 0.5) / w;
        const double v = (py + 0.5) / h;
        return 1.0 - std::pow(16 * u * (1 - u) * v * (1 - v), m_exponent);
    }
    case ContourParameters::Shaped: {
        const double m = std::min(w, h);
        if (m <= 0)
            return 0.0;
        const double rx = (2 * (px + 0.5) - w) / m;
        const double ry = (2 * (py + 0.5) - h) / m;
        const double q = (rx * m_sine + ry * m_cosine + std::tan(m_tilt) * std::fabs(rx * m_cosine - ry * m_sine)) / 2;
        // Any repeat style wraps with a period of 1 here; repeatCount plays no part.
        if (m_params.repeatStyle != ContourParameters::RepeatNone)
            return q - std::floor(q);
        return std::clamp(q, 0.0, 1.0);
    }
    default:
        return 0.0;
    }
}
