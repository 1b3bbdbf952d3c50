#pragma once

// The tables of the controller script interface that describe the controller
// itself: "system" (its fields depending on the version), "hardware" (version
// 0's older form of it), "web_server", "protocol_interface" and "output". On a
// controller they report the hardware; here they report the fixed answers of
// a controller that reports nothing, so that scripts behave under simulation
// as they would there. Every field is read-only.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerSystemTable(const Lua::Namespace& target, unsigned short version);
void registerHardwareTable(const Lua::Namespace& target);
void registerWebServerTable(const Lua::Namespace& target);
void registerProtocolInterfaceTable(const Lua::Namespace& target);
void registerOutputTable(const Lua::Namespace& target);

} // namespace ScriptApi
