#pragma once

// What the playback engine and its trigger manager ask of the IO-module
// runtime, on the engine thread. The runtime's facade (io_modules_api.h)
// answers them; they are declared apart so that the engine, which the
// runtime's modules drive through the trigger manager, knows only these
// requests and not the runtime behind them.

#include <cstdint>
#include <vector>

class IoMTriggerData;
struct TriggerEvent;

namespace ScriptApi {
class Variant;
} // namespace ScriptApi

namespace IoM {

// The playback engine, once per tick: the runtime runs its tick at the new
// engine time; returns when it has. While an earlier refresh is still
// queued (the runtime is busy past the time limit), and without a runtime,
// the tick's IO step is skipped.
void refresh(std::int64_t engineTime);

// The trigger manager's requests (engine thread). Without a runtime an
// IO-module trigger matches nothing (the variables are left alone), an
// IO-module condition does not hold and the posted requests are dropped.
bool match(std::int32_t instanceId, std::int32_t matchKey, const IoMTriggerData& trigger,
           std::vector<ScriptApi::Variant>& variables);
void clearMatchData(std::int32_t instanceId, std::int32_t matchKey, std::uint16_t triggerKey);
bool testCondition(const IoMTriggerData& condition, const TriggerEvent& event, bool negate);
void runAction(const IoMTriggerData& action, const TriggerEvent& event);
void broadcast(const std::vector<ScriptApi::Variant>& variables);

} // namespace IoM
