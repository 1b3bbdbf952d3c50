/*
 * Passes the given engine time on to the registered stopwatches.
 */
#include "io_modules/objects/iom_stopwatch_registry.h"

#include "io_modules/objects/iom_stopwatch.h"

void IoMStopwatchRegistry::refresh(std::int64_t now)
{
    forEachRegistered([now](IoMStopwatch& stopwatch) { stopwatch.refresh(now); });
}
