#include "model/core/dali_fade_time.h"

#include <array>

namespace Dali {

namespace {

// The nominal fade times of codes 1 to 15: half a second times the square
// root of two to the power of the code, as the standard rounds them.
constexpr std::array<float, 15> CodeSeconds = {0.7f,  1.0f,  1.4f,  2.0f,  2.8f,  4.0f,  5.7f, 8.0f,
                                                11.3f, 16.0f, 22.6f, 32.0f, 45.3f, 64.0f, 90.5f};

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

std::uint8_t fadeTimeCode(std::uint32_t hundredths)
{
    for (std::uint8_t code = 0; code < CodeUpperBounds.size(); ++code) {
        if (hundredths <= CodeUpperBounds[code])
            return code;
    }
    return 15;
}

} // namespace Dali
