#pragma once

// One declared property of an IO module (T = IoModule) or of an instance
// (T = IoMInstance) as scripts see it: its current value, read from the
// project at each call, and the is-enabled and is-visible handlers a script
// may store (nothing in this system calls them).

#include "io_modules/lua_utils/iom_host_object.h"
#include "script/lua_ref.h"

#include <QString>

#include <cstdint>

namespace Lua {
class Namespace;
}
struct lua_State;

template <class T>
class IoMRuntimeProperty
{
public:
    IoMRuntimeProperty(lua_State* state, std::uint32_t ownerId, const QString& name);
    IoMRuntimeProperty(const IoMRuntimeProperty&) = delete;
    IoMRuntimeProperty& operator=(const IoMRuntimeProperty&) = delete;

    // The class under that name, into the namespace given.
    static void registerClass(const Lua::Namespace& space, const char* className);

    // The owner's current value of the property; nil when the owner is gone
    // or the value has no Lua form.
    Lua::Ref getPropertyValue() const;
    Lua::Ref getIsEnabledHandler() const { return m_isEnabled; }
    void setIsEnabledHandler(Lua::Ref handler) { m_isEnabled = std::move(handler); }
    Lua::Ref getIsVisibleHandler() const { return m_isVisible; }
    void setIsVisibleHandler(Lua::Ref handler) { m_isVisible = std::move(handler); }

    const QString& getName() const { return m_name; }
    // The object as scripts hold it.
    Lua::Ref luaObject() { return m_self.ref(m_state, this); }

private:
    std::uint32_t m_ownerId;
    QString m_name;
    lua_State* m_state;
    Lua::Ref m_isEnabled;
    Lua::Ref m_isVisible;
    IoMHostObject m_self;
};
