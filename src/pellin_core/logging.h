#pragma once

// The log bus: formatted lines with a message code (facility * 8 + severity)
// handed to every installed callback under one process-wide mutex. Nothing is
// installed at start-up, so lines are formatted and dropped until something
// installs a callback.

#include <cstdarg>
#include <cstdint>

class QString;

using LogCallback = void (*)(std::uint32_t code, std::int64_t time, const char* text, void* user);

// Formats into a 512-byte stack buffer and calls every callback. A line that
// formats to nothing is dropped. With addNewline a line feed is added when the
// line is shorter than 511 characters and does not end in one already.
void dispatchLogMessage(std::uint32_t code, bool addNewline, const char* format, va_list args);

namespace Logging {

constexpr std::uint32_t TraceCodeBase = 104; // facility 13: traces, 104 + level

void _gLog(std::uint32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));
void _gLog(std::uint32_t code, const char* format, va_list args);
// The text is logged as it stands (UTF-8), never read as a format.
void _gLog(std::uint32_t code, const QString& text);
void _gLogNoLf(std::uint32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));
void _gLogNoLf(std::uint32_t code, const char* format, va_list args);

void installLogCallback(LogCallback callback, void* user);
void removeLogCallback(LogCallback callback, void* user);

// Writes each line to the system log through _gDebugPrint.
void debugCallbackFunc(std::uint32_t code, std::int64_t time, const char* text, void* user);

// "emergency" .. "debug" for severities 0..7.
const char* severityName(std::uint32_t code);

} // namespace Logging
