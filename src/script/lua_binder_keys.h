#pragma once

// The binder's private fields of class metatables and namespace tables. All
// but the name are keyed by the addresses below, so no script-visible string
// can name or shadow them.

namespace Lua::Detail::Keys {

inline const char classKey[] = "class key";     // lightuserdata: the class's own key
inline const char parent[] = "parent";          // the base class's metatable
inline const char upcast[] = "upcast";          // lightuserdata: const Upcast*
inline const char methods[] = "methods";        // name -> function
inline const char getters[] = "getters";        // name -> getter function
inline const char setters[] = "setters";        // name -> setter function, or false when read-only
inline const char staticTable[] = "static";     // the class table scripts see
inline constexpr const char* name = "__name";   // the class name, also used by tostring

} // namespace Lua::Detail::Keys
