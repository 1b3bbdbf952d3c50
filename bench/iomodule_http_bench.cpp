// 1,000 HTTP requests built from one script: each reads its request table
// (host, protocol, path, query, port, three headers) into a network request
// and makes a Response the script drops at once. The reply registry must stay
// flat: a Response no reply is attached to goes with the script's last
// reference, so the counter registry_after is 0 and does not grow with the
// iterations.

#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_object_api.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "script/lua_budget.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>
#include <QObject>

#include <benchmark/benchmark.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "iomodule_http_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void BM_ThousandRequests(benchmark::State& state)
{
    application();
    QObject receiver;
    IoMRuntimeContext context(&receiver);
    LuaBudget budget;
    lua_State* lua = LuaBudget::newState(&budget);
    {
        LuaBudget::HostSection host(lua);
        luaL_openlibs(lua);
    }
    IoM::registerObjectClasses(Lua::Namespace::global(lua).beginNamespace("iom"), SoftwareVersion(2, 8, 0));
    context.attach(lua);
    const char* setup = R"(
        function run()
            local made = 0
            for i = 1, 1000 do
                local r = iom.http.request({hostname = 'device.test', protocol = 'https', path = '/api/v1/state',
                    query = 'zone=' .. i, port = 8443,
                    headers = {Accept = 'application/json', ['X-Request'] = i, ['User-Agent'] = 'module'}},
                    nil, function() end)
                if r then made = made + 1 end
            end
            return made
        end)";
    if (luaL_loadstring(lua, setup) != LUA_OK || lua_pcall(lua, 0, 0, 0) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    lua_Integer made = 0;
    for (auto _ : state) {
        lua_getglobal(lua, "run");
        if (lua_pcall(lua, 0, 1, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
        made = lua_tointeger(lua, -1);
        lua_pop(lua, 1);
        lua_gc(lua, LUA_GCCOLLECT, 0);
    }
    state.counters["requests_made"] = static_cast<double>(made);
    state.counters["registry_after"] = static_cast<double>(context.http().registrySize());
    lua_close(lua);
}
BENCHMARK(BM_ThousandRequests)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
