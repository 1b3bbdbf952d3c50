#pragma once

// The fixture functions of the controller script interface: "get_fixture"
// gives one fixture as a plain table (name, number, model, manufacturer,
// user groups, RDM devices, custom properties and live status), and
// "get_fixtures" the numbers of the fixtures whose status matches a filter.
// This system has no source of live device status: every fixture reports the
// unknown status, no issues and the earliest time a DateTime can hold.

struct lua_State;

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void installFixtureFunctions(const Lua::Namespace& target);

} // namespace ScriptApi
