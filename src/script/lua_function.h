#pragma once

// Calls from Lua into host functions. A call reads its arguments, calls the
// function and pushes its result inside one C++ frame (marked as host code,
// so no allocation fails there), catches every exception, and only after that
// frame has returned raises a failure as a Lua error: Lua's longjmp never
// crosses a C++ destructor, and no C++ exception reaches Lua.
//
// Parameters: the scalar and text types of lua_stack.h, Lua::Ref, registered
// classes by value, pointer or reference, and std::shared_ptr of them.

#include "script/lua_budget.h"
#include "script/lua_call_error.h"
#include "script/lua_object.h"
#include "script/lua_ref.h"
#include "script/lua_stack.h"

#include <QString>

#include <lua5.3/lua.h>

#include <cstring>
#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Lua::Detail {

template <class T>
inline constexpr bool isPlainValue = std::is_same_v<T, QString> || std::is_same_v<T, std::string> || std::is_same_v<T, Ref>;

// How a parameter is read and passed: a reference to a registered class is
// read as a pointer, everything else by value.
template <class P>
struct Parameter
{
    using Stored = std::decay_t<P>;
    static P pass(Stored& stored) { return static_cast<P>(stored); }
};

template <class U>
struct Parameter<U&>
{
    using Bare = std::remove_cv_t<U>;
    using Stored = std::conditional_t<isPlainValue<Bare> || !std::is_class_v<Bare>, Bare, Bare*>;
    static U& pass(Stored& stored)
    {
        if constexpr (std::is_pointer_v<Stored>)
            return *stored;
        else
            return stored;
    }
};

template <class... P, std::size_t... I>
bool readArguments([[maybe_unused]] lua_State* state, [[maybe_unused]] int first, std::tuple<typename Parameter<P>::Stored...>& values, [[maybe_unused]] CallError& error,
    std::index_sequence<I...>)
{
    return (Stack<typename Parameter<P>::Stored>::get(state, first + static_cast<int>(I), std::get<I>(values), error) && ...);
}

template <class R>
int pushResult(lua_State* state, R&& result)
{
    Stack<std::decay_t<R>>::push(state, std::forward<R>(result));
    return 1;
}

// Runs body (which returns its result count) as host code; on an exception
// or a failure it leaves the message on the stack and returns -1.
template <class Body>
int hostCall(lua_State* state, Body&& body)
{
    LuaBudget::HostSection host(state);
    CallError error;
    try {
        const int results = body(error);
        if (!error.isSet())
            return results;
    } catch (const std::exception& exception) {
        error.set(exception.what());
    } catch (...) {
        error.set("unknown error in a host call");
    }
    lua_pushstring(state, error.text);
    return -1;
}

// Calls f with the arguments read from first on and pushes its result.
template <class R, class... P, class F>
int callWith(lua_State* state, int first, CallError& error, F&& f)
{
    std::tuple<typename Parameter<P>::Stored...> values;
    if (!readArguments<P...>(state, first, values, error, std::index_sequence_for<P...> {}))
        return 0;
    if constexpr (std::is_void_v<R>) {
        std::apply([&](auto&... stored) { f(Parameter<P>::pass(stored)...); }, values);
        return 0;
    } else {
        return pushResult(state, std::apply([&](auto&... stored) -> R { return f(Parameter<P>::pass(stored)...); }, values));
    }
}

inline int raiseIfFailed(lua_State* state, int results)
{
    return results < 0 ? lua_error(state) : results;
}

// A raw function's frame: body(error) runs as host code, and its failure is
// raised once that frame is gone.
template <class Body>
int hostFrame(lua_State* state, Body&& body)
{
    return raiseIfFailed(state, hostCall(state, std::forward<Body>(body)));
}

template <class F>
F upvalueCallable(lua_State* state)
{
    F callable;
    std::memcpy(&callable, lua_touserdata(state, lua_upvalueindex(1)), sizeof callable);
    return callable;
}

// Pushes a closure of entry with a copy of callable (a function or member
// pointer) as its upvalue.
template <class F>
void pushCallable(lua_State* state, lua_CFunction entry, F callable)
{
    static_assert(std::is_trivially_copyable_v<F>);
    void* memory = lua_newuserdata(state, sizeof callable);
    std::memcpy(memory, &callable, sizeof callable);
    lua_pushcclosure(state, entry, 1);
}

template <class R, class... P>
struct FreeFunction
{
    using Pointer = R (*)(P...);
    static int entry(lua_State* state)
    {
        return raiseIfFailed(state, hostCall(state, [state](CallError& error) {
            const Pointer function = upvalueCallable<Pointer>(state);
            return callWith<R, P...>(state, 1, error, function);
        }));
    }
};

template <class T, class Pointer, class R, class... P>
struct MemberFunction
{
    static int entry(lua_State* state)
    {
        return raiseIfFailed(state, hostCall(state, [state](CallError& error) {
            T* self = nullptr;
            if (!Stack<T*>::get(state, 1, self, error))
                return 0;
            const Pointer member = upvalueCallable<Pointer>(state);
            return callWith<R, P...>(state, 2, error, [self, member](auto&&... arguments) -> R {
                return (self->*member)(std::forward<decltype(arguments)>(arguments)...);
            });
        }));
    }
};

// A constructor called through the class table: argument 1 is the table.
template <class T, bool Shared, class... P>
struct Constructor
{
    static int entry(lua_State* state)
    {
        return raiseIfFailed(state, hostCall(state, [state](CallError& error) {
            callWith<void, P...>(state, 2, error, [state](auto&&... arguments) {
                if constexpr (Shared)
                    Stack<std::shared_ptr<T>>::push(state, std::make_shared<T>(std::forward<decltype(arguments)>(arguments)...));
                else
                    pushHeld<T, ValueHolder<T>>(state, std::forward<decltype(arguments)>(arguments)...);
            });
            return 1;
        }));
    }
};

template <class T, class U>
struct DataMember
{
    using Pointer = U T::*;
    static int get(lua_State* state)
    {
        return raiseIfFailed(state, hostCall(state, [state](CallError& error) {
            T* self = nullptr;
            if (!Stack<T*>::get(state, 1, self, error))
                return 0;
            return pushResult(state, self->*upvalueCallable<Pointer>(state));
        }));
    }
    static int set(lua_State* state)
    {
        return raiseIfFailed(state, hostCall(state, [state](CallError& error) {
            T* self = nullptr;
            U value {};
            if (!Stack<T*>::get(state, 1, self, error) || !Stack<U>::get(state, 2, value, error))
                return 0;
            self->*upvalueCallable<Pointer>(state) = std::move(value);
            return 0;
        }));
    }
};

} // namespace Lua::Detail
