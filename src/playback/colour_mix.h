#pragma once

// The channels a fixture model marks as computed from others, derived after
// the element's parameters were refreshed in a tick: white from the colour
// (or from the intensity with virtual RGB), amber from cyan and magenta,
// hue, saturation and brightness from the colour, and the colour-temperature
// mix of two or three white emitters. A parameter set in the tick by
// recorded DMX keeps its value. Fractions are 16.16; colour is held
// subtractively (red = 1 - cyan).

#include <cstdint>

class PlayFixElement;
class PlayParam;

namespace ColourMix {

// The parameter's source output as a fraction of its first range.
std::uint32_t fraction(const PlayParam& param);
// The fraction (clamped to 0..1) as a value of the parameter's first range.
std::uint16_t toDmx(const PlayParam& param, std::int64_t fraction);
// Red, green and blue of the element's cyan, magenta and yellow; false when
// one of them is missing.
bool colour(const PlayFixElement& element, std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue);

// With virtual RGB and white mixing: white shows the intensity's position.
void whiteFollowsIntensity(PlayFixElement& element);
void whiteMix(PlayFixElement& element);
void amberMix(PlayFixElement& element);
void hsvMix(PlayFixElement& element);
void colourTemperatureMix(PlayFixElement& element);

} // namespace ColourMix
