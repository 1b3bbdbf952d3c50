#include "script/lua_namespace.h"

#include "script/lua_binder_keys.h"
#include "script/lua_class_tables.h"

#include <lua5.3/lauxlib.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace Lua {

namespace {

using namespace Detail;

// The stack functions below are called by Lua with no C++ object alive, so
// their Lua errors unwind nothing of ours.

// t[key] of the table in metatable field tableKey, pushed; nil when absent.
int pushMember(lua_State* state, int metatable, const void* tableKey, int key)
{
    if (lua_rawgetp(state, metatable, tableKey) != LUA_TTABLE) {
        lua_pop(state, 1);
        lua_pushnil(state);
        return LUA_TNIL;
    }
    lua_pushvalue(state, key);
    const int type = lua_rawget(state, -2);
    lua_remove(state, -2);
    return type;
}

// __index of objects: methods, then property getters, along the base chain.
int objectIndex(lua_State* state)
{
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    while (lua_istable(state, -1)) {
        const int metatable = lua_gettop(state);
        if (pushMember(state, metatable, Keys::methods, 2) != LUA_TNIL)
            return 1;
        lua_pop(state, 1);
        if (pushMember(state, metatable, Keys::getters, 2) == LUA_TFUNCTION) {
            lua_pushvalue(state, 1);
            lua_call(state, 1, 1);
            return 1;
        }
        lua_pop(state, 1);
        lua_rawgetp(state, metatable, Keys::parent);
        lua_remove(state, metatable);
    }
    lua_pushnil(state);
    return 1;
}

// __newindex of objects: property setters along the base chain.
int objectNewIndex(lua_State* state)
{
    lua_settop(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    while (lua_istable(state, -1)) {
        const int metatable = lua_gettop(state);
        const int type = pushMember(state, metatable, Keys::setters, 2);
        if (type == LUA_TFUNCTION) {
            lua_pushvalue(state, 1);
            lua_pushvalue(state, 3);
            lua_call(state, 2, 0);
            return 0;
        }
        if (type == LUA_TBOOLEAN)
            return luaL_error(state, "'%s' is read-only", lua_tostring(state, 2));
        lua_pop(state, 1);
        lua_rawgetp(state, metatable, Keys::parent);
        lua_remove(state, metatable);
    }
    return luaL_error(state, "no writable variable '%s'", lua_tostring(state, 2));
}

// __index of namespaces and class tables: static methods, then getters
// called without arguments.
int staticIndex(lua_State* state)
{
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    if (pushMember(state, 3, Keys::methods, 2) != LUA_TNIL)
        return 1;
    lua_pop(state, 1);
    if (pushMember(state, 3, Keys::getters, 2) == LUA_TFUNCTION) {
        lua_call(state, 0, 1);
        return 1;
    }
    lua_pushnil(state);
    return 1;
}

// __newindex of namespaces (upvalue 2 false: new fields are stored) and class
// tables (upvalue 2 true: only setters).
int staticNewIndex(lua_State* state)
{
    lua_settop(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    const int type = pushMember(state, 4, Keys::setters, 2);
    if (type == LUA_TFUNCTION) {
        lua_pushvalue(state, 3);
        lua_call(state, 1, 0);
        return 0;
    }
    if (type == LUA_TBOOLEAN)
        return luaL_error(state, "'%s' is read-only", lua_tostring(state, 2));
    if (lua_toboolean(state, lua_upvalueindex(2)))
        return luaL_error(state, "no writable variable '%s'", lua_tostring(state, 2));
    lua_settop(state, 3);
    lua_rawset(state, 1);
    return 0;
}

int constantGetter(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    return 1;
}

void newTableField(lua_State* state, int table, const void* key)
{
    lua_newtable(state);
    lua_rawsetp(state, table, key);
}

// A metatable for static members: member tables, __index, __newindex and a
// hidden __metatable; left on the stack.
void pushStaticMetatable(lua_State* state, bool strict)
{
    lua_newtable(state);
    const int metatable = lua_gettop(state);
    newTableField(state, metatable, Keys::methods);
    newTableField(state, metatable, Keys::getters);
    newTableField(state, metatable, Keys::setters);
    lua_pushvalue(state, metatable);
    lua_pushcclosure(state, &staticIndex, 1);
    lua_setfield(state, metatable, "__index");
    lua_pushvalue(state, metatable);
    lua_pushboolean(state, strict ? 1 : 0);
    lua_pushcclosure(state, &staticNewIndex, 2);
    lua_setfield(state, metatable, "__newindex");
    lua_pushboolean(state, 0);
    lua_setfield(state, metatable, "__metatable");
}

// Pushes the metatable of the namespace table on top, making it when the
// table has none.
void pushNamespaceMetatable(lua_State* state)
{
    if (lua_getmetatable(state, -1))
        return;
    pushStaticMetatable(state, false);
    lua_pushvalue(state, -1);
    lua_setmetatable(state, -3);
}

} // namespace

Namespace::Namespace(lua_State* state, std::vector<Ref> path)
    : m_state(state)
    , m_path(std::move(path))
{
}

Namespace Namespace::global(lua_State* state)
{
    LuaBudget::HostSection host(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    std::vector<Ref> path {Ref(state, -1)};
    lua_pop(state, 1);
    return Namespace(state, std::move(path));
}

Namespace Namespace::beginNamespace(const char* name) const
{
    LuaBudget::HostSection host(m_state);
    table().push(m_state);
    lua_pushstring(m_state, name);
    const int type = lua_rawget(m_state, -2);
    if (type == LUA_TNIL) {
        lua_pop(m_state, 1);
        lua_newtable(m_state);
        lua_pushstring(m_state, name);
        lua_pushvalue(m_state, -2);
        lua_rawset(m_state, -4);
    } else if (type != LUA_TTABLE) {
        lua_pop(m_state, 2);
        throw std::logic_error("Unable to continue registration");
    }
    std::vector<Ref> path = m_path;
    path.emplace_back(m_state, -1);
    lua_pop(m_state, 2);
    return Namespace(m_state, std::move(path));
}

Namespace Namespace::endNamespace() const
{
    if (isGlobal())
        throw std::logic_error("endNamespace () called on global namespace");
    std::vector<Ref> path = m_path;
    path.pop_back();
    return Namespace(m_state, std::move(path));
}

void Namespace::setField(const char* name) const
{
    table().push(m_state);
    lua_pushstring(m_state, name);
    lua_pushvalue(m_state, -3);
    lua_rawset(m_state, -3);
    lua_pop(m_state, 2);
}

const Namespace& Namespace::addFunction(const char* name, lua_CFunction function) const
{
    LuaBudget::HostSection host(m_state);
    lua_pushcfunction(m_state, function);
    setField(name);
    return *this;
}

const Namespace& Namespace::addConstant(const char* name, std::int32_t value) const
{
    LuaBudget::HostSection host(m_state);
    lua_pushinteger(m_state, value);
    if (isGlobal()) {
        setField(name);
        return *this;
    }
    lua_pushcclosure(m_state, &constantGetter, 1);
    setProperty(name, nullptr);
    return *this;
}

const Namespace& Namespace::addProperty(const char* name, lua_CFunction getter, lua_CFunction setter) const
{
    if (isGlobal())
        throw std::logic_error("addProperty () called on global namespace");
    LuaBudget::HostSection host(m_state);
    lua_pushcfunction(m_state, getter);
    setProperty(name, setter);
    return *this;
}

void Namespace::setProperty(const char* name, lua_CFunction setter) const
{
    const int getter = lua_gettop(m_state);
    table().push(m_state);
    // A raw field of that name would hide the property.
    lua_pushstring(m_state, name);
    lua_pushnil(m_state);
    lua_rawset(m_state, -3);
    pushNamespaceMetatable(m_state);
    const int metatable = lua_gettop(m_state);
    lua_rawgetp(m_state, metatable, Keys::getters);
    lua_pushvalue(m_state, getter);
    lua_setfield(m_state, -2, name);
    lua_rawgetp(m_state, metatable, Keys::setters);
    if (setter)
        lua_pushcfunction(m_state, setter);
    else
        lua_pushboolean(m_state, 0);
    lua_setfield(m_state, -2, name);
    lua_settop(m_state, getter - 1);
}

Detail::ClassTables Detail::registerClass(lua_State* state, const Ref& namespaceTable, const char* name,
    const void* key, const void* baseKey, const Upcast* upcast)
{
    LuaBudget::HostSection host(state);
    const int top = lua_gettop(state);
    if (baseKey && lua_rawgetp(state, LUA_REGISTRYINDEX, baseKey) != LUA_TTABLE) {
        lua_settop(state, top);
        throw std::logic_error("Unable to continue registration");
    }
    lua_settop(state, top);
    ClassTables tables;
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, key) == LUA_TTABLE) {
        tables.instance = Ref(state, -1);
        lua_rawgetp(state, -1, Keys::staticTable);
        lua_getmetatable(state, -1);
        tables.statics = Ref(state, -1);
    } else {
        lua_pop(state, 1);
        lua_newtable(state);
        const int metatable = lua_gettop(state);
        lua_pushstring(state, name);
        lua_setfield(state, metatable, Keys::name);
        lua_pushlightuserdata(state, const_cast<void*>(key));
        lua_rawsetp(state, metatable, Keys::classKey);
        newTableField(state, metatable, Keys::methods);
        newTableField(state, metatable, Keys::getters);
        newTableField(state, metatable, Keys::setters);
        if (baseKey) {
            lua_rawgetp(state, LUA_REGISTRYINDEX, baseKey);
            lua_rawsetp(state, metatable, Keys::parent);
            lua_pushlightuserdata(state, const_cast<Upcast*>(upcast));
            lua_rawsetp(state, metatable, Keys::upcast);
        }
        lua_pushvalue(state, metatable);
        lua_pushcclosure(state, &objectIndex, 1);
        lua_setfield(state, metatable, "__index");
        lua_pushvalue(state, metatable);
        lua_pushcclosure(state, &objectNewIndex, 1);
        lua_setfield(state, metatable, "__newindex");
        lua_pushcfunction(state, &collectObject);
        lua_setfield(state, metatable, "__gc");
        lua_pushboolean(state, 0);
        lua_setfield(state, metatable, "__metatable");

        lua_newtable(state);
        pushStaticMetatable(state, true);
        lua_pushvalue(state, -1);
        lua_setmetatable(state, -3);
        tables.statics = Ref(state, -1);
        lua_pop(state, 1);
        lua_rawsetp(state, metatable, Keys::staticTable);
        lua_pushvalue(state, metatable);
        lua_rawsetp(state, LUA_REGISTRYINDEX, key);
        tables.instance = Ref(state, metatable);
    }
    lua_settop(state, top);
    // The class table under its name in the namespace.
    namespaceTable.push(state);
    lua_pushstring(state, name);
    tables.instance.push(state);
    lua_rawgetp(state, -1, Keys::staticTable);
    lua_remove(state, -2);
    lua_rawset(state, -3);
    lua_settop(state, top);
    return tables;
}

void Detail::addMember(lua_State* state, const Ref& metatable, MemberKind kind, const char* name)
{
    // The binder's own metamethods hold the object's lifetime and its member
    // lookup: a member under one of those names would break both.
    for (const char* reserved : {"__gc", "__index", "__newindex", "__metatable", "__name"}) {
        if (std::strcmp(name, reserved) == 0) {
            lua_pop(state, 1);
            throw std::logic_error("Unable to continue registration");
        }
    }
    LuaBudget::HostSection host(state);
    const int value = lua_gettop(state);
    metatable.push(state);
    if (kind == MemberKind::Method && name[0] == '_' && name[1] == '_') {
        lua_pushvalue(state, value);
        lua_setfield(state, -2, name);
    } else {
        lua_rawgetp(state, -1, kind == MemberKind::Method ? Keys::methods : kind == MemberKind::Getter ? Keys::getters : Keys::setters);
        lua_pushvalue(state, value);
        lua_setfield(state, -2, name);
    }
    lua_settop(state, value - 1);
}

void Detail::markReadOnly(lua_State* state, const Ref& metatable, const char* name)
{
    LuaBudget::HostSection host(state);
    lua_pushboolean(state, 0);
    addMember(state, metatable, MemberKind::Setter, name);
}

} // namespace Lua
