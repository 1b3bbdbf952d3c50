#pragma once

// Where the triggers and broadcasts of IO-module instances go: whether the
// runtime takes fires now, its engine time, and the trigger engine's queue.
// The runtime manager fills it; a test gives its own.

#include "model/core/trigger_event.h"

#include <cstdint>
#include <functional>
#include <memory>

struct IoMTriggerSink
{
    std::function<bool()> isReady;
    std::function<std::int64_t()> engineTime;
    // Takes the event; false when the queue refused it.
    std::function<bool(std::unique_ptr<TriggerEvent>)> enqueue;
};
