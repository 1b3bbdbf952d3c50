#include "script/lua_controller.h"

#include "pellin_core/log_message.h"
#include "script/lua_budget.h"
#include "script/script_api.h"

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int collectAboveKB = 100;

QByteArray doublePercent(QByteArray text)
{
    return text.replace("%", "%%");
}

// Lua runs finalizers with hooks off, so a looping __gc could never be
// stopped: scripts may not set finalizers.
int guardedSetMetatable(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL)
            return luaL_error(state, "finalizers (__gc) are not available to scripts");
        lua_pop(state, 1);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

int refused(lua_State* state, int code)
{
    lua_pushnil(state);
    lua_pushstring(state, std::strerror(code));
    lua_pushinteger(state, code == EPERM ? 1 : code);
    return 3;
}

int refusePermission(lua_State* state)
{
    return refused(state, EPERM);
}

int refuseArgument(lua_State* state)
{
    return refused(state, EINVAL);
}

// io.input and io.output keep working on the standard files; a file name is
// refused.
int ioStandardOnly(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TSTRING)
        return refused(state, EPERM);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// load() compiles text only: unverified bytecode can corrupt memory.
int textOnlyLoad(lua_State* state)
{
    const int count = lua_gettop(state) < 3 ? 3 : lua_gettop(state);
    lua_settop(state, count);
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, count, LUA_MULTRET);
    return lua_gettop(state);
}

int print(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count == 0)
        return 0;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&buffer, '\t');
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    logMessage(LogCategory::ControllerApi, LogLevel::Debug, "%s", lua_tostring(state, -1));
    return 0;
}

int collectGarbage(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

int dumpWriter(lua_State*, const void* bytes, size_t size, void* user)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(bytes), size);
    return 0;
}

void removeField(lua_State* state, int table, const char* name)
{
    lua_pushnil(state);
    lua_setfield(state, table, name);
}

// Calls the function below its count arguments on top of the stack in a
// coroutine of its own, so the hook can end it even inside the script's own
// pcall. Leaves the coroutine at index 1 and returns it; a yield that is no
// time-out is a failure too (scripts have no coroutines to yield to).
lua_State* callInCoroutine(lua_State* state, int count, int& status)
{
    lua_State* thread = lua_newthread(state);
    lua_insert(state, 1);
    lua_xmove(state, thread, count + 1);
    LuaBudget::GuestSection guest(state);
    status = lua_resume(thread, nullptr, count);
    return thread;
}

// Loads a chunk under the script budget; false with the message on top.
bool loadGuarded(lua_State* state, const QByteArray& bytes, const char* name, const char* mode)
{
    LuaBudget::GuestSection guest(state);
    return luaL_loadbufferx(state, bytes.constData(), static_cast<size_t>(bytes.size()), name, mode) == LUA_OK;
}

const char* failureText(lua_State* thread, int status, bool timedOut)
{
    if (status == LUA_YIELD)
        return timedOut ? "script exceeded its run time limit" : "scripts may not yield";
    const char* message = lua_tostring(thread, -1);
    return message ? message : nullptr;
}

} // namespace

LuaController::LuaController() = default;

LuaController::~LuaController()
{
    deactivate();
}

void LuaController::activate()
{
    std::lock_guard lock(m_mutex);
    if (!m_state) {
        m_budget = LuaBudget {};
        m_budget.cap = allocationCapBytes;
        m_state = LuaBudget::newState(&m_budget);
        if (!m_state) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "SCRIPT: Failed to create the script state");
            return;
        }
    }
    LuaBudget::HostSection host(m_state);
    openLibraries();
    ScriptApi::registerFunctions(m_state, ScriptApi::currentVersion, nullptr);
}

