/*
 * Relays the signals of an attached QTcpServer to script handlers and answers the script's queries
 * from that server, or with false, 0 or null while none is attached. setServer is the one place
 * that makes and breaks the signal connections. An accept error or new connection then runs a
 * private slot, which passes the stored handler and a shared pointer to this object to
 * IoMLuaUtils::callHandler. The async variants do their work through the plain methods first and
 * pass the result to the callback in the same way.
 */
#include "io_modules/objects/iom_net_server.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_net_tcp_socket.h"
#include "script/lua_class.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Keeps the state that mainThread returns, not the caller's: a coroutine's state can be collected
// while this object is still alive.
IoMNetServer::IoMNetServer(lua_State* state)
    : m_state(IoMLuaUtils::mainThread(state))
{
}

IoMNetServer::~IoMNetServer()
{
    // Detaches first, so that no signal can reach this object while its handlers are being
    // released.
    setServer(nullptr);
    m_newConnectionHandler = Lua::Ref();
    m_acceptErrorHandler = Lua::Ref();
}

int IoMNetServer::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        // The object must be owned by a shared_ptr, because the handler calls obtain their first
        // argument from weak_from_this().
        Lua::Stack<std::shared_ptr<IoMNetServer>>::push(state, std::make_shared<IoMNetServer>(state));
        return 1;
    });
}

void IoMNetServer::setServer(QTcpServer* server)
{
    if (m_server) {
        // The connections were made to lambdas, which cannot be named again; a null slot removes
        // every connection of this signal to this object.
        disconnect(m_server, &QTcpServer::acceptError, this, nullptr);
        disconnect(m_server, &QTcpServer::newConnection, this, nullptr);
        // Deletion waits for the event loop, so a handler started by this server's own signal can
        // lead here without destroying the sender in the middle of its emission.
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (!server)
        return;
    connect(server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) { onAcceptError(error); });
    connect(server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
    m_server = server;
}

bool IoMNetServer::listen(std::uint16_t port)
{
    // Binds to all IPv4 interfaces and to no IPv6 address. With port 0 the system picks a free
    // port, which port() then reports.
    return m_server && m_server->listen(QHostAddress(QHostAddress::AnyIPv4), port);
}

std::shared_ptr<IoMNetTcpSocket> IoMNetServer::nextPendingConnection()
{
    if (!m_server)
        return nullptr;
    QTcpSocket* connection = m_server->nextPendingConnection();
    if (!connection)
        return nullptr;
    connection->deleteLater();
    return std::make_shared<IoMNetTcpSocket>(m_state);
}

bool IoMNetServer::isListening() const
{
    return m_server && m_server->isListening();
}

std::int32_t IoMNetServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

std::int32_t IoMNetServer::getMaxPendingConnections() const
{
    return m_server ? m_server->maxPendingConnections() : 0;
}

void IoMNetServer::setMaxPendingConnections(std::int32_t count)
{
    // Nothing is remembered without a server: a limit set before one is attached is dropped, and
    // the getter still returns 0.
    if (m_server)
        m_server->setMaxPendingConnections(count);
}

bool IoMNetServer::hasPendingConnections() const
{
    return m_server && m_server->hasPendingConnections();
}

void IoMNetServer::listenAsync(std::uint16_t port, Lua::Ref callback)
{
    // Binding is complete, or has failed, before the callback is handed over; the callback learns
    // which from the boolean.
    const bool result = listen(port);
    IoMLuaUtils::callHandler(callback, QStringLiteral("listen_async callback"), weak_from_this().lock(), result);
}

void IoMNetServer::nextPendingConnectionAsync(Lua::Ref callback)
{
    const std::shared_ptr<IoMNetTcpSocket> socket = nextPendingConnection();
    IoMLuaUtils::callHandler(callback, QStringLiteral("next_pending_connection_async callback"), weak_from_this().lock(), socket);
}

void IoMNetServer::onAcceptError(int error)
{
    // The strong reference keeps this object alive until the slot ends, even if the handler drops
    // the script's last reference to it.
    const std::shared_ptr<IoMNetServer> self = weak_from_this().lock();
    // Copied before the handler runs, so that the handler can read `error_string`; the text also
    // outlives the server it came from.
    if (m_server)
        m_errorString = m_server->errorString();
    IoMLuaUtils::callHandler(Lua::Ref(m_acceptErrorHandler), QStringLiteral("Server accept error handler"), self,
                             static_cast<std::int32_t>(error));
}

void IoMNetServer::onNewConnection()
{
    // Holds the object through the call, as in onAcceptError. The handler reference is passed as a
    // copy, so a script may assign another handler from inside the running one.
    const std::shared_ptr<IoMNetServer> self = weak_from_this().lock();
    IoMLuaUtils::callHandler(Lua::Ref(m_newConnectionHandler), QStringLiteral("Server new connection handler"), self);
}

void IoMNetServer::registerClass(const Lua::Namespace& net)
{
    net.beginClass<IoMNetServer>("TcpServer")
        .addStaticFunction("new", &IoMNetServer::luaNew)
        .addProperty("accept_error_handler", &IoMNetServer::getAcceptErrorHandler, &IoMNetServer::setAcceptErrorHandler)
        .addProperty("new_connection_handler", &IoMNetServer::getNewConnectionHandler, &IoMNetServer::setNewConnectionHandler)
        .addFunction("listen", &IoMNetServer::listen)
        .addFunction("pause_accepting", &IoMNetServer::pauseAccepting)
        .addFunction("resume_accepting", &IoMNetServer::resumeAccepting)
        .addFunction("next_pending_connection", &IoMNetServer::nextPendingConnection)
        .addFunction("close", &IoMNetServer::close)
        .addProperty("listening", &IoMNetServer::isListening)
        .addProperty("port", &IoMNetServer::port)
        .addProperty("max_pending_connections", &IoMNetServer::getMaxPendingConnections, &IoMNetServer::setMaxPendingConnections)
        .addProperty("has_pending_connections", &IoMNetServer::hasPendingConnections)
        .addProperty("error_string", &IoMNetServer::errorString)
        .addFunction("listen_async", &IoMNetServer::listenAsync)
        .addFunction("next_pending_connection_async", &IoMNetServer::nextPendingConnectionAsync);
}
