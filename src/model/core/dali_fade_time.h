#pragma once

// DALI fade times (IEC 62386): the 4-bit fade-time code of a ballast and the
// duration it stands for.

#include <cstdint>

namespace Dali {

// The seconds of fade-time codes 1 to 15 (0.7 s to 90.5 s); 0 for any other code.
float fadeTimeSeconds(std::uint32_t code);
// The code 0 to 15 whose range holds a duration in hundredths of a second;
// anything beyond the range of code 14 gives 15.
std::uint8_t fadeTimeCode(std::uint32_t hundredths);

} // namespace Dali
