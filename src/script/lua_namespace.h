#pragma once

// Registration of host functions, constants and classes into a Lua state:
// the global table or named tables inside it (created on first use, reused
// after), each builder call returning the builder for chaining. In a named
// table constants and properties are read through its metatable, and an
// assignment to a read-only one raises "'name' is read-only"; in the global
// table a constant is a plain global. Registration is host code: it raises
// no Lua error; the binder's own misuse throws std::logic_error ("Unable to
// continue registration" when a name is taken by something that is not a
// table). Every state the binder works on comes from LuaBudget::newState:
// its conversions run as host code of that budget.

#include "script/lua_function.h"
#include "script/lua_ref.h"

#include <lua5.3/lua.h>

#include <vector>

namespace Lua {

template <class T>
class Class;

class Namespace
{
public:
    static Namespace global(lua_State* state);

    lua_State* state() const { return m_state; }
    bool isGlobal() const { return m_path.size() == 1; }
    // The table this builder adds to.
    const Ref& table() const { return m_path.back(); }

    Namespace beginNamespace(const char* name) const;
    Namespace endNamespace() const;

    template <class T>
    Class<T> beginClass(const char* name) const;
    template <class T, class Base>
    Class<T> deriveClass(const char* name) const;

    // A raw function: it must keep to the binder's rule (no C++ object with a
    // destructor in a frame a Lua error crosses).
    const Namespace& addFunction(const char* name, lua_CFunction function) const;
    template <class R, class... P>
    const Namespace& addFunction(const char* name, R (*function)(P...)) const
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, &Detail::FreeFunction<R, P...>::entry, function);
        setField(name);
        return *this;
    }

    // An integer constant: a global, or a read-only property of a named table.
    const Namespace& addConstant(const char* name, std::int32_t value) const;
    // A property of a named table read and written by raw functions (called
    // with no argument, and with the new value); without a setter it is
    // read-only.
    const Namespace& addProperty(const char* name, lua_CFunction getter, lua_CFunction setter = nullptr) const;

private:
    template <class T>
    friend class Class;

    Namespace(lua_State* state, std::vector<Ref> path);
    // Sets table[name] to the value on top of the stack and pops it.
    void setField(const char* name) const;
    // Makes the getter on top of the stack (popped) a property of the table.
    void setProperty(const char* name, lua_CFunction setter) const;

    lua_State* m_state;
    std::vector<Ref> m_path;
};

} // namespace Lua