void LuaController::openLibraries()
{
    lua_State* L = m_state;
    static const luaL_Reg libraries[] = {{"_G", luaopen_base}, {LUA_LOADLIBNAME, luaopen_package},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_IOLIBNAME, luaopen_io}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    removeField(L, globals, "dofile");
    removeField(L, globals, "loadfile");
    lua_getfield(L, globals, "load");
    lua_pushcclosure(L, &textOnlyLoad, 1);
    lua_setfield(L, globals, "load");
    lua_pushcfunction(L, &print);
    lua_setfield(L, globals, "print");
    lua_getfield(L, globals, "setmetatable");
    lua_pushcclosure(L, &guardedSetMetatable, 1);
    lua_setfield(L, globals, "setmetatable");

    // require finds only what is preloaded: no files, no C modules.
    lua_getfield(L, globals, LUA_LOADLIBNAME);
    const int package = lua_gettop(L);
    lua_pushliteral(L, "");
    lua_setfield(L, package, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, package, "cpath");
    removeField(L, package, "loadlib");
    removeField(L, package, "searchpath");
    lua_getfield(L, package, "searchers");
    for (lua_Integer i = luaL_len(L, -1); i > 1; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 2);

    lua_getfield(L, globals, LUA_IOLIBNAME);
    const int io = lua_gettop(L);
    for (const char* name : {"open", "close", "flush", "lines"}) {
        lua_pushcfunction(L, &refusePermission);
        lua_setfield(L, io, name);
    }
    removeField(L, io, "popen");
    removeField(L, io, "tmpfile");
    for (const char* name : {"input", "output"}) {
        lua_getfield(L, io, name);
        lua_pushcclosure(L, &ioStandardOnly, 1);
        lua_setfield(L, io, name);
    }
    lua_pop(L, 1);

    // Numbers that reach the engine are 32-bit integers and single floats.
    lua_getfield(L, globals, LUA_MATHLIBNAME);
    lua_pushinteger(L, 2147483647);
    lua_setfield(L, -2, "maxinteger");
    lua_pushinteger(L, -2147483647 - 1);
    lua_setfield(L, -2, "mininteger");
    lua_pushnumber(L, static_cast<lua_Number>(3.14159265358979323846f));
    lua_setfield(L, -2, "pi");
    lua_pop(L, 1);

    lua_newtable(L);
    lua_pushcfunction(L, &refuseArgument);
    lua_setfield(L, -2, "execute");
    lua_pushvalue(L, -1);
    lua_setfield(L, globals, "sudo");
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, "sudo");
    lua_pop(L, 1);

    removeField(L, globals, "os");
    removeField(L, globals, "debug");
    removeField(L, globals, "coroutine");
    lua_settop(L, 0);
}

void LuaController::closeState()
{
    if (!m_state)
        return;
    // Finalizers run at close: keep them inside the time budget.
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    lua_close(m_state);
    m_state = nullptr;
}

void LuaController::deactivate()
{
    std::lock_guard lock(m_mutex);
    closeState();
    m_parserLoaded = false;
    m_compiled.clear();
    m_names.clear();
}

LuaController::CompiledScript LuaController::compileScript(
    std::uint32_t arrayId, std::uint32_t objectId, const QString& source, const QString& displayName)
{
    std::lock_guard lock(m_mutex);
    const Key key(arrayId, objectId);
    CompiledScript entry;
    QString chunkName = "???";
    if (arrayId == conditionArray || arrayId == actionArray)
        chunkName = "Quick Script";
    else if (arrayId == scriptArray)
        chunkName = displayName;
    m_names[key] = arrayId == scriptArray ? displayName : QStringLiteral("Quick Script");
    if (!m_state) {
        entry.error = "Memory Allocation Error: no script state";
        m_compiled[key] = entry;
        return entry;
    }
    const QByteArray name = chunkName.toUtf8();
    const QByteArray text = source.toUtf8();
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    LuaBudget::HostSection host(m_state);
    int status = LUA_OK;
    {
        // Compiling is bounded like a run: a huge source fails with a memory error.
        LuaBudget::GuestSection guest(m_state);
        status = luaL_loadbufferx(m_state, text.constData(), text.size(), name.constData(), "t");
    }
    if (status == LUA_OK) {
        std::string bytes;
        lua_dump(m_state, &dumpWriter, &bytes, 0);
        entry.bytecode = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        QString message = QString::fromUtf8(lua_tostring(m_state, -1));
        message.replace("[string \"" + chunkName + "\"]", "[" + chunkName + "]");
        entry.error = (status == LUA_ERRSYNTAX ? "Syntax Error: " : "Memory Allocation Error: ") + message;
    }
    lua_settop(m_state, 0);
    m_compiled[key] = entry;
    return entry;
}

bool LuaController::hasCompiledScript(std::uint32_t arrayId, std::uint32_t objectId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_compiled.find(Key(arrayId, objectId));
    return found != m_compiled.end() && !found->second.bytecode.isEmpty();
}

QString LuaController::compileError(std::uint32_t arrayId, std::uint32_t objectId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_compiled.find(Key(arrayId, objectId));
    return found == m_compiled.end() ? QString() : found->second.error;
}

int LuaController::memoryInUseKB() const
{
    return m_state ? lua_gc(m_state, LUA_GCCOUNT, 0) : 0;
}

bool LuaController::isOverMemoryLimit(int* inUse) const
{
    const int used = memoryInUseKB();
    if (inUse)
        *inUse = used;
    return used > memoryLimitKB();
}

// A full collection runs finalizers, which are script code: protected and
// inside the time budget.
void LuaController::collectIfLarge()
{
    if (memoryInUseKB() <= collectAboveKB)
        return;
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    lua_pushcfunction(m_state, &collectGarbage);
    LuaBudget::GuestSection guest(m_state);
    lua_pcall(m_state, 0, 0, 0);
    lua_settop(m_state, 0);
}

