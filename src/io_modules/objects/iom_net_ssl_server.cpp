/*
 * Adds to the plain server a way to take a pending connection as a TLS socket object. Both kinds
 * of call draw from the same queue of the attached server, so a connection taken by one is gone
 * for the other.
 */
#include "io_modules/objects/iom_net_ssl_server.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_net_ssl_socket.h"
#include "script/lua_class.h"

#include <QSslSocket>
#include <QTcpServer>

int IoMNetSslServer::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        Lua::Stack<std::shared_ptr<IoMNetSslServer>>::push(state, std::make_shared<IoMNetSslServer>(state));
        return 1;
    });
}

std::shared_ptr<IoMNetSslSocket> IoMNetSslServer::nextPendingSecureConnection()
{
    QTcpServer* tcp = server();
    if (!tcp)
        return nullptr;
    QTcpSocket* connection = tcp->nextPendingConnection();
    if (!connection)
        return nullptr;
    // Scheduled before the type test, so that a connection that is not a QSslSocket is disposed of
    // too. Deletion is deferred, so the cast still sees a live object.
    connection->deleteLater();
    if (!qobject_cast<QSslSocket*>(connection))
        return nullptr;
    return std::make_shared<IoMNetSslSocket>(luaState());
}

void IoMNetSslServer::nextPendingSecureConnectionAsync(Lua::Ref callback)
{
    const std::shared_ptr<IoMNetSslSocket> socket = nextPendingSecureConnection();
    // weak_from_this() yields the base type; the cast makes the callback receive an `SslServer`. A
    // null pointer stays null.
    const auto self = std::static_pointer_cast<IoMNetSslServer>(weak_from_this().lock());
    IoMLuaUtils::callHandler(callback, QStringLiteral("next_pending_secure_connection_async callback"), self, socket);
}

void IoMNetSslServer::registerClass(const Lua::Namespace& net)
{
    net.deriveClass<IoMNetSslServer, IoMNetServer>("SslServer")
        .addStaticFunction("new", &IoMNetSslServer::luaNew)
        .addFunction("next_pending_secure_connection", &IoMNetSslServer::nextPendingSecureConnection)
        .addFunction("next_pending_secure_connection_async", &IoMNetSslServer::nextPendingSecureConnectionAsync);
}
