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
#include <vector>

class IoMRuntimeManager;
class IoMTriggerData;
struct TriggerEvent;

namespace ScriptApi {
class Variant;
} // namespace ScriptApi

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

// The trigger manager's requests (engine thread). Until the runtime answers
// them, and always without a runtime, an IO-module trigger matches nothing
// (the variables are left alone), an IO-module condition does not hold and
// the posted requests are dropped: an event from outside never ends the
// program.
bool match(std::int32_t instanceId, std::int32_t matchKey, const IoMTriggerData& trigger,
           std::vector<ScriptApi::Variant>& variables);
void clearMatchData(std::int32_t instanceId, std::int32_t matchKey, std::uint16_t triggerKey);
bool testCondition(const IoMTriggerData& condition, const TriggerEvent& event, bool negate);
void runAction(const IoMTriggerData& action, const TriggerEvent& event);
void broadcast(const std::vector<ScriptApi::Variant>& variables);

} // namespace IoM
