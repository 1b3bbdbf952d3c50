#pragma once

// The integer constants of the controller script interface, installed by
// version (the last phase of registerFunctions).

namespace Lua {
class Namespace;
}

namespace ScriptApi {

void installConstants(const Lua::Namespace& target, unsigned short version);

} // namespace ScriptApi
