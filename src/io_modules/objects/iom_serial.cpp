#include "io_modules/objects/iom_serial.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_object_services.h"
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
    return IoMObjectServices::pushNew<IoMSerial>(state, [state](IoMObjectServices& services) {
        return std::make_shared<IoMSerial>(state, services.serialManager());
    });
}

void IoMSerial::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.deriveClass<IoMSerial, IoMStream>("Serial")
        .addStaticFunction("new", &IoMSerial::luaNew)
        .addFunction("bind", &IoMSerial::bind);
}
