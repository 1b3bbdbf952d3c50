#include "io_modules/objects/iom_net_tcp_socket.h"

#include "io_modules/objects/iom_net_lua.h"
#include "script/lua_class.h"

#include <QHostAddress>
#include <QTcpSocket>

IoMNetTcpSocket::IoMNetTcpSocket(lua_State* state)
    : IoMStream(state)
    , m_base(std::make_unique<IoMNetSocketBase<IoMNetTcpSocket>>(this, "TcpSocket"))
{
}

IoMNetTcpSocket::~IoMNetTcpSocket()
{
    if (auto* tcp = qobject_cast<QTcpSocket*>(getDevice())) {
        tcp->disconnect();
        setDevice(nullptr);
        tcp->deleteLater();
    }
    m_base.reset();
    m_hostFoundHandler = Lua::Ref();
    m_disconnectedHandler = Lua::Ref();
    m_connectedHandler = Lua::Ref();
}

int IoMNetTcpSocket::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        Lua::Stack<std::shared_ptr<IoMNetTcpSocket>>::push(state, std::make_shared<IoMNetTcpSocket>(IoMLuaUtils::mainThread(state)));
        return 1;
    });
}

QAbstractSocket* IoMNetTcpSocket::socket() const
{
    return qobject_cast<QAbstractSocket*>(getDevice());
}

void IoMNetTcpSocket::connectToHost(const QString&, std::uint16_t, std::int32_t) {}

bool IoMNetTcpSocket::bind(std::uint16_t port)
{
    auto* tcp = qobject_cast<QTcpSocket*>(getDevice());
    return tcp && tcp->bind(QHostAddress(QHostAddress::AnyIPv4), port);
}

void IoMNetTcpSocket::bindAsync(std::uint16_t port, Lua::Ref callback)
{
    const bool result = bind(port);
    const auto self = std::static_pointer_cast<IoMNetTcpSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(callback, QStringLiteral("bind_async callback"), self, result);
}

bool IoMNetTcpSocket::isValid() const
{
    const QAbstractSocket* s = socket();
    return s && s->isValid();
}

QString IoMNetTcpSocket::localAddress() const
{
    const QAbstractSocket* s = socket();
    return s ? s->localAddress().toString() : QString();
}

QString IoMNetTcpSocket::remoteAddress() const
{
    const QAbstractSocket* s = socket();
    return s ? s->peerAddress().toString() : QString();
}

std::int32_t IoMNetTcpSocket::localPort() const
{
    const QAbstractSocket* s = socket();
    return s ? s->localPort() : 0;
}

std::int32_t IoMNetTcpSocket::remotePort() const
{
    const QAbstractSocket* s = socket();
    return s ? s->peerPort() : 0;
}

void IoMNetTcpSocket::attachDevice(QIODevice* device)
{
    IoMStream::attachDevice(device);
    auto* s = qobject_cast<QAbstractSocket*>(device);
    if (!s)
        return;
    connect(s, &QAbstractSocket::connected, this, &IoMNetTcpSocket::onConnected);
    connect(s, &QAbstractSocket::disconnected, this, &IoMNetTcpSocket::onDisconnected);
    connect(s, &QAbstractSocket::hostFound, this, &IoMNetTcpSocket::onHostFound);
    auto* base = m_base.get();
    connect(s, &QAbstractSocket::errorOccurred, base, &IoMNetSocketBase<IoMNetTcpSocket>::onError);
    connect(s, &QAbstractSocket::stateChanged, base, &IoMNetSocketBase<IoMNetTcpSocket>::onStateChanged);
}

void IoMNetTcpSocket::detachDevice(QIODevice* device)
{
    if (auto* s = qobject_cast<QAbstractSocket*>(device)) {
        disconnect(s, &QAbstractSocket::connected, this, &IoMNetTcpSocket::onConnected);
        disconnect(s, &QAbstractSocket::disconnected, this, &IoMNetTcpSocket::onDisconnected);
        disconnect(s, &QAbstractSocket::hostFound, this, &IoMNetTcpSocket::onHostFound);
        auto* base = m_base.get();
        disconnect(s, &QAbstractSocket::errorOccurred, base, &IoMNetSocketBase<IoMNetTcpSocket>::onError);
        disconnect(s, &QAbstractSocket::stateChanged, base, &IoMNetSocketBase<IoMNetTcpSocket>::onStateChanged);
    }
    IoMStream::detachDevice(device);
}

void IoMNetTcpSocket::onConnected()
{
    const auto self = std::static_pointer_cast<IoMNetTcpSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(Lua::Ref(m_connectedHandler), QStringLiteral("TcpSocket connected handler"), self);
}

void IoMNetTcpSocket::onDisconnected()
{
    const auto self = std::static_pointer_cast<IoMNetTcpSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(Lua::Ref(m_disconnectedHandler), QStringLiteral("TcpSocket disconnected handler"), self);
}

void IoMNetTcpSocket::onHostFound()
{
    const auto self = std::static_pointer_cast<IoMNetTcpSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(Lua::Ref(m_hostFoundHandler), QStringLiteral("TcpSocket host found handler"), self);
}

void IoMNetTcpSocket::registerClass(const Lua::Namespace& net)
{
    auto tcp = net.deriveClass<IoMNetTcpSocket, IoMStream>("TcpSocket");
    addMembers(tcp);
    tcp.addStaticFunction("new", &IoMNetTcpSocket::luaNew)
        .addProperty("connected_handler", &IoMNetTcpSocket::getConnectedHandler, &IoMNetTcpSocket::setConnectedHandler)
        .addProperty("disconnected_handler", &IoMNetTcpSocket::getDisconnectedHandler, &IoMNetTcpSocket::setDisconnectedHandler)
        .addProperty("host_found_handler", &IoMNetTcpSocket::getHostFoundHandler, &IoMNetTcpSocket::setHostFoundHandler)
        .addProperty("error_handler", &IoMNetTcpSocket::getErrorHandler, &IoMNetTcpSocket::setErrorHandler)
        .addProperty("state_changed_handler", &IoMNetTcpSocket::getStateChangedHandler, &IoMNetTcpSocket::setStateChangedHandler)
        .addFunction("connect", &IoMNetTcpSocket::connectToHost)
        .addFunction("disconnect", &IoMNetTcpSocket::disconnectFromHost)
        .addFunction("abort", &IoMNetTcpSocket::abort)
        .addFunction("bind", &IoMNetTcpSocket::bind)
        .addFunction("bind_async", &IoMNetTcpSocket::bindAsync)
        .addProperty("error", &IoMNetTcpSocket::getError)
        .addProperty("state", &IoMNetTcpSocket::getState)
        .addProperty("valid", &IoMNetTcpSocket::isValid)
        .addProperty("local_address", &IoMNetTcpSocket::localAddress)
        .addProperty("remote_address", &IoMNetTcpSocket::remoteAddress)
        .addProperty("local_port", &IoMNetTcpSocket::localPort)
        .addProperty("remote_port", &IoMNetTcpSocket::remotePort);
}

