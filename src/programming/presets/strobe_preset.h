#pragma once

// "Strobe" elements: every fixture flashes with a square wave, either its
// intensity only (the colour stands) or its whole colour.

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct StrobeParameters;

class StrobePreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::uint32_t colour[3] = {0, 0, 0};
        std::uint32_t intensity = 0;
        std::uint32_t fifth = 0;
        bool colourFlash = false;
        std::int32_t period = 1;
        std::int32_t size = 0;
    };

    static bool prepare(State& state, const TimelineFragment& fragment);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const StrobeParameters& parameters, int width, int height);
};
