#pragma once

// The play element base of every value-carrying element class: it picks the
// crossfade path of a new element for the controller family the engine
// serves, so colour and intensity paths (8 to 15) map onto the paths each
// function can follow.

#include "playback/play_el.h"

#include <cstdint>

class Lkel;
class PlayFixElement;
struct AddLookData;
enum class IntensityChange : std::uint8_t;

class PlayElKdr : public PlayEl
{
public:
    using PlayEl::PlayEl;

    bool isTransparent() const override { return false; }
    void setFade(unsigned funcId, PlayParamBase& param, std::int32_t time, std::int32_t fadeTime, std::int32_t delay,
                 unsigned path) override;

    // Colour channels that change with the intensity cross over along paths
    // 2 or 3 instead of their own.
    void adjustPath(unsigned lkelType, unsigned funcId, const PlayFixElement* fixElement,
                    IntensityChange intensityChange);
    // The first two steps of every initialise from a look element.
    void initialiseFade(const Lkel& lkel, PlayParamBase& param, const AddLookData& data);
};
