#pragma once

// The engine's log lines: a category and a level instead of a raw message
// code, so every subsystem writes into the same numbering (130 + category * 8
// + level) and log viewers can filter by category.

#include <cstdint>

enum class LogCategory : std::uint32_t {
    System = 0,
    Project = 1,
    Time = 2,
    Output = 3,
    IO = 4,
    Trigger = 5,
    ControllerApi = 6,
    Dali = 7,
};

enum class LogLevel : std::uint32_t {
    Critical = 0,
    Terse = 1,
    Normal = 2,
    Extended = 3,
    Verbose = 4,
    Debug = 5,
};

namespace Logging {

constexpr std::uint32_t EngineCodeBase = 130;

constexpr std::uint32_t engineLogCode(LogCategory category, LogLevel level)
{
    return EngineCodeBase + static_cast<std::uint32_t>(category) * 8 + static_cast<std::uint32_t>(level);
}

} // namespace Logging

// Formats (512 bytes at most) and hands the line to every installed log
// callback; a line that formats to nothing is dropped. Object names put into
// a line must have every "%" doubled when they go into the format itself.
void logMessage(LogCategory category, LogLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));
