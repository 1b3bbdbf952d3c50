#include "io_modules/lua_utils/iom_host_object.h"

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

namespace {

int goneObject(lua_State* state)
{
    return luaL_error(state, "IO-module object is no longer loaded");
}

} // namespace

void IoMHostObject::invalidate()
{
    if (m_userdata.isNil())
        return;
    lua_State* state = m_userdata.state();
    {
        LuaBudget::HostSection host(state);
        m_userdata.push(state);
        // The class metatable goes, and with it the finalizer, which for a
        // pointer only freed the holder's own record inside the userdata.
        lua_createtable(state, 0, 4);
        lua_pushcfunction(state, &goneObject);
        lua_setfield(state, -2, "__index");
        lua_pushcfunction(state, &goneObject);
        lua_setfield(state, -2, "__newindex");
        lua_pushcfunction(state, &goneObject);
        lua_setfield(state, -2, "__call");
        lua_pushboolean(state, 0);
        lua_setfield(state, -2, "__metatable");
        lua_setmetatable(state, -2);
        lua_pop(state, 1);
    }
    m_userdata = {};
}
