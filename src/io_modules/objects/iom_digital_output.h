#pragma once

// `DigitalOutput` of IO-module scripts: bound to one digital output resource
// through the runtime's IO registry; its state is kept there (no hardware
// follows it in this system).

#include "io_modules/objects/iom_hardware_resources.h"
#include "script/lua_ref.h"

#include <memory>

class IoMGpioRegistry;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMDigitalOutput
{
public:
    explicit IoMDigitalOutput(std::weak_ptr<IoMGpioRegistry> registry);
    ~IoMDigitalOutput();
    IoMDigitalOutput(const IoMDigitalOutput&) = delete;
    IoMDigitalOutput& operator=(const IoMDigitalOutput&) = delete;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static int luaNew(lua_State* state);

    bool bind(const Lua::Ref& resource);
    void close();
    // Not bound: logs "Queried state of unbound DigitalOutput" and gives false.
    bool getState() const;
    // Any value, by Lua truth; ignored when not bound.
    void setState(Lua::Ref value);

private:
    DigitalOutputResource m_resource;
    std::weak_ptr<IoMGpioRegistry> m_registry;
};
