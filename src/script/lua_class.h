/*
 * Builds the Lua side of a host class through chained calls, each of which pushes a function and
 * files it with addMember. Object members go to the instance metatable, while constructors, static
 * functions and constants go to the metatable of the class table. Typed members pair an entry
 * function, instantiated from the C++ signature, with the member or function pointer it is to use;
 * raw lua_CFunctions are stored as they are. Each registering method opens a HostSection, so the
 * memory cap cannot fail it halfway. onObject and onSelf give raw members the same checked access
 * to their object.
 */
#pragma once

// Registration of one host class: its constructor (objects Lua owns by value,
// or shared with the host), member functions and metamethods ("__tostring",
// "__eq", ...), properties with a getter and an optional setter (a property
// without a setter raises "'name' is read-only" when assigned), static
// functions and read-only static constants. A derived class finds its base's
// members and is accepted wherever the base is.

#include "script/lua_class_tables.h"
#include "script/lua_function.h"
#include "script/lua_namespace.h"

#include <lua5.3/lua.h>

namespace Lua {

// Members are written to the Lua tables at once, so nothing waits for endClass. The state is not
// owned and must outlive this object.
template <class T>
class Class
{
public:
    Class(const Namespace& parent, const char* name, const void* baseKey, const Detail::Upcast* upcast)
        : m_parent(parent)
        , m_state(parent.state())
        , m_tables(Detail::registerClass(m_state, parent.table(), name, Detail::keyOf<T>(), baseKey, upcast))
    {
    }

    // The argument types cannot be deduced from anything and must be spelled out, as in
    // addConstructor<int, double>(). The bool passed to Detail::Constructor is all that sets this
    // apart from addSharedConstructor.
    template <class... P>
    Class& addConstructor()
    {
        return setConstructor(&Detail::Constructor<T, false, P...>::entry);
    }
    template <class... P>
    Class& addSharedConstructor()
    {
        return setConstructor(&Detail::Constructor<T, true, P...>::entry);
    }

    template <class R, class... P>
    Class& addFunction(const char* name, R (T::*function)(P...))
    {
        return addMethod(name, &Detail::MemberFunction<T, R (T::*)(P...), R, P...>::entry, function);
    }
    // Constness is part of a member pointer's type, so const functions need an overload of their
    // own.
    template <class R, class... P>
    Class& addFunction(const char* name, R (T::*function)(P...) const)
    {
        return addMethod(name, &Detail::MemberFunction<T, R (T::*)(P...) const, R, P...>::entry, function);
    }
    // A raw method (self is argument 1); it keeps to the binder's rule.
    Class& addFunction(const char* name, lua_CFunction function)
    {
        // No typed entry wraps a raw function, so it has to check and convert self and its
        // arguments itself; Detail::onSelf does this for self.
        LuaBudget::HostSection host(m_state);
        lua_pushcfunction(m_state, function);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Method, name);
        return *this;
    }

