#pragma once

// The classes of the playback objects the controller script interface hands
// out. "Scene", "Timeline", "Group", "Override", "Universe" and
// "ContentTarget" are installed together, in that order, each given the
// interface version; "PatchPoint" (version 12) and "Adjustment" (version 3)
// have installation steps of their own (script_output_classes.h).

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerObjectClasses(const Lua::Namespace& target, unsigned short version);

} // namespace ScriptApi
