#include "script/lua_object.h"

#include "script/lua_binder_keys.h"

#include <cstdio>

namespace Lua::Detail {

int collectObject(lua_State* state)
{
    if (void* memory = lua_touserdata(state, 1))
        static_cast<Holder*>(memory)->~Holder();
    return 0;
}

void pushClassMetatable(lua_State* state, const void* key)
{
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, key) != LUA_TTABLE) {
        lua_pop(state, 1);
        throw std::logic_error("The class is not registered in LuaBridge");
    }
}

void* newObject(lua_State* state, const void* key, size_t size)
{
    pushClassMetatable(state, key);
    void* memory = lua_newuserdata(state, size);
    lua_insert(state, -2);
    return memory;
}

void armObject(lua_State* state)
{
    // The class metatable carries __gc; setting it only now means a holder
    // that failed to construct is never destroyed.
    lua_setmetatable(state, -2);
}

void* toObject(lua_State* state, int index, const void* key, CallError& error, std::shared_ptr<void>* ownerOut)
{
    index = lua_absindex(state, index);
    const int top = lua_gettop(state);
    void* object = nullptr;
    Holder* holder = nullptr;
    if (lua_type(state, index) == LUA_TUSERDATA && lua_getmetatable(state, index)) {
        // Only a metatable registered under its own class key is ours.
        const int own = lua_gettop(state);
        bool ours = false;
        if (lua_rawgetp(state, own, Keys::classKey) == LUA_TLIGHTUSERDATA) {
            lua_rawgetp(state, LUA_REGISTRYINDEX, lua_touserdata(state, -1));
            ours = lua_rawequal(state, -1, own) != 0;
        }
        lua_settop(state, own);
        if (ours) {
            holder = static_cast<Holder*>(lua_touserdata(state, index));
            object = holder->object();
            // Walk the base chain up to the wanted class.
            for (;;) {
                lua_rawgetp(state, -1, Keys::classKey);
                const bool found = lua_touserdata(state, -1) == key;
                lua_pop(state, 1);
                if (found)
                    break;
                lua_rawgetp(state, -1, Keys::upcast);
                const auto* upcast = static_cast<const Upcast*>(lua_touserdata(state, -1));
                lua_pop(state, 1);
                if (!upcast || lua_rawgetp(state, -1, Keys::parent) != LUA_TTABLE) {
                    object = nullptr;
                    break;
                }
                lua_remove(state, -2);
                object = upcast->convert(object);
            }
        }
    }
    lua_settop(state, top);
    if (!object) {
        char expected[128] = "object";
        if (lua_rawgetp(state, LUA_REGISTRYINDEX, key) == LUA_TTABLE && lua_getfield(state, -1, Keys::name) == LUA_TSTRING)
            std::snprintf(expected, sizeof expected, "%s", lua_tostring(state, -1));
        lua_settop(state, top);
        error.setTypeExpected(state, index, expected);
        return nullptr;
    }
    if (ownerOut)
        *ownerOut = holder->owner();
    return object;
}

} // namespace Lua::Detail
