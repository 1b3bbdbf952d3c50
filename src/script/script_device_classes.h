#pragma once

// The device and object classes of the controller script interface: QVN
// (remote IO device), ZWF (button station), TouchDevice, PlaybackGroup and
// Controller, each with the members of the interface version. On the desktop
// they read the project's device records and answer with the fixed values of
// absent hardware where only hardware could answer.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerQvnClass(const Lua::Namespace& target, unsigned short version);
void registerZwfClass(const Lua::Namespace& target);
void registerTouchDeviceClass(const Lua::Namespace& target);
void registerPlaybackGroupClass(const Lua::Namespace& target);
void registerControllerClass(const Lua::Namespace& target, unsigned short version);


} // namespace ScriptApi
