#pragma once

// The `require` and `package` of one IO-module sandbox: a script loads the
// Lua libraries shipped in its module's package folder (plain, or scrambled
// with ".dat" appended), each once per sandbox; the loaded table lives in the
// registry under the sandbox's identifier followed by "_LOADED". Every
// candidate file is resolved inside the package folder: names and templates
// that lead out of it (absolute paths, "..", links) find nothing.
//
// Host code on the runtime thread.

#include <QString>
#include <QUuid>

#include <set>

struct lua_State;

namespace IoM {

// Pushes the require function bound to the folder and the sandbox.
void pushRequire(lua_State* state, const QString& moduleFolder, const QUuid& sandboxId);
// Pushes the package table: `path`, the search templates of the library
// files (paths relative to the module folder), and `loaded`.
void pushPackageTable(lua_State* state, const std::set<QString>& libraryFiles, const QUuid& sandboxId);

} // namespace IoM
