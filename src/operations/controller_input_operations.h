#pragma once

// The configured type of a controller's inputs (0 analog, 1 digital, 2
// contact closure). An input that turns from analog to digital or back is
// offered to interaction bindings under the other kind, so bindings that read
// it under the old kind lose that source key. Inside the caller's open edit
// transaction.

#include <cstdint>

namespace TarnelOperations {

// Nothing for a missing controller or an input it does not have.
void setControllerInputType(std::uint32_t controllerId, int input, std::uint8_t type);

} // namespace TarnelOperations
