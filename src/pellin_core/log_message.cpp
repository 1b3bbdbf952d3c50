/*
 * Packs category and level into one code, so Project at Normal becomes 130 + 8 + 2 = 140, and asks
 * for a line feed.
 */
#include "pellin_core/log_message.h"

#include "pellin_core/logging.h"

#include <cstdarg>

void logMessage(LogCategory category, LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    dispatchLogMessage(Logging::engineLogCode(category, level), true, format, args);
    va_end(args);
}
