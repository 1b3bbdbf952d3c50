#include "io_modules/objects/iom_payload.h"

#include "script/lua_budget.h"
#include "script/lua_class.h"

#include <lua5.3/lua.h>

IoMPayload::IoMPayload() = default;

IoMPayload::~IoMPayload() = default;

void IoMPayload::setString(const std::string& text)
{
    m_bytes = Lua::Ref();
    m_device.reset();
    m_string = text;
    m_type = STRING;
}

void IoMPayload::setBytes(Lua::Ref bytes)
{
    m_string.clear();
    m_bytes = Lua::Ref();
    m_device.reset();
    if (bytes.isTable()) {
        m_bytes = std::move(bytes);
        m_type = BYTE_TABLE;
    }
}

QIODevice* IoMPayload::device()
{
    if (m_device)
        return m_device.get();
    QByteArray data;
    if (m_type == STRING) {
        data = QByteArray(m_string.data(), static_cast<qsizetype>(m_string.size()));
    } else if (m_bytes.isTable()) {
        lua_State* state = m_bytes.state();
        LuaBudget::HostSection host(state);
        m_bytes.push(state);
        for (lua_Integer n = 1;; ++n) {
            if (lua_rawgeti(state, -1, n) != LUA_TNUMBER) {
                lua_pop(state, 1);
                break;
            }
            int isInteger = 0;
            lua_Integer value = lua_tointegerx(state, -1, &isInteger);
            if (!isInteger) {
                // A real number: its integral part, when it has one that fits.
                const lua_Number real = lua_tonumber(state, -1);
                value = real > -9.0e18 && real < 9.0e18 ? static_cast<lua_Integer>(real) : 0;
            }
            lua_pop(state, 1);
            data.append(static_cast<char>(value & 0xFF));
        }
        lua_pop(state, 1);
    }
    m_device = std::make_unique<QBuffer>();
    m_device->setData(data);
    return m_device.get();
}

int IoMPayload::luaNew(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError&) {
        Lua::Stack<std::shared_ptr<IoMPayload>>::push(state, std::make_shared<IoMPayload>());
        return 1;
    }));
}

void IoMPayload::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMPayload>("Payload")
        .addStaticFunction("new", &IoMPayload::luaNew)
        .addStaticConstant("STRING", STRING)
        .addStaticConstant("BYTE_TABLE", BYTE_TABLE)
        .addProperty("type", &IoMPayload::getType)
        .addProperty("string", &IoMPayload::getString, &IoMPayload::setString)
        .addProperty("bytes", &IoMPayload::getBytes, &IoMPayload::setBytes);
}
