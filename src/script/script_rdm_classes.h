#pragma once

// The RDM values scripts handle: the class "DeviceId" (Rdm::DeviceId) and the
// class "UniverseKey" (Rdm::UniverseKey), copied into Lua. The controller
// script interface registers DeviceId with its text, equality and order
// only; the IO-module interface registers both whole, with the constructors
// (new_in_parts, new_whole; new_dmx, new_artnet, new_qvnw4, new_jdz10,
// new_jdz20), setters and the port of a key. Integer arguments must be
// 32-bit integers and are cut to the parameter's width.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerDeviceIdClass(const Lua::Namespace& target, bool withConstructors);
void registerUniverseKeyClass(const Lua::Namespace& target);

} // namespace ScriptApi
