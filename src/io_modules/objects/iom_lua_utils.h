#pragma once

// How every IO-module object calls into its script: handlers and completion
// callbacks go through callHandler, which calls a function in protected mode,
// reports a value that is no function, and logs a failing call verbatim (a
// script's error text is never used as a format). A failure never leaves the
// call: the object stays as it was and the next event calls the same value.

#include "script/lua_object.h"
#include "script/lua_ref.h"
#include "script/lua_stack.h"

#include <QByteArray>
#include <QString>

#include <lua5.3/lua.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace IoMLuaUtils {

// Logs one object failure (category Trigger, level Normal), text as it is.
void logObjectFailure(const QString& text);

// The Lua state's main thread, which object references are made on.
lua_State* mainThread(lua_State* state);

// A new table of the bytes on the state, keys 1 to n; values 0 to 255, or
// -128 to 127 with signedBytes.
Lua::Ref makeByteTable(lua_State* state, const QByteArray& bytes, bool signedBytes);

// Lua truth of a value: all but nil and false.
bool isTrue(const Lua::Ref& value);
// An integer value on the state (for properties that may also be nil).
Lua::Ref integerRef(lua_State* state, lua_Integer value);

// A registered value record from a script argument. Raises (through the
// binder) "nil passed to reference" for nil and "<class> expected, got
// <type>" for anything else that is not one.
template <class R>
R readRecord(const Lua::Ref& value, const char* className)
{
    if (value.isNil())
        throw std::runtime_error("nil passed to reference");
    Lua::CallError error;
    R* record = nullptr;
    if (!value.get<R*>(record, error) || !record)
        throw std::runtime_error(std::string(className) + " expected, got " + lua_typename(value.state(), value.type()));
    return *record;
}

namespace Detail {

// The checks and the protected call behind callHandler; pushArguments
// pushes the arguments and returns their count.
Lua::Ref callChecked(const Lua::Ref& handler, const QString& name, const std::function<int(lua_State*)>& pushArguments);

} // namespace Detail

// Calls the handler with the arguments (each pushed as the binder converts
// its type; a std::shared_ptr of an object pushes the object as that class)
// and returns its first result, or nil when no call took place or it failed.
template <class... A>
Lua::Ref callHandler(const Lua::Ref& handler, const QString& name, const A&... arguments)
{
    return Detail::callChecked(handler, name, [&]([[maybe_unused]] lua_State* state) {
        (Lua::Stack<std::decay_t<A>>::push(state, arguments), ...);
        return static_cast<int>(sizeof...(A));
    });
}

} // namespace IoMLuaUtils
