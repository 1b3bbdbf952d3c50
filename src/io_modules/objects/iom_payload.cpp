#include "io_modules/objects/iom_payload.h"

#include "script/lua_budget.h"
#include "script/lua_class.h"

#include <lua5.3/lua.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// What the protected reader fills: trivially destructible, because a script
// error raised in a metamethod leaves the reader's frame by Lua's longjmp.
struct ByteTableRead
{
    QByteArray* bytes;
    qsizetype limit;
};

// Lua function (table, ByteTableRead): appends t[1], t[2], ... while they
// are numbers, each read with its metamethods as a script would read it.
int readElements(lua_State* state)
{
    auto* read = static_cast<ByteTableRead*>(lua_touserdata(state, 2));
    for (lua_Integer n = 1;; ++n) {
        if (lua_geti(state, 1, n) != LUA_TNUMBER)
            return 0;
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(state, -1, &isInteger);
        lua_pop(state, 1);
        if (!isInteger) {
            lua_pushliteral(state, "number has no integer representation");
            return lua_error(state);
        }
        // An __index function can answer every index; no table within the
        // state's cap holds this many elements.
        if (read->bytes->size() >= read->limit) {
            lua_pushfstring(state, "a byte table may hold at most %d bytes", static_cast<int>(read->limit));
            return lua_error(state);
        }
        bool appended = true;
        try {
            read->bytes->append(static_cast<char>(value & 0xFF));
        } catch (...) {
            appended = false;
        }
        if (!appended) {
            lua_pushliteral(state, "not enough memory");
            return lua_error(state);
        }
    }
}

} // namespace

IoMPayload::IoMPayload() = default;

IoMPayload::~IoMPayload() = default;

void IoMPayload::clear()
{
    m_string.clear();
    m_bytes = Lua::Ref();
    m_device.reset();
    m_type = STRING;
    ++m_changes;
}

void IoMPayload::setString(const std::string& text)
{
    clear();
    m_string = text;
}

void IoMPayload::setBytes(Lua::Ref bytes)
{
    clear();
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
        const unsigned changes = m_changes;
        data = readByteTable();
        if (m_changes != changes)
            throw std::runtime_error("the payload changed while its bytes were read");
        if (m_device) // built by a request that a metamethod made
            return m_device.get();
    }
    m_device = std::make_unique<QBuffer>();
    m_device->setData(data);
    return m_device.get();
}

// The metamethods run as script code, under the state's cap and run-time
// limit, in a protected call: their errors come back here as a status.
QByteArray IoMPayload::readByteTable()
{
    lua_State* state = m_bytes.state();
    LuaBudget::HostSection host(state);
    const int top = lua_gettop(state);
    if (!lua_checkstack(state, 3))
        throw std::runtime_error("stack overflow");
    QByteArray bytes;
    const std::size_t cap = std::min<std::size_t>(LuaBudget::of(state)->cap, INT_MAX);
    ByteTableRead read{&bytes, static_cast<qsizetype>(cap)};
    lua_pushcfunction(state, &readElements);
    m_bytes.push(state);
    lua_pushlightuserdata(state, &read);
    int status = LUA_OK;
    {
        LuaBudget::GuestSection guest(state);
        status = lua_pcall(state, 2, 0, 0);
    }
    if (status != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        const std::string text = message ? message : "a byte table's element could not be read";
        lua_settop(state, top);
        throw std::runtime_error(text);
    }
    lua_settop(state, top);
    return bytes;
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
