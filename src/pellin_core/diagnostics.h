#pragma once

// Invariant checks and the debug print to the system log.
//
// A broken invariant ends the process through assertionFailed after one line
// "Error <text> at line <n> in file <path>" in the system log. Logic errors that
// the program can live with go through reportError, which prints the same line
// and returns.

#include <cstdarg>
#include <string>

[[noreturn]] void assertionFailed(const std::string& text, int line, const char* sourcePath);
void reportError(const std::string& text, int line, const char* sourcePath);

// Formats into a 512-byte buffer (longer output is cut) and writes one entry to
// the system log.
void _gDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void _gDebugPrintV(const char* format, va_list args);

// A trace line: dispatched on the log bus with message code 104 + level (made
// in logging.cpp, with the bus).
void _gDebugTrace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void _gDebugTraceV(int level, const char* format, va_list args);

namespace Pellin {

// Where _gDebugPrint's formatted entries go. The default writes them to syslog
// (ident: the program name). Tests install their own sink to see the entries.
using DebugPrintSink = void (*)(const char* text);
DebugPrintSink setDebugPrintSink(DebugPrintSink sink); // returns the previous sink; null restores syslog

} // namespace Pellin

#define PELLIN_ASSERT(cond)                                                              \
    do {                                                                                 \
        if (!(cond))                                                                     \
            ::assertionFailed("Assert: '" #cond "' is FALSE", __LINE__, __FILE__);       \
    } while (0)

#define PELLIN_TRAP(cond)                                                                \
    do {                                                                                 \
        if (cond)                                                                        \
            ::assertionFailed("Trap: '" #cond "' is TRUE", __LINE__, __FILE__);          \
    } while (0)

#define PELLIN_FATAL(text) ::assertionFailed((text), __LINE__, __FILE__)

// Non-fatal: report a condition that should not hold, then carry on.
#define PELLIN_LOGIC_ERROR_IF(cond)                                                      \
    do {                                                                                 \
        if (cond)                                                                        \
            ::reportError("Logic error: '" #cond "' is TRUE", __LINE__, __FILE__);       \
    } while (0)

#define PELLIN_LOGIC_ERROR_UNLESS(cond)                                                  \
    do {                                                                                 \
        if (!(cond))                                                                     \
            ::reportError("Logic error: '" #cond "' is FALSE", __LINE__, __FILE__);      \
    } while (0)

#define PELLIN_REPORT_ERROR(text) ::reportError((text), __LINE__, __FILE__)
