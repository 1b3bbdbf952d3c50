#pragma once

// The project arrays an IO module's templates belong to, shared by the package
// readers.

#include <cstdint>

namespace IoM {

// The archive arrays of the project's triggers, conditions and actions.
constexpr std::uint32_t triggerArray = 16;
constexpr std::uint32_t conditionArray = 17;
constexpr std::uint32_t actionArray = 18;

} // namespace IoM
