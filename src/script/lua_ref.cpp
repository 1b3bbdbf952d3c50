/*
 * Keeps Lua values alive for C++ by parking each in the registry under an integer slot, and reads,
 * walks or calls them through the stack. Each object owns its slot: a copy pushes the value and
 * takes a slot of its own, a move hands the slot over, and release gives it back. push is the base
 * of the other reads, which put the value on the main thread's stack, look at it and pop it again.
 * pcall works on a caller's thread instead and restores that stack to its former height.
 */
#include "script/lua_ref.h"

#include "script/lua_budget.h"

#include <lua5.3/lauxlib.h>

namespace Lua {

namespace {

lua_State* mainThreadOf(lua_State* state)
{
    // The main thread lives as long as the state, whereas the coroutine passed in may be collected
    // while the reference is still held.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(state, -1);
    lua_pop(state, 1);
    return main;
}

} // namespace

Ref::Ref(lua_State* state, int index)
{
    LuaBudget::HostSection host(state);
    m_state = mainThreadOf(state);
    lua_pushvalue(state, index);
    m_ref = luaL_ref(state, LUA_REGISTRYINDEX);
}

Ref Ref::global(lua_State* state, const char* name)
{
    LuaBudget::HostSection host(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(state, name);
    lua_rawget(state, -2);
    Ref ref(state, -1);
    lua_pop(state, 2);
    return ref;
}

Ref::Ref(const Ref& other)
{
    *this = other;
}

Ref& Ref::operator=(const Ref& other)
{
    // Releasing first on self-assignment would drop the very slot that is to be copied.
    if (this == &other)
        return *this;
    release();
    if (other.m_state) {
        LuaBudget::HostSection host(other.m_state);
        other.push(other.m_state);
        m_state = other.m_state;
        m_ref = luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    return *this;
}

Ref::Ref(Ref&& other) noexcept
    : m_state(other.m_state)
    , m_ref(other.m_ref)
{
    other.m_state = nullptr;
    other.m_ref = LUA_NOREF;
}

Ref& Ref::operator=(Ref&& other) noexcept
{
    if (this != &other) {
        release();
        m_state = other.m_state;
        m_ref = other.m_ref;
        other.m_state = nullptr;
        other.m_ref = LUA_NOREF;
    }
    return *this;
}

Ref::~Ref()
{
    release();
}

void Ref::release()
{
    // luaL_unref ignores the negative LUA_NOREF and LUA_REFNIL, so nil references need no test.
    if (m_state)
        luaL_unref(m_state, LUA_REGISTRYINDEX, m_ref);
    m_state = nullptr;
    m_ref = LUA_NOREF;
}

void Ref::push(lua_State* state) const
{
    if (!m_state || m_ref == LUA_REFNIL || m_ref == LUA_NOREF)
        lua_pushnil(state);
    else
        lua_rawgeti(state, LUA_REGISTRYINDEX, m_ref);
}

int Ref::type() const
{
    if (!m_state)
        return LUA_TNIL;
    push(m_state);
    const int result = lua_type(m_state, -1);
    lua_pop(m_state, 1);
    return result;
}

Ref Ref::rawget(const char* key) const
{
    if (!m_state)
        return {};
    LuaBudget::HostSection host(m_state);
    push(m_state);
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 1);
        return {};
    }
    lua_pushstring(m_state, key);
    lua_rawget(m_state, -2);
    Ref value(m_state, -1);
    lua_pop(m_state, 2);
    return value;
}

Ref Ref::rawget(lua_Integer key) const
{
    if (!m_state)
        return {};
    LuaBudget::HostSection host(m_state);
    push(m_state);
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 1);
        return {};
    }
    lua_rawgeti(m_state, -1, key);
    Ref value(m_state, -1);
    lua_pop(m_state, 2);
    return value;
}

lua_Integer Ref::rawlen() const
{
    if (!m_state)
        return 0;
    push(m_state);
    // lua_rawlen also answers for userdata with the block size, hence the test of the type.
    const int type = lua_type(m_state, -1);
    const lua_Integer length = type == LUA_TTABLE || type == LUA_TSTRING ? static_cast<lua_Integer>(lua_rawlen(m_state, -1)) : 0;
    lua_pop(m_state, 1);
    return length;
}

void Ref::forEachPair(const std::function<bool(const Ref&, const Ref&)>& visit) const
{
    if (!isTable())
        return;
    LuaBudget::HostSection host(m_state);
    push(m_state);
    const int table = lua_gettop(m_state);
    lua_pushnil(m_state);
    // The key stays on the stack untouched between lua_next calls, so next
    // never meets an invalid key.
    while (lua_next(m_state, table)) {
        const Ref key(m_state, -2);
        const Ref value(m_state, -1);
        lua_pop(m_state, 1);
        if (!visit(key, value))
            break;
    }
    // Drops the table and, after an early break, the key still lying above it.
    lua_settop(m_state, table - 1);
}

bool Ref::pcall(lua_State* thread, const std::function<int(lua_State*)>& pushArguments, QString* error, Ref* resultOut) const
{
    if (!m_state) {
        if (error)
            *error = QStringLiteral("attempt to call a nil value");
        return false;
    }
    if (!thread)
        thread = m_state;
    const int base = lua_gettop(thread);
    int count = 0;
    {
        LuaBudget::HostSection host(thread);
        // Of these 32 slots the function takes one; a pushArguments that needs more than 31 must
        // reserve them itself.
        if (!lua_checkstack(thread, 32)) {
            if (error)
                *error = QStringLiteral("stack overflow");
            return false;
        }
        push(thread);
        count = pushArguments ? pushArguments(thread) : 0;
    }
    int status = LUA_OK;
    {
        LuaBudget::GuestSection guest(thread);
        status = lua_pcall(thread, count, 1, 0);
    }
    if (status != LUA_OK) {
        if (error) {
            // Null when the error object is neither string nor number, such as a table.
            const char* message = lua_tostring(thread, -1);
            *error = message ? QString::fromUtf8(message) : QStringLiteral("Unknown error");
        }
    } else if (resultOut) {
        *resultOut = Ref(thread, -1);
    }
    // By now resultOut holds its own reference, so the result can go with the rest.
    lua_settop(thread, base);
    return status == LUA_OK;
}

} // namespace Lua

