/*
 * Carries calls from host objects into Lua and builds small Lua values for them. A handler call
 * passes through callChecked, which turns host exceptions into logged failures, and callUnchecked,
 * which checks the value, pushes function and arguments and runs them under a time limit. Both
 * bring the stack back to the height measured before the call.
 */
#include "io_modules/objects/iom_lua_utils.h"

#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "script/lua_bounded_call.h"
#include "script/lua_budget.h"
#include "script/script_clock.h"

namespace IoMLuaUtils {

void logObjectFailure(const QString& text)
{
    Logging::_gLog(Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal), text);
}

lua_State* mainThread(lua_State* state)
{
    LuaBudget::HostSection host(state);
    // The registry keeps the main thread alive, so the pointer stays valid after the pop, unlike
    // that of a coroutine, which can be collected.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(state, -1);
    lua_pop(state, 1);
    return main;
}

Lua::Ref makeByteTable(lua_State* state, const QByteArray& bytes, bool signedBytes)
{
    LuaBudget::HostSection host(state);
    lua_createtable(state, static_cast<int>(bytes.size()), 0);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Byte 0xFF becomes 255, or -1 with signedBytes.
        lua_pushinteger(state, signedBytes ? static_cast<lua_Integer>(static_cast<signed char>(byte)) : byte);
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    Lua::Ref table(state, -1);
    lua_pop(state, 1);
    return table;
}

bool isTrue(const Lua::Ref& value)
{
    // Only a boolean has to be pushed to be read. Nil and unset references return early, before
    // their state is used; 0 and the empty string count as true, as in Lua.
    const int type = value.type();
    if (type == LUA_TNIL || type == LUA_TNONE)
        return false;
    if (type != LUA_TBOOLEAN)
        return true;
    lua_State* state = value.state();
    LuaBudget::HostSection host(state);
    value.push(state);
    const bool truth = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return truth;
}

Lua::Ref integerRef(lua_State* state, lua_Integer value)
{
    LuaBudget::HostSection host(state);
    lua_pushinteger(state, value);
    Lua::Ref ref(state, -1);
    lua_pop(state, 1);
    return ref;
}

namespace Detail {

namespace {

Lua::Ref callUnchecked(const Lua::Ref& handler, const QString& name, const std::function<int(lua_State*)>& pushArguments,
                       int base);

} // namespace

// A host exception (an argument whose class the state lacks, an allocation
// refused) must not leave through the runtime's event loop: it is a failed
// call like any other.
Lua::Ref callChecked(const Lua::Ref& handler, const QString& name, const std::function<int(lua_State*)>& pushArguments)
{
    lua_State* state = handler.state();
    // Measured before anything is pushed, so an exception halfway through the arguments can be
    // undone below.
    const int base = state ? lua_gettop(state) : 0;
    try {
        return callUnchecked(handler, name, pushArguments, base);
    } catch (const std::exception& error) {
        logObjectFailure(QStringLiteral("Error calling ") + name + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
    if (state)
        lua_settop(state, base);
    return {};
}

namespace {

Lua::Ref callUnchecked(const Lua::Ref& handler, const QString& name, const std::function<int(lua_State*)>& pushArguments,
                       int base)
{
    // An unset handler is normal and passes silently; any other value that is not a function is
    // logged.
    const int type = handler.type();
    if (type == LUA_TNIL || type == LUA_TNONE)
        return {};
    if (type != LUA_TFUNCTION) {
        logObjectFailure(name + QStringLiteral(" must be a function."));
        return {};
    }
    updateScriptClock();
    lua_State* state = handler.state();
    int count = 0;
    {
        LuaBudget::HostSection host(state);
        // Room for the function, its arguments and what their conversion needs on the way.
        if (!lua_checkstack(state, 32)) {
            logObjectFailure(QStringLiteral("Error calling ") + name + QStringLiteral(": stack overflow"));
            return {};
        }
        handler.push(state);
        // This block ends before the call, so the host section covers the pushing but not the
        // script's own run.
        count = pushArguments(state);
    }
    // A handler that never returns would stop the runtime thread, and with it
    // every tick of the engine that waits for it: each call has a time limit.
    std::string error;
    const bool called = Lua::callBounded(state, count, LuaBudget::of(state)->handlerLimit, error);
    Lua::Ref result;
    LuaBudget::HostSection host(state);
    // The result must be referenced before lua_settop removes it. With a base of 3 and two
    // arguments the stack holds 6 values before the call and 3 again on return.
    if (called)
        result = Lua::Ref(state, -1);
    else
        logObjectFailure(QStringLiteral("Error calling ") + name + QStringLiteral(": ") + QString::fromStdString(error));
    lua_settop(state, base);
    return result;
}

} // namespace

} // namespace Detail

} // namespace IoMLuaUtils
