#pragma once

// Everything IO-module scripts can reach in the Lua state of one module,
// installed once when the runtime creates the state (after the controller
// script namespaces): one namespace per supported API version
// ("iomodulesV100" .. "iomodulesV280") holding the objects of that version
// and the runtime's trigger, condition, action and property classes, and the
// classes of the module and instance objects the runtime hands to scripts.
// The sandbox later shows each script the one version namespace its module
// declares, as `iomodules`.

#include "pellin_core/software_version.h"

struct lua_State;

namespace IoM {

// The whole registration: every version namespace in ascending order, then
// the module and instance classes: `v2.Module`, `v2.InstanceEnvModule`,
// `v2.Instance`, and `v1.Module`, the instance class as API 1 named it.
void registerLuaApi(lua_State* state);
// The contents of one version namespace.
void registerApiVersion(lua_State* state, const SoftwareVersion& apiVersion);
// Binds the instance object as className inside the global namespace of
// that name (created when missing).
void registerInstanceApi(lua_State* state, const char* namespaceName, const char* className);

} // namespace IoM
