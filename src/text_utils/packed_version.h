#pragma once

// The five-byte versions of partner devices (major, minor, patch, stage,
// build), as text.

#include <QString>

#include <array>
#include <cstdint>

namespace TextUtils {

using PackedVersion = std::array<std::uint8_t, 5>;

// "01.02.03b004" for 1.2.3, beta (stage 2), build 4: the numbers padded to
// two, two, two and three digits, the stage as "d", "a", "b" or "f" ("?" for
// another value); "Invalid" when any byte is 255.
QString formatVersion(const PackedVersion& version);

// The first version text anywhere in the text ("v01.02.03b004 (lab)" reads
// as 1.2.3 beta 4), packed with byte 0 (major) in the lowest eight bits. A
// number that does not fit below 255 gives the byte 255, as does a stage
// character other than "d", "a", "b" and "f"; no version text at all gives
// five bytes of 255. One linear search, whatever the length of the text.
std::uint64_t parseVersion(const QString& text);

} // namespace TextUtils
