#pragma once

// A Lua value the host holds on to (a callback, a table a script handed
// over): a reference in the state's registry, released when the last copy
// goes. It keeps the state's main thread for its own lifetime; what it does
// on the stack it does on the thread it is given (the running coroutine),
// defaulting to the main thread. It must not outlive its state.

#include "script/lua_call_error.h"
#include "script/lua_stack.h"

#include <QString>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <functional>

namespace Lua {

class Ref
{
public:
    Ref() = default;
    // References the value at index (nil makes a nil reference).
    Ref(lua_State* state, int index);
    static Ref global(lua_State* state, const char* name);
    Ref(const Ref& other);
    Ref& operator=(const Ref& other);
    Ref(Ref&& other) noexcept;
    Ref& operator=(Ref&& other) noexcept;
    ~Ref();

    lua_State* state() const { return m_state; }
    // Pushes the value (nil for an empty reference).
    void push(lua_State* state) const;
    int type() const;
    bool isNil() const { return type() == LUA_TNIL; }
    bool isTable() const { return type() == LUA_TTABLE; }
    bool isFunction() const { return type() == LUA_TFUNCTION; }

    // Raw reads of a table (nil for anything else), without metamethods.
    Ref rawget(const char* key) const;
    Ref rawget(lua_Integer key) const;
    // The raw length of a table or string, 0 otherwise.
    lua_Integer rawlen() const;
    // Calls visit(key, value) for each pair of a table until it returns false.
    void forEachPair(const std::function<bool(const Ref&, const Ref&)>& visit) const;

    template <class T>
    bool get(T& out, CallError& error) const
    {
        if (!m_state)
            return false;
        push(m_state);
        const bool read = Stack<T>::get(m_state, -1, out, error);
        lua_pop(m_state, 1);
        return read;
    }

    // Calls the referenced function in protected mode on thread with the
    // arguments pushed by pushArguments (which returns their count), under
    // the script budget, leaving nothing on the stack. Returns false and
    // the message on failure; results are discarded unless resultOut is
    // given (the first result).
    bool pcall(lua_State* thread, const std::function<int(lua_State*)>& pushArguments, QString* error = nullptr,
        Ref* resultOut = nullptr) const;

private:
    void release();

    lua_State* m_state = nullptr; // the main thread
    int m_ref = LUA_NOREF;
};

template <>
struct Stack<Ref>
{
    static void push(lua_State* state, const Ref& value) { value.push(state); }
    static bool get(lua_State* state, int index, Ref& out, CallError&)
    {
        out = Ref(state, index);
        return true;
    }
};

} // namespace Lua
