#pragma once

// The library set of every script state: the base functions with text-only
// load and no file loaders, setmetatable without finalizers, print into the
// log, table, string, math (32-bit integer bounds), utf8, the restricted io
// library, a require that finds only what is preloaded, and the "sudo" table
// whose execute refuses. os, debug and coroutine are removed. Host code: call
// it inside a LuaBudget::HostSection; a state may be opened again.

struct lua_State;

void openScriptLibraries(lua_State* state);
