#pragma once

// The global functions of the controller script interface (triggers,
// playback control, object and device lookups, logging, hashing, formatting
// and the fixed answers of controller hardware), installed by version.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

// named: the target is a named table (an IO module's), which gets no
// "get_trigger_variable": trigger variables belong to the runner's scripts.
void installFunctions(const Lua::Namespace& target, unsigned short version, bool named);

} // namespace ScriptApi
