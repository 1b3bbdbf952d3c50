#pragma once

// The io library scripts get: writing to the standard output and error
// streams works; everything that would reach a file or a process is refused
// the way the standard library reports a failed call (nil, the system's text
// for EPERM, 1): open, close, flush, lines and input, output with a file
// name; popen and tmpfile are absent. Reading the process's standard input is
// refused too: a read there blocks the engine thread where no run-time limit
// can end it.

struct lua_State;

// Opens the library into the state and leaves its table on the stack
// (a Lua opener: returns 1).
int openRestrictedIo(lua_State* state);
