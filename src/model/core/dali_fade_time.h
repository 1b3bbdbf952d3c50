#pragma once

// DALI fade times (IEC 62386): the 4-bit fade-time code of a ballast and the
// duration it stands for.

#include <cstdint>

namespace Dali {

// The seconds of fade-time codes 1 to 15 (0.7 s to 90.5 s); 0 for any other code.
float fadeTimeSeconds(std::uint32_t code);
// The steps per second of fade-rate codes 1 to 15 (357.8 to 2.8); 0 for any other code.
float fadeRateStepsPerSecond(std::uint32_t code);
// The code 0 to 15 whose range holds a duration in hundredths of a second;
// anything beyond the range of code 14 gives 15.
// A negative duration gives 0.
std::uint8_t fadeTimeCode(std::int64_t hundredths);

} // namespace Dali
