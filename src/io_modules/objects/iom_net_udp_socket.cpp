#include "io_modules/objects/iom_net_udp_socket.h"

#include "io_modules/objects/iom_net_lua.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <stdexcept>

namespace {

// The largest payload one UDP datagram can carry; a longer byte table is
// not read further.
constexpr lua_Integer maxDatagram = 65507;

Lua::Ref invalidDatagram(lua_State* state)
{
    LuaBudget::HostSection host(state);
    lua_createtable(state, 0, 1);
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "valid");
    Lua::Ref table(state, -1);
    lua_pop(state, 1);
    return table;
}

} // namespace

IoMNetUdpSocket::IoMNetUdpSocket(lua_State* state)
    : m_state(IoMLuaUtils::mainThread(state))
    , m_base(std::make_unique<IoMNetSocketBase<IoMNetUdpSocket>>(this, "UdpSocket"))
{
}

IoMNetUdpSocket::~IoMNetUdpSocket()
{
    setSocket(nullptr);
    m_base.reset();
    m_bytesWrittenHandler = Lua::Ref();
    m_readyReadHandler = Lua::Ref();
}

int IoMNetUdpSocket::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        Lua::Stack<std::shared_ptr<IoMNetUdpSocket>>::push(state, std::make_shared<IoMNetUdpSocket>(state));
        return 1;
    });
}

void IoMNetUdpSocket::setSocket(QUdpSocket* socket)
{
    if (m_socket) {
        m_socket->disconnect();
        m_socket->deleteLater();
    }
    m_socket = socket;
}

bool IoMNetUdpSocket::bind(std::uint16_t port)
{
    return m_socket && m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), port);
}

Lua::Ref IoMNetUdpSocket::readDatagram(bool bytes)
{
    if (!m_socket)
        return invalidDatagram(m_state);
    const qint64 size = m_socket->pendingDatagramSize();
    if (size < 0 || size > 65536)
        return invalidDatagram(m_state);
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    QHostAddress sender;
    quint16 senderPort = 0;
    const qint64 read = m_socket->readDatagram(buffer.data(), size, &sender, &senderPort);
    if (read < 0)
        return invalidDatagram(m_state);
    buffer.truncate(static_cast<qsizetype>(read));
    LuaBudget::HostSection host(m_state);
    lua_createtable(m_state, 0, 4);
    if (bytes)
        IoMLuaUtils::makeByteTable(m_state, buffer, false).push(m_state);
    else
        lua_pushlstring(m_state, buffer.constData(), static_cast<size_t>(buffer.size()));
    lua_setfield(m_state, -2, "data");
    const QByteArray address = sender.toString().toUtf8();
    lua_pushstring(m_state, address.constData());
    lua_setfield(m_state, -2, "sender_address");
    lua_pushinteger(m_state, senderPort);
    lua_setfield(m_state, -2, "sender_port");
    lua_pushboolean(m_state, 1);
    lua_setfield(m_state, -2, "valid");
    Lua::Ref table(m_state, -1);
    lua_pop(m_state, 1);
    return table;
}

Lua::Ref IoMNetUdpSocket::readDatagramBytes()
{
    return readDatagram(true);
}

Lua::Ref IoMNetUdpSocket::readDatagramString()
{
    return readDatagram(false);
}

std::int32_t IoMNetUdpSocket::writeDatagramBytes(const Lua::Ref& data, const QString& address, std::uint16_t port)
{
    QByteArray bytes;
    if (data.isTable()) {
        lua_State* state = data.state();
        LuaBudget::HostSection host(state);
        for (lua_Integer i = 1; i <= maxDatagram + 1; ++i) {
            data.push(state);
            lua_rawgeti(state, -1, i);
            if (lua_type(state, -1) != LUA_TNUMBER) {
                lua_pop(state, 2);
                break;
            }
            int integral = 0;
            const lua_Integer value = lua_tointegerx(state, -1, &integral);
            lua_pop(state, 2);
            if (!integral)
                throw std::runtime_error("number has no integer representation");
            bytes.append(static_cast<char>(value & 0xFF));
        }
    }
    if (!m_socket || bytes.isEmpty() || bytes.size() > maxDatagram)
        return -1;
    return static_cast<std::int32_t>(m_socket->writeDatagram(bytes, QHostAddress(address), port));
}

std::int32_t IoMNetUdpSocket::writeDatagramString(const std::string& data, const QString& address, std::uint16_t port)
{
    if (!m_socket)
        return -1;
    const QByteArray bytes(data.c_str()); // up to the first zero byte
    return static_cast<std::int32_t>(m_socket->writeDatagram(bytes, QHostAddress(address), port));
}

bool IoMNetUdpSocket::joinMulticastGroup(const QString& address)
{
    if (!m_socket)
        return false;
    m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 16);
    return m_socket->joinMulticastGroup(QHostAddress(address));
}

bool IoMNetUdpSocket::leaveMulticastGroup(const QString& address)
{
    return m_socket && m_socket->leaveMulticastGroup(QHostAddress(address));
}

template <class R>
void IoMNetUdpSocket::complete(const char* name, const Lua::Ref& callback, const R& result)
{
    const std::shared_ptr<IoMNetUdpSocket> self = weak_from_this().lock();
    IoMLuaUtils::callHandler(callback, QString::fromLatin1(name), self, result);
}

void IoMNetUdpSocket::bindAsync(std::uint16_t port, Lua::Ref callback)
{
    complete("bind_async callback", callback, bind(port));
}

void IoMNetUdpSocket::readDatagramBytesAsync(Lua::Ref callback)
{
    complete("read_datagram_bytes_async callback", callback, readDatagramBytes());
}

