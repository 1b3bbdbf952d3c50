/*
 * Hands the same engine time to each registered timer.
 */
#include "io_modules/objects/iom_timer_registry.h"

#include "io_modules/objects/iom_timer.h"

void IoMTimerRegistry::refresh(std::int64_t now)
{
    forEachRegistered([now](IoMTimer& timer) { timer.refresh(now); });
}
