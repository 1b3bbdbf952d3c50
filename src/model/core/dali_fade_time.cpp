#include "model/core/dali_fade_time.h"

#include <array>

namespace Dali {

namespace {

// The fade times of codes 1 to 15 as the controllers' table gives them: half
// a second times the square root of two to the power of the code, cut to
// one decimal (5.6 s and 45.2 s where rounding would give 5.7 and 45.3).
constexpr std::array<float, 15> CodeSeconds = {0.7f,  1.0f,  1.4f,  2.0f,  2.8f,  4.0f,  5.6f, 8.0f,
                                                11.3f, 16.0f, 22.6f, 32.0f, 45.2f, 64.0f, 90.5f};

// Steps per second of fade-rate codes 1 to 15.
constexpr std::array<float, 15> RateSteps = {357.8f, 253.0f, 178.9f, 126.5f, 89.4f, 63.2f, 44.7f, 31.6f,
                                             22.4f,  15.8f,  11.2f,  7.9f,   5.6f,  3.9f,  2.8f};

// The longest duration, in hundredths, that each of codes 0 to 14 covers.
constexpr std::array<std::uint32_t, 15> CodeUpperBounds = {69,   99,   139,  199,  279,  399,  559, 799,
                                                           1129, 1599, 2259, 3199, 4519, 6399, 9049};

} // namespace

float fadeTimeSeconds(std::uint32_t code)
{
    if (code < 1 || code > CodeSeconds.size())
        return 0.0f;
    return CodeSeconds[code - 1];
}

float fadeRateStepsPerSecond(std::uint32_t code)
{
    if (code < 1 || code > RateSteps.size())
        return 0.0f;
    return RateSteps[code - 1];
}

std::uint8_t fadeTimeCode(std::int64_t hundredths)
{
    if (hundredths <= 0)
        return 0;
    for (std::uint8_t code = 0; code < CodeUpperBounds.size(); ++code) {
        if (hundredths <= CodeUpperBounds[code])
            return code;
    }
    return 15;
}

} // namespace Dali
