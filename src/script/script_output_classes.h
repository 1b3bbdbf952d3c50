#pragma once

// The level, override and output classes of the controller script interface:
// "Group" (master intensity), "Override" (intensity and colour overrides of a
// fixture or group), "Universe" (parked and read channels), "PatchPoint",
// "ContentTarget" and "Adjustment" (master level and transitions of a video
// controller's targets, which this engine accepts without effect).

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerGroupClass(const Lua::Namespace& target, unsigned short version);
void registerOverrideClass(const Lua::Namespace& target, unsigned short version);
void registerUniverseClass(const Lua::Namespace& target);
void registerContentTargetClass(const Lua::Namespace& target, unsigned short version);
// Installed on their own: "PatchPoint" from version 12, "Adjustment" from version 3.
void registerPatchPointClass(const Lua::Namespace& target);
void registerAdjustmentClass(const Lua::Namespace& target);

} // namespace ScriptApi
