#pragma once

// Which script environment (sandbox) a host function was called from. Every
// instance of a module runs in the module's one Lua state, so the state alone
// cannot tell whose request an object belongs to; the environment can. Each
// environment is tagged with its identifier in a registry table that holds it
// weakly, and a call is traced to the nearest Lua function on the stack whose
// `_ENV` is a tagged environment or a proxy of one.
//
// Host code on the runtime thread; the stack is left as it was.

#include <QUuid>

struct lua_State;

namespace IoM {

// Tags the environment table at the index with the sandbox identifier.
void tagSandbox(lua_State* state, int environmentIndex, const QUuid& id);
// The sandbox of the innermost Lua function on the call stack that has an
// `_ENV`; null when none is tagged (host code, or a script that replaced its
// environment).
QUuid callingSandbox(lua_State* state);

} // namespace IoM
