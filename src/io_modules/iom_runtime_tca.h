#pragma once

// What every runtime trigger, condition and action object of an IO module
// shares: the description handler a script assigns to its template, and for
// objects of an instance the issues handler, each called with a read-only
// table of one project object's property values when the editor asks.
// T is the project class the template describes (Trigger, TriggerCondition,
// TriggerAction); Owner the runtime object's owner (IoModule for the module
// level triggers, IoMInstance otherwise).

#include "archive/object_base.h"
#include "io_modules/lua_utils/iom_host_object.h"
#include "model/interfaces/io_module.h"
#include "script/lua_ref.h"

#include <QList>
#include <QString>

#include <cstdint>

class IoMInstance;
struct lua_State;

namespace Lua {
class Namespace;
}

template <class T, class Owner>
class IoMRuntimeTcaBase
{
public:
    IoMRuntimeTcaBase(lua_State* state, std::uint32_t ownerId)
        : m_state(state)
        , m_ownerId(ownerId)
    {
    }
    virtual ~IoMRuntimeTcaBase() = default;
    IoMRuntimeTcaBase(const IoMRuntimeTcaBase&) = delete;
    IoMRuntimeTcaBase& operator=(const IoMRuntimeTcaBase&) = delete;

    // The description of one project object; null when the object is gone,
    // the handler fails or returns anything but a string.
    virtual QString callDescriptionHandler(std::uint32_t objectId);
    Lua::Ref getDescriptionHandler() const { return m_description; }
    void setDescriptionHandler(Lua::Ref handler) { m_description = std::move(handler); }

    // The owner's module; null when it (or the owning instance) is gone.
    Archive::ConstObjectPtr<IoModule> getModule() const;
    // The property values of one project object, read-only under
    // "<prefix> properties"; nil when the object is gone.
    Lua::Ref getReadOnlyPropertyTable(std::uint32_t objectId) const;
    lua_State* getLuaState() const { return m_state; }
    std::uint32_t getObjectId() const { return m_ownerId; }

    // "Trigger", "Condition" or "Action".
    static const char* namePrefix();

protected:
    // The object as scripts hold it, detached when it goes.
    template <class D>
    Lua::Ref luaObjectOf(D* self)
    {
        return m_luaSelf.ref(m_state, self);
    }

    lua_State* m_state;
    std::uint32_t m_ownerId;
    Lua::Ref m_description;
    IoMHostObject m_luaSelf;
};

template <class T>
class IoMRuntimeTca : public IoMRuntimeTcaBase<T, IoMInstance>
{
public:
    using IoMRuntimeTcaBase<T, IoMInstance>::IoMRuntimeTcaBase;

    // The issues of one project object: a string result gives one, a table
    // every string value in it; anything else none.
    QList<QString> callIssuesHandler(std::uint32_t objectId);
    Lua::Ref getIssuesHandler() const { return m_issues; }
    void setIssuesHandler(Lua::Ref handler) { m_issues = std::move(handler); }

private:
    Lua::Ref m_issues;
};
