#include "model/programming/fixture_hue_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Knot
{
    double x;
    double y;
};

// A shape-preserving cubic (monotone between neighbouring knots, so it never
// overshoots 0 or 255) through the knots, sampled at every entry from the
// first knot to the last.
void fillCurve(std::array<std::uint8_t, HueTableSize>& table, const std::vector<Knot>& knots)
{
    const std::size_t n = knots.size();
    std::vector<double> h(n - 1);
    std::vector<double> d(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        h[k] = knots[k + 1].x - knots[k].x;
        d[k] = (knots[k + 1].y - knots[k].y) / h[k];
    }
    std::vector<double> m(n, 0.0);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (d[k - 1] * d[k] <= 0.0)
            continue;
        const double w1 = 2.0 * h[k] + h[k - 1];
        const double w2 = h[k] + 2.0 * h[k - 1];
        m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
    }
    // One-sided end slopes must not point against their segment, nor be too steep.
    for (std::size_t end : {std::size_t(0), n - 1}) {
        const double slope = end == 0 ? d[0] : d[n - 2];
        if (m[end] * slope <= 0.0)
            m[end] = 0.0;
        else if (std::abs(m[end]) > 3.0 * std::abs(slope))
            m[end] = 3.0 * slope;
    }

    std::size_t k = 0;
    const auto first = static_cast<std::size_t>(knots.front().x);
    const auto last = static_cast<std::size_t>(knots.back().x);
    for (std::size_t i = first; i <= last; ++i) {
        while (k + 2 < n && double(i) > knots[k + 1].x)
            ++k;
        const double t = (double(i) - knots[k].x) / h[k];
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double value = (2 * t3 - 3 * t2 + 1) * knots[k].y + (t3 - 2 * t2 + t) * h[k] * m[k]
                             + (-2 * t3 + 3 * t2) * knots[k + 1].y + (t3 - t2) * h[k] * m[k + 1];
        table[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

// Straight lines between the knots, sampled at every entry from the first
// knot to the last.
void fillLines(std::array<std::uint8_t, HueTableSize>& table, const std::vector<Knot>& knots)
{
    std::size_t k = 0;
    const auto first = static_cast<std::size_t>(knots.front().x);
    const auto last = static_cast<std::size_t>(knots.back().x);
    for (std::size_t i = first; i <= last; ++i) {
        while (k + 2 < knots.size() && double(i) > knots[k + 1].x)
            ++k;
        const double t = (double(i) - knots[k].x) / (knots[k + 1].x - knots[k].x);
        const double value = knots[k].y + t * (knots[k + 1].y - knots[k].y);
        table[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

// Where the colour circle's sectors meet (red to yellow, yellow to green, ...):
// entry 2048 / 6 times the sector.
double sectorEdge(int sector)
{
    return double(HueTableSize) * sector / 6.0;
}

std::vector<Knot> knotsOf(std::initializer_list<double> levels)
{
    static const double positions[] = {0, 256, 512, 768, 1024, 1280, 1536, 1792, 2047};
    std::vector<Knot> knots;
    std::size_t i = 0;
    for (double level : levels)
        knots.push_back({positions[i++], level});
    return knots;
}

std::array<std::array<std::uint8_t, HueTableSize>, 6> makeCurves()
{
    std::array<std::array<std::uint8_t, HueTableSize>, 6> curves{};
    fillCurve(curves[0], knotsOf({255, 0, 0, 0, 0, 0, 128, 255, 255}));
    // Without amber, red, green and blue are the colour circle's own ramps
    // (through the sample rows): a colour a hue-table fixture shows then has
    // the levels an RGB fixture is given, and its white takes the grey part,
    // min(R, G, B). A smooth curve between the rows shifts every mixed colour
    // (200/50/0 became green 55).
    fillLines(curves[1], {{0, 255},
                          {256, 255},
                          {sectorEdge(1), 255},
                          {512, 127},
                          {sectorEdge(2), 0},
                          {1280, 0},
                          {sectorEdge(4), 0},
                          {1536, 128},
                          {sectorEdge(5), 255},
                          {2047, 255}});
    fillCurve(curves[2], knotsOf({0, 132, 255, 255, 254, 63, 0, 0, 0}));
    fillLines(curves[3], {{0, 0},
                          {256, 192},
                          {sectorEdge(1), 255},
                          {768, 255},
                          {sectorEdge(3), 254},
                          {1280, 63},
                          {sectorEdge(4), 0},
                          {2047, 0}});
    fillLines(
        curves[4],
        {{0, 0}, {sectorEdge(2), 0}, {768, 64}, {sectorEdge(3), 255}, {sectorEdge(5), 255}, {1792, 191}, {2047, 0}});
    // Amber rises by 2 per entry from 0 until it is full, then falls away before green.
    auto& amber = curves[5];
    for (std::size_t i = 0; i <= 128; ++i)
        amber[i] = static_cast<std::uint8_t>(std::min<std::size_t>(2 * i, 255));
    fillCurve(amber, {{128, 255}, {256, 255}, {512, 127}, {768, 0}, {1024, 0}, {2047, 0}});
    return curves;
}

} // namespace

const std::array<std::uint8_t, HueTableSize>& getHueCurve(HueCurve curve)
{
    static const auto curves = makeCurves();
    return curves[static_cast<std::size_t>(curve)];
}