    template <class R>
    Class& addProperty(const char* name, R (T::*getter)() const)
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, &Detail::MemberFunction<T, R (T::*)() const, R>::entry, getter);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Getter, name);
        // The mark is what makes an assignment fail by name; a getter alone does not record that
        // the property is read-only.
        Detail::markReadOnly(m_state, m_tables.instance, name);
        return *this;
    }
    // R and S are deduced separately, so a getter may return a string by value while the setter
    // takes a const reference. The setter must return void to match.
    template <class R, class S>
    Class& addProperty(const char* name, R (T::*getter)() const, void (T::*setter)(S))
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, &Detail::MemberFunction<T, R (T::*)() const, R>::entry, getter);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Getter, name);
        // addMember takes whatever function is on top of the stack and pops it, so each push is
        // followed by its own addMember before the next one.
        Detail::pushCallable(m_state, &Detail::MemberFunction<T, void (T::*)(S), void, S>::entry, setter);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Setter, name);
        return *this;
    }
    template <class U>
        requires(!std::is_function_v<U>)
    Class& addProperty(const char* name, U T::*member, bool writable = true)
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, &Detail::DataMember<T, U>::get, member);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Getter, name);
        if (writable) {
            Detail::pushCallable(m_state, &Detail::DataMember<T, U>::set, member);
            Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Setter, name);
        } else {
            Detail::markReadOnly(m_state, m_tables.instance, name);
        }
        return *this;
    }
    // A property of raw functions: getter(self), setter(self, value).
    Class& addProperty(const char* name, lua_CFunction getter, lua_CFunction setter = nullptr)
    {
        LuaBudget::HostSection host(m_state);
        lua_pushcfunction(m_state, getter);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Getter, name);
        if (setter) {
            lua_pushcfunction(m_state, setter);
            Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Setter, name);
        } else {
            Detail::markReadOnly(m_state, m_tables.instance, name);
        }
        return *this;
    }

    template <class R, class... P>
    Class& addStaticFunction(const char* name, R (*function)(P...))
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, &Detail::FreeFunction<R, P...>::entry, function);
        // Stored in the statics metatable, so scripts reach it through the class table and no self
        // is passed by the binder's typed entry.
        Detail::addMember(m_state, m_tables.statics, Detail::MemberKind::Method, name);
        return *this;
    }
    Class& addStaticFunction(const char* name, lua_CFunction function)
    {
        LuaBudget::HostSection host(m_state);
        lua_pushcfunction(m_state, function);
        Detail::addMember(m_state, m_tables.statics, Detail::MemberKind::Method, name);
        return *this;
    }
    Class& addStaticConstant(const char* name, std::int32_t value)
    {
        LuaBudget::HostSection host(m_state);
        lua_pushinteger(m_state, value);
        // The closure pops the number and keeps it as its upvalue: a constant registered as 5
        // leaves one function on the stack that returns 5 at each read.
        lua_pushcclosure(m_state, &constantValue, 1);
        Detail::addMember(m_state, m_tables.statics, Detail::MemberKind::Getter, name);
        Detail::markReadOnly(m_state, m_tables.statics, name);
        return *this;
    }

    // Returns the enclosing namespace, so a chain can go on to register the next class there.
    Namespace endClass() const { return m_parent; }

private:
    static int constantValue(lua_State* state)
    {
        lua_pushvalue(state, lua_upvalueindex(1));
        return 1;
    }

    template <class F>
    Class& addMethod(const char* name, lua_CFunction entry, F function)
    {
        LuaBudget::HostSection host(m_state);
        Detail::pushCallable(m_state, entry, function);
        Detail::addMember(m_state, m_tables.instance, Detail::MemberKind::Method, name);
        return *this;
    }

    Class& setConstructor(lua_CFunction entry)
    {
        LuaBudget::HostSection host(m_state);
        lua_pushcfunction(m_state, entry);
        // Lua runs __call when a script calls the class table, and passes that table as argument
        // 1, ahead of the script's own arguments. Both kinds of constructor share this one key, so
        // a class has a single constructor, not a set of overloads.
        Detail::addMember(m_state, m_tables.statics, Detail::MemberKind::Method, "__call");
        return *this;
    }

    Namespace m_parent;
    // Must stay declared before m_tables: members are initialised in declaration order, and
    // registerClass is given m_state.
    lua_State* m_state;
    Detail::ClassTables m_tables;
};

namespace Detail {

// A raw member's frame: body(object, error) runs as host code on the object
// of class T at index, and its failure is raised once that frame is gone.
template <class T, class Body>
int onObject(lua_State* state, int index, Body&& body)
{
    // The body returns how many results it pushed; when toObject finds no T, the body is skipped
    // and error carries the reason. The raise leaves through the caller's frame too, so neither
    // that frame nor the body's captures may need a destructor.
    return raiseIfFailed(state, hostCall(state, [state, index, &body](CallError& error) {
        // The cast from the untyped pointer relies on the key passed here being that of the same
        // T.
        auto* object = static_cast<T*>(toObject(state, index, keyOf<T>(), error));
        return object ? body(*object, error) : 0;
    }));
}

// onObject on the object a member is called on (self, at index 1).
template <class T, class Body>
int onSelf(lua_State* state, Body&& body)
{
    return onObject<T>(state, 1, std::forward<Body>(body));
}

} // namespace Detail

template <class T>
Class<T> Namespace::beginClass(const char* name) const
{
    // Null for both the key and the conversion means a class without a base.
    return Class<T>(*this, name, nullptr, nullptr);
}

template <class T, class Base>
Class<T> Namespace::deriveClass(const char* name) const
{
    static_assert(std::is_base_of_v<Base, T>);
    // A base part may lie at another address than the whole object, so the conversion is
    // registered along with the base's key.
    return Class<T>(*this, name, Detail::keyOf<Base>(), &Detail::upcast<T, Base>);
}

} // namespace Lua
