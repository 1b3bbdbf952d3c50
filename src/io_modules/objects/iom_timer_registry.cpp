#include "io_modules/objects/iom_timer_registry.h"

#include "io_modules/objects/iom_timer.h"

#include <memory>
#include <vector>

void IoMTimerRegistry::refresh(std::int64_t now)
{
    std::vector<std::shared_ptr<IoMTimer>> timers;
    timers.reserve(m_timers.size());
    for (IoMTimer* timer : m_timers)
        if (auto held = timer->weak_from_this().lock())
            timers.push_back(std::move(held));
    for (const std::shared_ptr<IoMTimer>& timer : timers)
        if (contains(timer.get()))
            timer->refresh(now);
}
