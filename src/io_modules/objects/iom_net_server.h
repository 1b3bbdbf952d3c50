#pragma once

// `TcpServer` of IO-module scripts: accepts TCP connections for a script.
// This system never gives it an underlying server: it is not listening, has
// port 0 and no pending connection, `listen` fails and no handler runs.
// setServer attaches one (a transport added later, or a test): its accept
// errors and new connections then reach the script's handlers.

#include "script/lua_ref.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class IoMNetTcpSocket;
class QTcpServer;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetServer : public QObject, public std::enable_shared_from_this<IoMNetServer>
{
public:
    explicit IoMNetServer(lua_State* state);
    ~IoMNetServer() override;

    static void registerClass(const Lua::Namespace& net);
    static int luaNew(lua_State* state);

    // Takes the server; one attached before is disconnected and deleted later.
    void setServer(QTcpServer* server);
    QTcpServer* server() const { return m_server; }

    Lua::Ref getAcceptErrorHandler() const { return m_acceptErrorHandler; }
    void setAcceptErrorHandler(Lua::Ref handler) { m_acceptErrorHandler = std::move(handler); }
    Lua::Ref getNewConnectionHandler() const { return m_newConnectionHandler; }
    void setNewConnectionHandler(Lua::Ref handler) { m_newConnectionHandler = std::move(handler); }

    bool listen(std::uint16_t port);
    void pauseAccepting() {}
    void resumeAccepting() {}
    void close() {}
    // A new socket without a connection; an accepted connection is dropped
    // (how it would become the socket's device is not settled).
    std::shared_ptr<IoMNetTcpSocket> nextPendingConnection();
    bool isListening() const;
    std::int32_t port() const;
    std::int32_t getMaxPendingConnections() const;
    void setMaxPendingConnections(std::int32_t count);
    bool hasPendingConnections() const;
    QString errorString() const { return m_errorString; }

    void listenAsync(std::uint16_t port, Lua::Ref callback);
    void nextPendingConnectionAsync(Lua::Ref callback);

protected:
    lua_State* luaState() const { return m_state; }

private:
    void onAcceptError(int error);
    void onNewConnection();

    Lua::Ref m_acceptErrorHandler;
    Lua::Ref m_newConnectionHandler;
    QString m_errorString;
    QTcpServer* m_server = nullptr;
    lua_State* m_state;
};
