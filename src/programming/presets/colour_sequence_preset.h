#pragma once

// "Chase" elements: every fixture steps through a list of colours, with an
// optional crossfade between steps, the fixtures offset against each other
// by an offset style. The colours go into one look sequence; the fixtures'
// look elements refer to it and carry only timing.

#include <QPixmap>

#include <cstdint>
#include <vector>

class FixtureModelElement;
class LookBuilder;
class LookSequence;
class RGBData;
class TimelineFragment;
struct ChaseParameters;

class ColourSequencePreset
{
public:
    struct State
    {
        std::uint8_t crossfadePath = 0;
        std::int32_t period = 1;
        std::int32_t holdShare = 4095;
        std::uint32_t offsetStyle = 0;
        bool keepOffsets = false;
        bool backwards = false;
        int sequenceId = 0;
    };

    // The timing shared with "2D Chase" and "Random": the hold share of a
    // step in 4095ths and the number of steps the sequence gets.
    struct Steps
    {
        std::uint32_t count = 0;
        std::int32_t holdShare = 4095;
    };
    static Steps stepTiming(std::int32_t period, std::uint32_t length, std::int32_t fadeMs);
    // Steps up and (direction 2, "Bounce") back down without repeating the
    // ends; each step's intensity on layer 0, full-brightness colour on 1 to
    // 3, fifth on 4; closed into a loop. Only the first step when `count` is 1.
    static LookSequence buildSequence(const std::vector<RGBData>& colours, std::uint32_t direction,
                                      std::uint32_t count);
    // Steps in the sequence: 2n - 2 for "Bounce" with two colours or more, else n.
    static std::uint32_t sequenceLength(std::size_t colours, std::uint32_t direction);

    // False (nothing to play) for an empty colour list.
    static bool prepare(State& state, const TimelineFragment& fragment, LookBuilder& builder);
    static void emitElement(const State& state, std::uint32_t index, std::uint32_t count, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);
    static QPixmap preview(const ChaseParameters& parameters, int width, int height);
};
