#include "model/programming/dimmer_curve.h"

#include "archive/stream.h"
#include "model/core/dimmer_curve_id.h"
#include "model/core/enum_names.h"
#include "model/programming/builtin_objects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Levels = DimmerCurve::Levels;

struct Anchor
{
    int level;
    int output;
};

// A smooth curve through the anchors that never overshoots between them
// (monotone cubic Hermite interpolation), covering levels from the first to
// the last anchor.
void throughAnchors(Levels& out, const std::vector<Anchor>& anchors)
{
    const std::size_t n = anchors.size();
    std::vector<double> secant(n - 1), tangent(n);
    for (std::size_t k = 0; k + 1 < n; ++k)
        secant[k] = double(anchors[k + 1].output - anchors[k].output) / (anchors[k + 1].level - anchors[k].level);
    tangent[0] = secant[0];
    tangent[n - 1] = secant[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k)
        tangent[k] = secant[k - 1] * secant[k] <= 0 ? 0 : (secant[k - 1] + secant[k]) / 2;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (secant[k] == 0) {
            tangent[k] = tangent[k + 1] = 0;
            continue;
        }
        const double a = tangent[k] / secant[k];
        const double b = tangent[k + 1] / secant[k];
        const double s = a * a + b * b;
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            tangent[k] = t * a * secant[k];
            tangent[k + 1] = t * b * secant[k];
        }
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Anchor& p = anchors[k];
        const Anchor& q = anchors[k + 1];
        const double h = q.level - p.level;
        for (int level = p.level; level <= q.level; ++level) {
            const double t = (level - p.level) / h;
            const double t2 = t * t, t3 = t2 * t;
            const double v = (2 * t3 - 3 * t2 + 1) * p.output + (t3 - 2 * t2 + t) * h * tangent[k]
                           + (-2 * t3 + 3 * t2) * q.output + (t3 - t2) * h * tangent[k + 1];
            out[level] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(v), 0, 255));
        }
    }
}

Levels makeLevels(std::uint32_t id)
{
    Levels l{};
    switch (id) {
    case DimmerCurveNonDim:
        l.fill(255);
        l[0] = 0;
        break;
    case DimmerCurvePreheat5:
    case DimmerCurvePreheat10: {
        const int floor = id == DimmerCurvePreheat5 ? 12 : 25;
        for (int i = 0; i < 256; ++i)
            l[i] = static_cast<std::uint8_t>(std::max(floor, i));
        break;
    }
    case DimmerCurveAccelerate:
        throughAnchors(l, {{0, 0}, {64, 17}, {128, 42}, {192, 129}, {255, 255}});
        break;
    case DimmerCurveBrake:
        throughAnchors(l, {{64, 128}, {128, 213}, {192, 239}, {254, 255}, {255, 255}});
        for (int i = 0; i <= 64; ++i)
            l[i] = static_cast<std::uint8_t>(2 * i);
        break;
    case DimmerCurveDamped:
        throughAnchors(l, {{0, 0}, {64, 17}, {128, 129}, {192, 239}, {254, 255}, {255, 255}});
        break;
    case DimmerCurveSquareLaw:
        throughAnchors(l, {{0, 0}, {1, 8}, {64, 121}, {128, 177}, {192, 219}, {255, 255}});
        break;
    default: // linear
        for (int i = 0; i < 256; ++i)
            l[i] = static_cast<std::uint8_t>(i);
        break;
    }
    return l;
}

} // namespace

DimmerCurve DimmerCurve::makeBuiltIn(std::uint32_t id)
{
    return DimmerCurve(Tarnel::getDimmerCurveName(static_cast<DimmerCurveId>(id)), makeLevels(id));
}

void DimmerCurve::createDefaults(Archive::DatabaseId databaseId)
{
    BuiltInObjects::addMissing<DimmerCurve>(databaseId);
}

void DimmerCurve::load(Archive::InStream& in)
{
    in >> m_name;
    for (std::uint8_t& level : m_levels) {
        quint8 v = 0;
        in >> v;
        level = v;
    }
}

void DimmerCurve::save(Archive::OutStream& out) const
{
    out << m_name;
    for (std::uint8_t level : m_levels)
        out << quint8(level);
}

std::uint8_t DimmerCurve::apply8(int level) const { return m_levels[std::clamp(level, 0, 255)]; }

std::int32_t DimmerCurve::apply16(std::int32_t level) const
{
    if (level <= 0)
        return m_levels[0] * 257;
    if (level >= 65535)
        return m_levels[255] * 257;
    // Entry i stands at i x 257 on the 16-bit scale, so each span between
    // entries is 257 steps wide: the level falls exactly on its entry (an
    // 8-bit level v x 257 comes out as the curve's v x 257), and between
    // entries each step moves the entries' difference over 257, exact in
    // whole steps. Scaling by 255 / 65536 instead put 51400 (200 x 257)
    // inside the span below 200 and lost one step on the straight curve.
    const auto at = std::uint32_t(level);
    const std::uint32_t i = at / 257u;
    const std::int64_t r = at % 257u;
    const std::int64_t difference = std::int64_t(m_levels[i + 1]) - m_levels[i];
    return static_cast<std::int32_t>(m_levels[i] * 257 + r * difference);
}
