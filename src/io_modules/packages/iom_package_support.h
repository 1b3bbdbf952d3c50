#pragma once

// What the package readers share: the context their messages are translated
// in and the project arrays an IO module's templates belong to.

#include <QString>

#include <cstdint>

namespace IoM {

// A message of package loading, translated in the "QObject" context.
QString tr(const char* text);

// The archive arrays of the project's triggers, conditions and actions.
constexpr std::uint32_t triggerArray = 16;
constexpr std::uint32_t conditionArray = 17;
constexpr std::uint32_t actionArray = 18;

} // namespace IoM
