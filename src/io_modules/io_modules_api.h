#pragma once

// How the rest of the program reaches the IO-module runtime, which runs on a
// thread of its own. The runtime is started at project activation and
// stopped at deactivation; requests become events posted to it, and the
// waiting ones block the caller until the runtime has handled them.
//
// Operations that need the runtime end the program when none exists: the
// activation order guarantees it for every caller.

#include "io_modules/iom_configuration.h"

#include <cstdint>

class IoMRuntimeManager;

namespace IoM {

// Starts the runtime thread, which loads the modules before it handles any
// request. Returns at once. Not while a runtime exists.
void initialise(const Configuration& configuration);
// Stops the thread and waits, handling the caller's posted events (not user
// input) meanwhile, until the runtime is destroyed or 10 s have passed.
// Requests still queued are dropped (their waiters are released). Nothing
// happens without a runtime.
void shutdown();

// The playback engine, once per tick: the runtime runs its tick at the new
// engine time; returns when it has.
void refresh(std::int64_t engineTime);

// A runtime exists and has loaded its modules.
bool isReady();
// The current runtime; null when none exists.
IoMRuntimeManager* getRuntimeManager();

} // namespace IoM
