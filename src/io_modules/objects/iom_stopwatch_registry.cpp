#include "io_modules/objects/iom_stopwatch_registry.h"

#include "io_modules/objects/iom_stopwatch.h"

#include <memory>
#include <vector>

void IoMStopwatchRegistry::refresh(std::int64_t now)
{
    std::vector<std::shared_ptr<IoMStopwatch>> stopwatches;
    stopwatches.reserve(m_stopwatches.size());
    for (IoMStopwatch* stopwatch : m_stopwatches)
        if (auto held = stopwatch->weak_from_this().lock())
            stopwatches.push_back(std::move(held));
    for (const std::shared_ptr<IoMStopwatch>& stopwatch : stopwatches)
        if (contains(stopwatch.get()))
            stopwatch->refresh(now);
}
