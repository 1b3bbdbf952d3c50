#pragma once

// The environment every IO-module script runs in instead of the state's
// global table: a fixed selection of the state's globals (the libraries are
// shared by reference, not copied), the IO-module namespace of the module's
// API version as `iomodules` and the controller namespace of its controller
// version as `controller`. The one strong reference to an environment is a
// global named by its UUID in braces; scripts see it through a proxy whose
// metatable holds it weakly, so releasing the global lets the collector take
// the environment even while closures of the script live on.
//
// Host code on the runtime thread; the stack is as before unless a function
// says it pushes.

#include "pellin_core/software_version.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>

struct lua_State;

namespace IoM {

// A new, filled environment stored under a fresh UUID.
QUuid createEnvironment(lua_State* state, const SoftwareVersion& apiVersion, std::uint16_t controllerApiVersion);
// Copies the selection into the table on top of the stack.
void fillEnvironment(lua_State* state, const SoftwareVersion& apiVersion, std::uint16_t controllerApiVersion);
// Pushes the environment of the UUID; nil when released.
void pushEnvironment(lua_State* state, const QUuid& id);
// Pushes a new proxy of that environment for a chunk's _ENV.
void pushEnvironmentProxy(lua_State* state, const QUuid& id);
void releaseEnvironment(lua_State* state, const QUuid& id);

// Runs a main script in the environment: the bytes (plain, or scrambled) as
// a chunk named chunkName whose _ENV is a new proxy of it, under the state's
// handler time limit. False with the error text when the run failed. Bytes
// that do not compile are skipped silently: their file was compiled, and any
// failure reported, when it was read.
bool runInEnvironment(lua_State* state, const QUuid& id, const QByteArray& bytes, bool scrambled,
                      const QString& chunkName, QString& error);

} // namespace IoM
