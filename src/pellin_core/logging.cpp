/*
 * Takes log and trace lines along one path: the entry points choose a code and whether a line feed
 * is wanted, dispatchLogMessage formats, and dispatchFormatted adds the time and calls the
 * callbacks. The registry is the shared state, and its mutex stays locked while callbacks run. A
 * callback must therefore not log, install or remove anything, as the mutex is not recursive. In
 * return, once removeLogCallback is back, the removed entry is no longer running.
 */
#include "pellin_core/logging.h"

#include "pellin_core/diagnostics.h"

#include <QString>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <utility>

namespace {

constexpr std::size_t LineBufferSize = 512;

struct CallbackKey
{
    LogCallback function;
    void* user;

    // Orders by function, then by user pointer, so one function can serve several objects. An
    // equal pair is one entry: installed twice, it is still called once per line, and one removal
    // takes it out.
    bool operator<(const CallbackKey& other) const
    {
        const auto a = reinterpret_cast<std::uintptr_t>(function);
        const auto b = reinterpret_cast<std::uintptr_t>(other.function);
        if (a != b)
            return a < b;
        return std::less<void*>()(user, other.user);
    }
};

struct Registry
{
    std::mutex mutex;
    std::set<CallbackKey> callbacks;
};

Registry& registry()
{
    static Registry* instance = new Registry; // lives to process exit, even past static destruction
    return *instance;
}

void dispatchFormatted(std::uint32_t code, const char* text)
{
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    for (const CallbackKey& key : reg.callbacks)
        key.function(code, now, text, key.user);
}

// Appends a line feed when asked for, the line is shorter than 511 characters
// and it does not end in one already.
void addLineFeed(char* buffer, int length)
{
    if (length < static_cast<int>(LineBufferSize) - 1 && buffer[length - 1] != '\n') {
        buffer[length] = '\n';
        buffer[length + 1] = '\0';
    }
}

} // namespace

void dispatchLogMessage(std::uint32_t code, bool addNewline, const char* format, va_list args)
{
    char buffer[LineBufferSize + 1]; // one spare byte for the added line feed's terminator
    const int written = std::vsnprintf(buffer, LineBufferSize, format, args);
    // vsnprintf returns the length the full line would have had, or a negative value on error. A
    // line of 600 characters is cut to 511 and gets no line feed; one of 510 gets it at index 510
    // and the terminator at 511. Dropping 0 here keeps addLineFeed's look at buffer[length - 1]
    // inside the buffer.
    if (written <= 0)
        return;
    const int length = std::min<int>(written, LineBufferSize - 1);
    if (addNewline)
        addLineFeed(buffer, length);
    dispatchFormatted(code, buffer);
}

namespace Logging {

void _gLog(std::uint32_t code, const char* format, va_list args)
{
    dispatchLogMessage(code, true, format, args);
}

void _gLog(std::uint32_t code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    dispatchLogMessage(code, true, format, args);
    va_end(args);
}

void _gLog(std::uint32_t code, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Passing the text as an argument keeps a "%" in it from being read as a conversion.
    _gLog(code, "%s", utf8.constData());
}

void _gLogNoLf(std::uint32_t code, const char* format, va_list args)
{
    dispatchLogMessage(code, false, format, args);
}

void _gLogNoLf(std::uint32_t code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    dispatchLogMessage(code, false, format, args);
    va_end(args);
}

void installLogCallback(LogCallback callback, void* user)
{
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.callbacks.insert({callback, user});
}

void removeLogCallback(LogCallback callback, void* user)
{
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.callbacks.erase({callback, user});
}

const char* severityName(std::uint32_t code)
{
    static const char* const names[8] = {"emergency", "alert", "critical", "error",
                                          "warning",   "notice", "info",   "debug"};
    // The low three bits hold the severity: 107 gives 3, "error". Engine codes start at 130, whose
    // low bits are 2, so LogLevel::Critical reads "critical" and LogLevel::Debug (135) reads
    // "debug" in every category.
    return names[code & 7u];
}

void debugCallbackFunc(std::uint32_t code, std::int64_t, const char* text, void*)
{
    if (code >= TraceCodeBase && code < TraceCodeBase + 8) {
        if ((code & 7u) == 0)
            _gDebugPrint("TRACE %s", text);
        else
            _gDebugPrint("%s", text);
    } else {
        _gDebugPrint("Log[%s] %s", severityName(code), text);
    }
}

} // namespace Logging

// The trace lines of diagnostics.h go out on the log bus, so they are made here.

void _gDebugTraceV(int level, const char* format, va_list args)
{
    // Levels 0 to 7 fill the codes 104 to 111 that debugCallbackFunc treats as traces; level 8
    // would give 112 and print as an ordinary log line.
    dispatchLogMessage(Logging::TraceCodeBase + static_cast<std::uint32_t>(level), false, format, args);
}

void _gDebugTrace(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    _gDebugTraceV(level, format, args);
    va_end(args);
}
