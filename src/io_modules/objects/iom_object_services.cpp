#include "io_modules/objects/iom_object_services.h"

#include "script/lua_budget.h"

#include <lua5.3/lua.h>

namespace {

const char servicesKey = 0;

} // namespace

IoMObjectServices* IoMObjectServices::of(lua_State* state)
{
    LuaBudget::HostSection host(state);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &servicesKey);
    auto* services = static_cast<IoMObjectServices*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return services;
}

void IoMObjectServices::attachTo(lua_State* state, IoMObjectServices* services)
{
    LuaBudget::HostSection host(state);
    if (services)
        lua_pushlightuserdata(state, services);
    else
        lua_pushnil(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &servicesKey);
}
