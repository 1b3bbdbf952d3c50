#pragma once

// The context a script state's interface functions read: the engine services,
// the project database, the device and universe lookups, and, only in the
// script runner's state while it runs a trigger's script, the trigger event
// and the trigger's number. Each state has its own (attached to the state,
// not process-wide), so an IO-module state on its own thread never sees the
// event of a run on the engine thread.

#include "archive/archive_error.h"

#include <cstdint>

struct TriggerEvent;
struct lua_State;

namespace ScriptApi {

class EngineServices;
class ReferenceTables;
class ScriptLookups;

struct ScriptContext
{
    EngineServices* services = nullptr;
    Archive::DatabaseId databaseId = 0;
    // The device, power-supply and universe lookups; null: none present.
    const ScriptLookups* lookups = nullptr;
    // The program's model and manufacturer tables; null: the model's own.
    const ReferenceTables* tables = nullptr;
    TriggerEvent* event = nullptr;
    std::int32_t triggerNumber = -1;

    // The event's time stamp, else the engine's time now, else 0.
    std::int64_t actionTime() const;

    // Attaches the context to the state (the caller keeps it alive until the
    // state is closed or another is attached); null detaches.
    static void attach(lua_State* state, ScriptContext* context);
    // The state's context; an empty one of this thread when none is attached.
    static ScriptContext& of(lua_State* state);
};

} // namespace ScriptApi
