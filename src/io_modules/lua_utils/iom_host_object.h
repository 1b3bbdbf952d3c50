#pragma once

// A host-owned object handed to scripts as a plain pointer (an instance, a
// property object). A script may keep the value anywhere, in a table the
// module shares with later instances for one, so the userdata is pushed once
// and, when the host object goes, turned into a value whose every use raises
// "IO-module object is no longer loaded" instead of reaching freed memory.

#include "script/lua_budget.h"
#include "script/lua_object.h"
#include "script/lua_ref.h"

struct lua_State;

class IoMHostObject
{
public:
    IoMHostObject() = default;
    ~IoMHostObject() { invalidate(); }
    IoMHostObject(const IoMHostObject&) = delete;
    IoMHostObject& operator=(const IoMHostObject&) = delete;

    // Pushes the one userdata of the object (made on first use).
    template <class T>
    void push(lua_State* state, T* object)
    {
        if (m_userdata.isNil()) {
            Lua::Stack<T*>::push(state, object);
            m_userdata = Lua::Ref(state, -1);
        } else {
            m_userdata.push(state);
        }
    }
    template <class T>
    Lua::Ref ref(lua_State* state, T* object)
    {
        LuaBudget::HostSection host(state);
        push(state, object);
        Lua::Ref value(state, -1);
        lua_pop(state, 1);
        return value;
    }

    // Detaches scripts from the object; safe to call again.
    void invalidate();

private:
    Lua::Ref m_userdata;
};
