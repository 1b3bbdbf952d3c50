#pragma once

// Host objects in Lua: a userdata holds an object by value, shares it
// (`std::shared_ptr`, the reference-counted objects that Lua and the host
// both keep) or points at one the host owns. Each registered class has a
// metatable in the registry, under the address of its key; a derived class's
// metatable names its base and how to convert a pointer to it. Scripts never
// see these metatables (`__metatable` is set), so they can neither forge an
// object nor call its finalizer.

#include "script/lua_call_error.h"
#include "script/lua_stack.h"

#include <lua5.3/lua.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Lua {

namespace Detail {

template <class T>
inline const char classKey = 0;

template <class T>
const void* keyOf()
{
    return &classKey<std::remove_cv_t<T>>;
}

// Converts a pointer to a derived object into one to its base.
struct Upcast
{
    void* (*convert)(void*);
};

template <class Derived, class Base>
void* upcastTo(void* object)
{
    return static_cast<Base*>(static_cast<Derived*>(object));
}

template <class Derived, class Base>
inline const Upcast upcast {&upcastTo<Derived, Base>};

class Holder
{
public:
    virtual ~Holder() = default;
    virtual void* object() = 0;
    // The shared owner of the object, empty unless the object is shared.
    virtual std::shared_ptr<void> owner() { return {}; }
};

template <class T>
class ValueHolder final : public Holder
{
public:
    template <class... A>
    explicit ValueHolder(A&&... arguments)
        : m_value(std::forward<A>(arguments)...)
    {
    }
    void* object() override { return &m_value; }

private:
    T m_value;
};

template <class T>
class SharedHolder final : public Holder
{
public:
    explicit SharedHolder(std::shared_ptr<T> value)
        : m_value(std::move(value))
    {
    }
    void* object() override { return m_value.get(); }
    std::shared_ptr<void> owner() override { return m_value; }

private:
    std::shared_ptr<T> m_value;
};

template <class T>
class PointerHolder final : public Holder
{
public:
    explicit PointerHolder(T* value)
        : m_value(value)
    {
    }
    void* object() override { return m_value; }

private:
    T* m_value;
};

// The finalizer of every object userdata: destroys its holder.
int collectObject(lua_State* state);
// Pushes the registered metatable of the key; throws the binder's error when
// the class was never registered in this state.
void pushClassMetatable(lua_State* state, const void* key);
// Leaves a new userdata for a holder on the stack, its metatable set, and
// returns its memory for the holder to be built in.
void* newObject(lua_State* state, const void* key, size_t size);
// Finishes newObject once the holder is built (until then the userdata has
// no finalizer, so a failed construction frees nothing twice).
void armObject(lua_State* state);
// The object at index as an instance of the class of key (the holder's
// object converted along the base chain), or null with the error set.
// ownerOut, when given, receives the shared owner.
void* toObject(lua_State* state, int index, const void* key, CallError& error, std::shared_ptr<void>* ownerOut = nullptr);

template <class T>
inline constexpr bool isSharedPointer = false;
template <class T>
inline constexpr bool isSharedPointer<std::shared_ptr<T>> = true;

// Class types that are registered classes (the others have conversions of
// their own).
template <class T>
inline constexpr bool isObjectClass = std::is_class_v<T> && !isSharedPointer<T>;

// Pushes a new object of class C in a holder H built from the arguments.
template <class C, class H, class... A>
void pushHeld(lua_State* state, A&&... arguments)
{
    void* memory = newObject(state, keyOf<C>(), sizeof(H));
    new (memory) H(std::forward<A>(arguments)...);
    armObject(state);
}

} // namespace Detail

// A registered class by value: pushed as a copy Lua owns; read as a copy.
template <class T>
struct Stack<T, std::enable_if_t<Detail::isObjectClass<T>>>
{
    static void push(lua_State* state, const T& value) { Detail::pushHeld<T, Detail::ValueHolder<T>>(state, value); }
    static void push(lua_State* state, T&& value) { Detail::pushHeld<T, Detail::ValueHolder<T>>(state, std::move(value)); }
    static bool get(lua_State* state, int index, T& out, CallError& error)
    {
        T* object = static_cast<T*>(Detail::toObject(state, index, Detail::keyOf<T>(), error));
        if (!object)
            return false;
        out = *object;
        return true;
    }
};

// A host-owned object: Lua only points at it; nil stands for null.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>>
{
    static void push(lua_State* state, T* value)
    {
        if (!value)
            lua_pushnil(state);
        else
            Detail::pushHeld<T, Detail::PointerHolder<std::remove_cv_t<T>>>(state, const_cast<std::remove_cv_t<T>*>(value));
    }
    static bool get(lua_State* state, int index, T*& out, CallError& error)
    {
        out = static_cast<T*>(Detail::toObject(state, index, Detail::keyOf<T>(), error));
        return out != nullptr;
    }
};

// An object Lua and the host share; nil stands for none.
template <class T>
struct Stack<std::shared_ptr<T>>
{
    static void push(lua_State* state, std::shared_ptr<T> value)
    {
        if (!value)
            lua_pushnil(state);
        else
            Detail::pushHeld<T, Detail::SharedHolder<std::remove_cv_t<T>>>(
                state, std::const_pointer_cast<std::remove_cv_t<T>>(std::move(value)));
    }
    static bool get(lua_State* state, int index, std::shared_ptr<T>& out, CallError& error)
    {
        if (lua_isnil(state, index)) {
            out.reset();
            return true;
        }
        std::shared_ptr<void> owner;
        T* object = static_cast<T*>(Detail::toObject(state, index, Detail::keyOf<T>(), error, &owner));
        if (!object)
            return false;
        if (!owner) {
            error.setArgument(state, index, "object is not shared");
            return false;
        }
        out = std::shared_ptr<T>(owner, object);
        return true;
    }
};

} // namespace Lua
