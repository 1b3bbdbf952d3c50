#include "pellin_core/diagnostics.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <syslog.h>

namespace {

constexpr std::size_t DebugLineSize = 512;

std::atomic<Pellin::DebugPrintSink> g_sink{nullptr};

void syslogSink(const char* text)
{
    // The ident stays the program's name: openlog with a null ident lets the C
    // library take it from the process, once per process.
    static std::once_flag opened;
    std::call_once(opened, [] { openlog(nullptr, LOG_PID, LOG_USER); });
    syslog(LOG_NOTICE, "%s", text);
}

} // namespace

namespace Pellin {

DebugPrintSink setDebugPrintSink(DebugPrintSink sink)
{
    return g_sink.exchange(sink);
}

} // namespace Pellin

void _gDebugPrintV(const char* format, va_list args)
{
    char buffer[DebugLineSize];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0)
        return;
    if (auto sink = g_sink.load())
        sink(buffer);
    else
        syslogSink(buffer);
}

void _gDebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    _gDebugPrintV(format, args);
    va_end(args);
}

void assertionFailed(const std::string& text, int line, const char* sourcePath)
{
    _gDebugPrint("Error %s at line %d in file %s\n", text.c_str(), line, sourcePath ? sourcePath : "");
    std::abort();
}

void reportError(const std::string& text, int line, const char* sourcePath)
{
    _gDebugPrint("Error %s at line %d in file %s\n", text.c_str(), line, sourcePath ? sourcePath : "");
}