bool LuaController::refusedForMemory(const char* format, const char* prefix)
{
    int used = 0;
    if (!isOverMemoryLimit(&used))
        return false;
    // Collect fully before refusing: garbage alone must not block scripts.
    collectIfLarge();
    if (!isOverMemoryLimit(&used))
        return false;
    if (prefix)
        logMessage(LogCategory::Trigger, LogLevel::Normal, format, prefix, used);
    return true;
}

bool LuaController::runQuickScript(
    std::uint32_t arrayId, std::uint32_t objectId, std::int32_t triggerNumber, const char* prefix)
{
    std::lock_guard lock(m_mutex);
    const Key key(arrayId, objectId);
    const auto found = m_compiled.find(key);
    if (found == m_compiled.end()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Script does not exist", prefix);
        return false;
    }
    const QByteArray scriptName = doublePercent(m_names[key].toUtf8());
    if (found->second.bytecode.isEmpty() || !m_state) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Script contains no code", prefix);
        return false;
    }
    // Host code from here on, apart from the script's own run.
    LuaBudget::HostSection host(m_state);
    if (refusedForMemory("%s: Already exceeded script memory limits [%dKB] - script execution blocked", prefix))
        return false;
    m_currentTriggerNumber = triggerNumber;
    const bool result = runChunk(found->second, prefix, scriptName);
    m_currentTriggerNumber = -1;
    return result;
}

bool LuaController::runChunk(const CompiledScript& entry, const char* prefix, const QByteArray& scriptName)
{
    const auto started = std::chrono::steady_clock::now();
    lua_settop(m_state, 0);
    // The runner loads only the bytecode it dumped itself.
    if (!loadGuarded(m_state, entry.bytecode, "script", "b")) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Failed to load script [%s]", prefix, lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        return false;
    }
    m_budget.deadline = started + m_runTimeLimit;
    m_budget.timedOut = false;
    int status = LUA_OK;
    lua_State* thread = callInCoroutine(m_state, 0, status);
    bool result = false;
    if (status != LUA_OK) {
        const char* message = failureText(thread, status, m_budget.timedOut);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Failed to run script %s", prefix, message ? message : "(error object is not a string)");
    } else {
        result = lua_gettop(thread) > 0 && lua_toboolean(thread, 1) != 0;
    }
    lua_settop(m_state, 0);
    collectIfLarge();
    if (status == LUA_OK) {
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        logMessage(LogCategory::Trigger, LogLevel::Extended, "%s: %s executed successfully in %lld microseconds (mem in use = %dKB)", prefix,
            scriptName.constData(), static_cast<long long>(micros), memoryInUseKB());
    }
    return result;
}

bool LuaController::runCommandLineParser(const QString& parserScript, const QString& input, QString& error)
{
    std::lock_guard lock(m_mutex);
    if (!m_state) {
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to run script - no project loaded");
        return false;
    }
    LuaBudget::HostSection host(m_state);
    int used = 0;
    if (refusedForMemory(nullptr, nullptr)) {
        isOverMemoryLimit(&used);
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Already exceeded script memory limits [%dKB] - script execution blocked", used);
        error = "Out of memory";
        return false;
    }
    lua_settop(m_state, 0);
    if (!m_parserLoaded) {
        const QByteArray text = parserScript.toUtf8();
        if (!loadGuarded(m_state, text, "script", "t")) {
            logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to load script [%s]", lua_tostring(m_state, -1));
            lua_settop(m_state, 0);
            error = "Script failed to load";
            return false;
        }
        m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
        m_budget.timedOut = false;
        int status = LUA_OK;
        lua_State* thread = callInCoroutine(m_state, 0, status);
        if (status != LUA_OK) {
            const char* message = failureText(thread, status, m_budget.timedOut);
            logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to run script [%s]", message ? message : "Unknown error");
            lua_settop(m_state, 0);
            collectIfLarge();
            error = "Script failed to run";
            return false;
        }
        collectIfLarge();
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Script loaded");
        m_parserLoaded = true;
    }
    if (lua_getglobal(m_state, "parse") != LUA_TFUNCTION) {
        lua_settop(m_state, 0);
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Could not find a valid parser function");
        error = "No parse() function";
        return false;
    }
    const QByteArray line = input.toUtf8();
    logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: %s", line.constData());
    lua_pushlstring(m_state, line.constData(), line.size());
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    m_budget.timedOut = false;
    int status = LUA_OK;
    lua_State* thread = callInCoroutine(m_state, 1, status);
    if (status != LUA_OK) {
        const char* message = failureText(thread, status, m_budget.timedOut);
        error = message ? QString::fromUtf8(message) : QStringLiteral("Unknown error");
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Error in parser [%s]", error.toUtf8().constData());
    }
    lua_settop(m_state, 0);
    collectIfLarge();
    return status == LUA_OK;
}
