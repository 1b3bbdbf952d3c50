#pragma once

// The "time" table of the controller script interface: the shared script
// clock, the sun and moon events of a date at the project's location, whether
// daylight saving is in effect and the project's offset from GMT. Events are
// given as local date-times of the computer, the zone "get_current_time"
// reads, so scripts compare them directly; an event that does not happen on
// the date (polar day or night) or without a project is the invalid DateTime.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerTimeTable(const Lua::Namespace& target);

} // namespace ScriptApi
