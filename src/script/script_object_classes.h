#pragma once

// The classes of the playback objects the controller script interface hands
// out ("Scene", "Timeline", "Group", "Override", "Universe"), in that order
// of installation, each given the interface version. Their members are the
// objects' own; the handles' names are readable from the start.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerObjectClasses(const Lua::Namespace& target, unsigned short version);

} // namespace ScriptApi
