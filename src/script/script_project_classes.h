#pragma once

// The "Project" class of the controller script interface (the open project's
// file name, name, author, identity and upload date) with the function that
// hands it out, and the "Replication" class with "get_current_replication",
// which finds none in this system.

struct lua_State;

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerProjectClass(const Lua::Namespace& target);
// The class and its function, installed together.
void registerReplicationClass(const Lua::Namespace& target);

// "get_current_project": the open project, nil without one.
int getCurrentProject(lua_State* state);

} // namespace ScriptApi
