#pragma once

// What a playback hands each play element it makes from a look: when the
// look starts, its fade and delay, how the intensity changes with it, the
// fixture element it lands on and how it joins the parameter's stack.

#include <cstdint>

class PlayFixElement;

// How a look element's intensity moves against the colour: colour channels
// that change together with the intensity cross over along paths 2 or 3.
enum class IntensityChange : std::uint8_t {
    None = 0,
    Rising = 1,
    Falling = 2,
};

struct AddLookData
{
    std::int32_t time = 0; // start of the look, hundredths of a second
    std::int32_t effectOrigin = 0;
    std::int32_t fadeTime = 0;
    std::int32_t delay = 0;
    IntensityChange intensityChange = IntensityChange::None;
    PlayFixElement* fixElement = nullptr;
    bool samePlaybackMode = false;
    std::int32_t subIndex = -1;
};
