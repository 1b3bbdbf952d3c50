#pragma once

// `Serial` of IO-module scripts: a stream over one serial port of the
// runtime's serial manager. It owns its device; bind chooses the port.

#include "io_modules/objects/iom_hardware_resources.h"
#include "io_modules/objects/iom_stream.h"

#include <memory>

class IoMSerialIODevice;
class IoMSerialManager;

class IoMSerial : public IoMStream
{
public:
    IoMSerial(lua_State* state, IoMSerialManager* manager);
    ~IoMSerial() override;

    static void registerClass(const Lua::Namespace& apiNamespace);
    // `Serial.new()`: nil in a state without a runtime context.
    static int luaNew(lua_State* state);

    bool bind(const Lua::Ref& resource);

private:
    std::unique_ptr<IoMSerialIODevice> m_device;
};