void IoMNetUdpSocket::readDatagramStringAsync(Lua::Ref callback)
{
    complete("read_datagram_string_async callback", callback, readDatagramString());
}

void IoMNetUdpSocket::writeDatagramBytesAsync(Lua::Ref data, const QString& address, std::uint16_t port, Lua::Ref callback)
{
    complete("write_datagram_bytes_async callback", callback, writeDatagramBytes(data, address, port));
}

void IoMNetUdpSocket::writeDatagramStringAsync(const std::string& data, const QString& address, std::uint16_t port, Lua::Ref callback)
{
    complete("write_datagram_string_async callback", callback, writeDatagramString(data, address, port));
}

void IoMNetUdpSocket::joinMulticastGroupAsync(const QString& address, Lua::Ref callback)
{
    complete("join_multicast_group_async callback", callback, joinMulticastGroup(address));
}

void IoMNetUdpSocket::leaveMulticastGroupAsync(const QString& address, Lua::Ref callback)
{
    complete("leave_multicast_group_async callback", callback, leaveMulticastGroup(address));
}

QString IoMNetUdpSocket::errorString() const
{
    return m_socket ? m_socket->errorString() : QString();
}

QString IoMNetUdpSocket::localAddress() const
{
    return m_socket ? m_socket->localAddress().toString() : QString();
}

std::int32_t IoMNetUdpSocket::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void IoMNetUdpSocket::onReadyRead()
{
    const std::shared_ptr<IoMNetUdpSocket> self = weak_from_this().lock();
    IoMLuaUtils::callHandler(Lua::Ref(m_readyReadHandler), QStringLiteral("UdpSocket ready read handler"), self);
}

void IoMNetUdpSocket::onBytesWritten(qint64 bytes)
{
    const std::shared_ptr<IoMNetUdpSocket> self = weak_from_this().lock();
    IoMLuaUtils::callHandler(Lua::Ref(m_bytesWrittenHandler), QStringLiteral("UdpSocket bytes written handler"), self,
                             static_cast<std::int32_t>(bytes));
}

void IoMNetUdpSocket::registerClass(const Lua::Namespace& net)
{
    net.beginClass<IoMNetUdpSocket>("UdpSocket")
        .addStaticFunction("new", &IoMNetUdpSocket::luaNew)
        .addStaticConstant("SOCKET_RESOURCE_ERROR", 4)
        .addStaticConstant("SOCKET_TIMEOUT_ERROR", 5)
        .addStaticConstant("DATAGRAM_TOO_LARGE_ERROR", 6)
        .addStaticConstant("NETWORK_ERROR", 7)
        .addStaticConstant("UNSUPPORTED_SOCKET_OPERATION_ERROR", 10)
        .addStaticConstant("UNFINISHED_SOCKET_OPERATION_ERROR", 11)
        .addStaticConstant("SSL_HANDSHAKE_FAILED_ERROR", 13)
        .addStaticConstant("OPERATION_ERROR", 19)
        .addStaticConstant("SSL_INTERNAL_ERROR", 20)
        .addStaticConstant("SSL_INVALID_USERDATA_ERROR", 21)
        .addStaticConstant("UNKNOWN_ERROR", -1)
        .addStaticConstant("UNBOUND_STATE", 0)
        .addStaticConstant("BOUND_STATE", 4)
        .addProperty("ready_read_handler", &IoMNetUdpSocket::getReadyReadHandler, &IoMNetUdpSocket::setReadyReadHandler)
        .addProperty("bytes_written_handler", &IoMNetUdpSocket::getBytesWrittenHandler, &IoMNetUdpSocket::setBytesWrittenHandler)
        .addProperty("error_handler", &IoMNetUdpSocket::getErrorHandler, &IoMNetUdpSocket::setErrorHandler)
        .addProperty("state_changed_handler", &IoMNetUdpSocket::getStateChangedHandler, &IoMNetUdpSocket::setStateChangedHandler)
        .addFunction("bind", &IoMNetUdpSocket::bind)
        .addFunction("close", &IoMNetUdpSocket::close)
        .addFunction("read_datagram_bytes", &IoMNetUdpSocket::readDatagramBytes)
        .addFunction("read_datagram_string", &IoMNetUdpSocket::readDatagramString)
        .addFunction("write_datagram_bytes", &IoMNetUdpSocket::writeDatagramBytes)
        .addFunction("write_datagram_string", &IoMNetUdpSocket::writeDatagramString)
        .addFunction("join_multicast_group", &IoMNetUdpSocket::joinMulticastGroup)
        .addFunction("leave_multicast_group", &IoMNetUdpSocket::leaveMulticastGroup)
        .addProperty("error", &IoMNetUdpSocket::getError)
        .addProperty("state", &IoMNetUdpSocket::getState)
        .addProperty("error_string", &IoMNetUdpSocket::errorString)
        .addProperty("local_address", &IoMNetUdpSocket::localAddress)
        .addProperty("local_port", &IoMNetUdpSocket::localPort)
        .addFunction("bind_async", &IoMNetUdpSocket::bindAsync)
        .addFunction("read_datagram_bytes_async", &IoMNetUdpSocket::readDatagramBytesAsync)
        .addFunction("read_datagram_string_async", &IoMNetUdpSocket::readDatagramStringAsync)
        .addFunction("write_datagram_bytes_async", &IoMNetUdpSocket::writeDatagramBytesAsync)
        .addFunction("write_datagram_string_async", &IoMNetUdpSocket::writeDatagramStringAsync)
        .addFunction("join_multicast_group_async", &IoMNetUdpSocket::joinMulticastGroupAsync)
        .addFunction("leave_multicast_group_async", &IoMNetUdpSocket::leaveMulticastGroupAsync);
}
