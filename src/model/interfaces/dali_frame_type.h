#pragma once

// The DALI forward-frame size in bits, which also tells the kind of addressed
// device. One type for the stored interface records and the bus codec alike.

#include <cstdint>

namespace Dali {

enum class FrameType : std::uint8_t {
    Frame16 = 16, // control gear, up to 16 groups
    Frame20 = 20,
    Frame24 = 24, // control devices, always the 32 groups 0..31
    Frame25 = 25, // control gear, up to 16 groups
};

} // namespace Dali
