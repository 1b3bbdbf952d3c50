#include "pellin_core/gui/black_body_colour.h"

#include <algorithm>
#include <cmath>

namespace Pellin {

namespace {

struct Chromaticity
{
    double x;
    double y;
};

// Kim, Kim, Lee, Kang and Kang, "Design of advanced color temperature
// control system for HDTV applications" (2002): the CIE 1931 xy of the
// Planckian locus.
Chromaticity planckianLocus(double kelvin)
{
    const double t = std::clamp(kelvin, BlackBodyFitLowest, BlackBodyFitHighest);
    const double u = 1000.0 / t;
    const double x = t < 4000.0 ? ((-0.2661239 * u - 0.2343589) * u + 0.8776956) * u + 0.179910
                                : ((-3.0258469 * u + 2.1070379) * u + 0.2226347) * u + 0.240390;
    double y = 0;
    if (t < 2222.0)
        y = ((-1.1063814 * x - 1.34811020) * x + 2.18555832) * x - 0.20219683;
    else if (t < 4000.0)
        y = ((-0.9549476 * x - 1.37418593) * x + 2.09137015) * x - 0.16748867;
    else
        y = ((3.0817580 * x - 5.87338670) * x + 3.75112997) * x - 0.37001483;
    return {x, y};
}

// The sRGB transfer curve (IEC 61966-2-1) of a linear channel in 0..1.
double encoded(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

} // namespace

QColor blackBodyColour(double kelvin)
{
    // NaN compares false everywhere: the warm end.
    const Chromaticity c = planckianLocus(std::isnan(kelvin) ? BlackBodyFitLowest : kelvin);
    const double X = c.x / c.y;
    const double Z = (1.0 - c.x - c.y) / c.y;
    // XYZ (Y = 1) to linear sRGB, D65 white.
    const double linear[3] = {std::max(0.0, 3.2404542 * X - 1.5371385 - 0.4985314 * Z),
                              std::max(0.0, -0.9692660 * X + 1.8760108 + 0.0415560 * Z),
                              std::max(0.0, 0.0556434 * X - 0.2040259 + 1.0572252 * Z)};
    const double top = std::max({linear[0], linear[1], linear[2]});
    int channel[3];
    for (int i = 0; i < 3; ++i)
        channel[i] = int(std::lround(255.0 * encoded(linear[i] / top)));
    return QColor(channel[0], channel[1], channel[2]);
}

double ColourTemperatureRange::kelvinAt(double fraction) const
{
    const double f = fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
    return double(warmest) + f * (double(coolest) - double(warmest));
}

std::uint32_t ColourTemperatureRange::kelvinOfLevel(std::uint8_t level) const
{
    return std::uint32_t(std::lround(kelvinAt(double(level) / TopLevel)));
}

std::optional<std::uint8_t> ColourTemperatureRange::levelOfKelvin(double kelvin) const
{
    if (!contains(kelvin))
        return std::nullopt;
    const double fraction = (kelvin - warmest) / (double(coolest) - double(warmest));
    return std::uint8_t(std::lround(fraction * TopLevel));
}

QGradientStops ColourTemperatureRange::gradient() const
{
    // Eight even steps in kelvin: the curve bends most at the warm end,
    // where a step of a few hundred kelvin is still a visible change.
    constexpr int Steps = 8;
    QGradientStops stops;
    for (int i = 0; i <= Steps; ++i)
        stops.push_back({double(i) / Steps, colourAt(double(i) / Steps)});
    return stops;
}

} // namespace Pellin
