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

} // namespace TextUtils
