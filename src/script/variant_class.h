#pragma once

// The script class "Variant": the script face of ScriptApi::Variant, made by
// calling the class (Variant(value [, range])), with arithmetic, joining and
// text through the glue of variant_lua.h, the kind tests "is_integer",
// "is_real", "is_string" and "is_ip_address", and the properties "integer",
// "real", "string", "ip_address", "range" and the read-only "fraction". A
// property read whose conversion fails logs "Script API: " and the
// conversion's text (Controller API, Normal) and gives 0, 0.0 or nil.

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerVariantClass(const Lua::Namespace& target);

} // namespace ScriptApi
