#pragma once

// `AnalogInput` of IO-module scripts: bound to one analog input resource
// through the runtime's IO registry; reads its level and may install a
// handler for level changes. Destroying it releases every binding it holds.

#include "io_modules/objects/iom_hardware_resources.h"
#include "script/lua_ref.h"

#include <memory>

class IoMGpioRegistry;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMAnalogInput
{
public:
    IoMAnalogInput(lua_State* state, std::weak_ptr<IoMGpioRegistry> registry);
    ~IoMAnalogInput();
    IoMAnalogInput(const IoMAnalogInput&) = delete;
    IoMAnalogInput& operator=(const IoMAnalogInput&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static int luaNew(lua_State* state);

    // True when the resource was free; a failed bind keeps the binding held.
    bool bind(const Lua::Ref& resource);
    void close();
    // The level, or nil when not bound.
    Lua::Ref getLevel() const;
    Lua::Ref getLevelChangedHandler() const { return m_levelChangedHandler; }
    void setLevelChangedHandler(Lua::Ref handler) { m_levelChangedHandler = std::move(handler); }

private:
    lua_State* m_state;
    AnalogInputResource m_resource;
    Lua::Ref m_levelChangedHandler;
    std::weak_ptr<IoMGpioRegistry> m_registry;
};
