#pragma once

// `DigitalInput` of IO-module scripts: bound to one digital input resource
// through the runtime's IO registry; reads its state and held flag and may
// install handlers for state changes, holds and repeats. Destroying it
// releases every binding it holds.

#include "io_modules/objects/iom_hardware_resources.h"
#include "script/lua_ref.h"

#include <memory>

class IoMGpioRegistry;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMDigitalInput
{
public:
    explicit IoMDigitalInput(std::weak_ptr<IoMGpioRegistry> registry);
    ~IoMDigitalInput();
    IoMDigitalInput(const IoMDigitalInput&) = delete;
    IoMDigitalInput& operator=(const IoMDigitalInput&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static int luaNew(lua_State* state);

    bool bind(const Lua::Ref& resource);
    void close();
    // Not bound: logs "Queried state of unbound DigitalInput" and gives false.
    bool getState() const;
    bool getHeld() const;
    Lua::Ref getStateChangedHandler() const { return m_stateChangedHandler; }
    void setStateChangedHandler(Lua::Ref handler) { m_stateChangedHandler = std::move(handler); }
    Lua::Ref getHeldHandler() const { return m_heldHandler; }
    void setHeldHandler(Lua::Ref handler) { m_heldHandler = std::move(handler); }
    Lua::Ref getRepeatHandler() const { return m_repeatHandler; }
    void setRepeatHandler(Lua::Ref handler) { m_repeatHandler = std::move(handler); }

private:
    bool query(bool& state, bool& held) const;

    DigitalInputResource m_resource;
    Lua::Ref m_stateChangedHandler;
    Lua::Ref m_heldHandler;
    Lua::Ref m_repeatHandler;
    std::weak_ptr<IoMGpioRegistry> m_registry;
};
