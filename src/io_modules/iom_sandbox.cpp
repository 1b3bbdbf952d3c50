/*
 * Builds, looks up and releases the tables that scripts use as their globals, and runs main
 * scripts in them. `createEnvironment` fills a table and stores it as a global under its UUID;
 * `runInEnvironment` loads a chunk, replaces its _ENV with a proxy of that table and calls it
 * under a time limit. The UUID is the sole handle callers keep, and it stops working once
 * `releaseEnvironment` has cleared the global.
 */
#include "io_modules/iom_sandbox.h"

#include "io_modules/lua_utils/iom_calling_sandbox.h"
#include "io_modules/packages/iom_api_versions.h"
#include "io_modules/packages/iom_lua_file.h"
#include "script/lua_bounded_call.h"
#include "script/lua_budget.h"
#include "script/script_clock.h"

#include <lua5.3/lua.h>

#include <string>

namespace {

const char* const leadingLibraries[] = {"math", "string", "table"};
// Added from API version 2.4.0 on: a 2.3.9 module gets neither, a 2.4.0 module both.
const char* const fileLibraries[] = {"io", "utf8"};
const char* const baseFunctions[] = {"assert", "collectgarbage", "error", "ipairs", "next", "pairs", "pcall", "print",
    "select", "tonumber", "tostring", "type", "_VERSION", "xpcall", "getmetatable", "setmetatable", "rawset",
    "rawget"};

// environment[target] = globals[source]; environment at -2, globals on top.
void copyGlobal(lua_State* state, const char* source, const char* target)
{
    // The value read lands on top and moves the environment from -2 to -3, hence the index below.
    // A missing global reads as nil and leaves no entry.
    lua_getfield(state, -1, source);
    lua_setfield(state, -3, target);
}

QByteArray environmentKey(const QUuid& id)
{
    return id.toString().toUtf8();
}

} // namespace

namespace IoM {

QUuid createEnvironment(lua_State* state, const SoftwareVersion& apiVersion, std::uint16_t controllerApiVersion)
{
    LuaBudget::HostSection host(state);
    lua_newtable(state);
    fillEnvironment(state, apiVersion, controllerApiVersion);
    const QUuid id = QUuid::createUuid();
    // Objects a script creates record the sandbox they came from.
    tagSandbox(state, -1, id);
    lua_setglobal(state, environmentKey(id).constData());
    return id;
}

void fillEnvironment(lua_State* state, const SoftwareVersion& apiVersion, std::uint16_t controllerApiVersion)
{
    LuaBudget::HostSection host(state);
    lua_pushglobaltable(state);
    for (const char* name : leadingLibraries)
        copyGlobal(state, name, name);
    // The io scripts see is the runner's restricted one: nothing that names
    // a file or a process works.
    if (!(apiVersion < SoftwareVersion(2, 4, 0)))
        for (const char* name : fileLibraries)
            copyGlobal(state, name, name);
    copyGlobal(state, apiNamespaceName(apiVersion).toUtf8().constData(), "iomodules");
    copyGlobal(state, controllerNamespaceName(controllerApiVersion).toUtf8().constData(), "controller");
    for (const char* name : baseFunctions)
        copyGlobal(state, name, name);
    // Removes just the globals table; the filled environment is on top again for the caller.
    lua_pop(state, 1);
}

void pushEnvironment(lua_State* state, const QUuid& id)
{
    LuaBudget::HostSection host(state);
    lua_getglobal(state, environmentKey(id).constData());
}

void pushEnvironmentProxy(lua_State* state, const QUuid& id)
{
    // The proxy itself stays empty, so script reads of globals go through __index and new
    // assignments through __newindex, both to the environment. The metatable needs a metatable of
    // its own, as __mode takes effect there.
    LuaBudget::HostSection host(state);
    lua_newtable(state); // the proxy
    lua_newtable(state); // its metatable, which holds the environment weakly
    lua_newtable(state);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    pushEnvironment(state, id);
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "__index");
    lua_setfield(state, -2, "__newindex");
    lua_setmetatable(state, -2);
}

void releaseEnvironment(lua_State* state, const QUuid& id)
{
    LuaBudget::HostSection host(state);
    lua_pushnil(state);
    lua_setglobal(state, environmentKey(id).constData());
}

bool runInEnvironment(lua_State* state, const QUuid& id, const QByteArray& bytes, bool scrambled,
                      const QString& chunkName, QString& error)
{
    LuaBudget::HostSection host(state);
    int status = LUA_OK;
    {
        // A script's compile counts against the state's cap.
        LuaBudget::GuestSection guest(state);
        status = loadLuaChunk(state, bytes, scrambled, chunkName);
    }
    // The one value a failed load leaves is popped, and the skipped file counts as success.
    if (status != LUA_OK) {
        lua_pop(state, 1);
        return true;
    }
    pushEnvironmentProxy(state, id);
    // The first upvalue of a loaded chunk is its _ENV. Setting it pops the proxy; a chunk without
    // upvalues leaves the proxy on the stack, so it is popped by hand.
    if (!lua_setupvalue(state, -2, 1))
        lua_pop(state, 1);
    updateScriptClock();
    std::string message;
    if (!Lua::callBounded(state, 0, LuaBudget::of(state)->handlerLimit, message)) {
        error = QString::fromStdString(message);
        return false;
    }
    lua_pop(state, 1);
    return true;
}

} // namespace IoM
