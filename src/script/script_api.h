#pragma once

// The controller script interface: what trigger scripts, Quick Scripts and
// IO modules see of the controller. registerFunctions installs one version
// of it (0 to 12; any higher number installs 12) into the global table, or
// into the named table when a name is given (the IO-module runtime installs
// every version into "controllerV" + number). Older versions keep their
// exact old shape, so a script written for version 2 sees version 2.

#include "script/script_api_versions.h"

struct lua_State;

namespace ScriptApi {

// Installs classes and tables, then functions, then constants, each step
// only for the versions it belongs to. Throws std::logic_error only for a
// misuse of the binder (a name taken by something that is not a table).
void registerFunctions(lua_State* state, unsigned short version, const char* name);

} // namespace ScriptApi
