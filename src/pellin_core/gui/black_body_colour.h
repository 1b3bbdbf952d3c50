#pragma once

// The colour a colour temperature is drawn in, everywhere the program shows
// one (plan, scene editor, touch panels, previews): the black body's colour
// at that temperature in sRGB, its brightest channel full. The chromaticity
// comes from the cubic fit of the Planckian locus by Kim et al. (2002),
// within one unit per channel of the CIE 1931 integration from 2000 K to
// 10000 K; temperatures outside 1667 K to 25000 K, the fit's span, are
// drawn as its nearer end.
//
// A colour temperature is stored as a level from 0 (the fixture's warmest)
// to 255 (its coolest); ColourTemperatureRange turns it into kelvin and
// back at the edge where the user reads or types it.

#include <QColor>
#include <QGradientStops>

#include <cstdint>
#include <optional>

namespace Pellin {

inline constexpr double BlackBodyFitLowest = 1667.0;
inline constexpr double BlackBodyFitHighest = 25000.0;

QColor blackBodyColour(double kelvin);

struct ColourTemperatureRange
{
    static constexpr std::uint8_t TopLevel = 255;
    // A fixture's range until the user sets its own.
    static constexpr std::uint32_t DefaultWarmest = 2500;
    static constexpr std::uint32_t DefaultCoolest = 7000;
    static constexpr ColourTemperatureRange standard() { return {DefaultWarmest, DefaultCoolest}; }

    std::uint32_t warmest = 0;
    std::uint32_t coolest = 0;

    // A range runs from a positive warmest to a cooler (higher) coolest.
    bool isValid() const { return warmest > 0 && warmest < coolest; }
    bool contains(double kelvin) const { return isValid() && kelvin >= warmest && kelvin <= coolest; }
    // The kelvin of a fraction of the range (0 warmest, 1 coolest; clamped).
    double kelvinAt(double fraction) const;
    // The kelvin a level stands for, to the nearest kelvin.
    std::uint32_t kelvinOfLevel(std::uint8_t level) const;
    // The nearest level of a temperature inside the range; none outside it
    // or for an invalid range.
    std::optional<std::uint8_t> levelOfKelvin(double kelvin) const;
    QColor colourAt(double fraction) const { return blackBodyColour(kelvinAt(fraction)); }
    QColor colourOfLevel(std::uint8_t level) const { return colourAt(double(level) / TopLevel); }
    // The range's colours from the warmest (0) to the coolest (1), for a
    // slider's or bar's track.
    QGradientStops gradient() const;

    bool operator==(const ColourTemperatureRange&) const = default;
};

} // namespace Pellin
