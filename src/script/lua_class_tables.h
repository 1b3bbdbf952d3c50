#pragma once

// The untyped half of class registration: the metatables of a class, its
// class table, and where members go. Used by Lua::Class.

#include "script/lua_object.h"
#include "script/lua_ref.h"

#include <lua5.3/lua.h>

namespace Lua::Detail {

struct ClassTables
{
    Ref instance; // the metatable of the class's objects
    Ref statics;  // the metatable of the class table
};

// Makes the tables of the class of key (or reuses them when this state has
// them already) and puts its class table into the namespace table under name.
// A derived class names its base's key and the conversion to it; the base
// must be registered first ("Unable to continue registration" otherwise).
ClassTables registerClass(lua_State* state, const Ref& namespaceTable, const char* name, const void* key,
    const void* baseKey, const Upcast* upcast);

enum class MemberKind { Method, Getter, Setter };
// Stores the function on top of the stack (popped) as a member of the table
// set of metatable; a method named "__..." is a metamethod and goes into the
// metatable itself.
void addMember(lua_State* state, const Ref& metatable, MemberKind kind, const char* name);
// Marks name read-only (a getter without a setter).
void markReadOnly(lua_State* state, const Ref& metatable, const char* name);

} // namespace Lua::Detail
