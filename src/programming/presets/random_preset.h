#pragma once

// "Random" elements: the fixtures play a list of colours registered as one
// look sequence, each fixture at its own phase of the cycle or all together.

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct RandomParameters;

class RandomPreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::uint32_t offsetStyle = 0;
        bool mirror = false;
        std::uint32_t brightness = 0;
        int sequenceId = 0;
        std::int32_t period = 1;
        std::int32_t holdShare = 4095;
    };

    // False (nothing to play) for an empty colour list or a colour count of 0;
    // a count beyond the list plays the whole list.
    static bool prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const RandomParameters& parameters, int width, int height);
};
