#include "io_modules/objects/iom_serial.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/objects/iom_serial_io_device.h"
#include "script/lua_class.h"

IoMSerial::IoMSerial(lua_State* state, IoMSerialManager* manager)
    : IoMStream(state)
    , m_device(std::make_unique<IoMSerialIODevice>(manager))
{
    setDevice(m_device.get());
}

IoMSerial::~IoMSerial()
{
    setDevice(nullptr);
    m_device.reset();
}

bool IoMSerial::bind(const Lua::Ref& value)
{
    return m_device->bind(IoMLuaUtils::readRecord<SerialResource>(value, "SerialInterface"));
}

int IoMSerial::luaNew(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError&) {
        IoMRuntimeContext* context = IoMRuntimeContext::of(state);
        if (!context)
            lua_pushnil(state);
        else
            Lua::Stack<std::shared_ptr<IoMSerial>>::push(state, std::make_shared<IoMSerial>(state, context->serialManager()));
        return 1;
    }));
}

void IoMSerial::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.deriveClass<IoMSerial, IoMStream>("Serial")
        .addStaticFunction("new", &IoMSerial::luaNew)
        .addFunction("bind", &IoMSerial::bind);
}
