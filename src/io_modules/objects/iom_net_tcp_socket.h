#pragma once

// `TcpSocket` of IO-module scripts: a stream over a TCP socket. This system
// never gives it one: every operation answers its no-socket result, connect,
// disconnect and abort do nothing and no event handler runs. A socket
// attached through setDevice (a transport added later, or a test) drives the
// connected, disconnected, host-found, error and state handlers.

#include "io_modules/objects/iom_net_socket_base.h"
#include "io_modules/objects/iom_stream.h"

#include <cstdint>
#include <memory>

class QAbstractSocket;

class IoMNetTcpSocket : public IoMStream
{
public:
    explicit IoMNetTcpSocket(lua_State* state);
    ~IoMNetTcpSocket() override;

    static void registerClass(const Lua::Namespace& net);
    static int luaNew(lua_State* state);

    Lua::Ref getConnectedHandler() const { return m_connectedHandler; }
    void setConnectedHandler(Lua::Ref handler) { m_connectedHandler = std::move(handler); }
    Lua::Ref getDisconnectedHandler() const { return m_disconnectedHandler; }
    void setDisconnectedHandler(Lua::Ref handler) { m_disconnectedHandler = std::move(handler); }
    Lua::Ref getHostFoundHandler() const { return m_hostFoundHandler; }
    void setHostFoundHandler(Lua::Ref handler) { m_hostFoundHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_base->getErrorHandler(); }
    void setErrorHandler(Lua::Ref handler) { m_base->setErrorHandler(std::move(handler)); }
    Lua::Ref getStateChangedHandler() const { return m_base->getStateChangedHandler(); }
    void setStateChangedHandler(Lua::Ref handler) { m_base->setStateChangedHandler(std::move(handler)); }

    // No transport in this system: these return without doing anything.
    void connectToHost(const QString& host, std::uint16_t port, std::int32_t n);
    void disconnectFromHost() {}
    void abort() {}

    bool bind(std::uint16_t port);
    void bindAsync(std::uint16_t port, Lua::Ref callback);

    std::int32_t getError() const { return m_base->lastError(); }
    std::int32_t getState() const { return m_base->lastState(); }
    bool isValid() const;
    QString localAddress() const;
    QString remoteAddress() const;
    std::int32_t localPort() const;
    std::int32_t remotePort() const;

protected:
    // The error and state constants, on this class table and the TLS one.
    template <class C>
    static void addMembers(C& socketClass);
    void attachDevice(QIODevice* device) override;
    void detachDevice(QIODevice* device) override;
    QAbstractSocket* socket() const;

private:
    void onConnected();
    void onDisconnected();
    void onHostFound();

    Lua::Ref m_connectedHandler;
    Lua::Ref m_disconnectedHandler;
    Lua::Ref m_hostFoundHandler;
    std::unique_ptr<IoMNetSocketBase<IoMNetTcpSocket>> m_base;
};

template <class C>
void IoMNetTcpSocket::addMembers(C& socketClass)
{
    socketClass.addStaticConstant("CONNECTION_REFUSED_ERROR", 0)
        .addStaticConstant("REMOTE_HOST_CLOSED_ERROR", 1)
        .addStaticConstant("HOST_NOT_FOUND_ERROR", 2)
        .addStaticConstant("SOCKET_RESOURCE_ERROR", 4)
        .addStaticConstant("SOCKET_TIMEOUT_ERROR", 5)
        .addStaticConstant("DATAGRAM_TOO_LARGE_ERROR", 6)
        .addStaticConstant("NETWORK_ERROR", 7)
        .addStaticConstant("UNSUPPORTED_SOCKET_OPERATION_ERROR", 10)
        .addStaticConstant("UNFINISHED_SOCKET_OPERATION_ERROR", 11)
        .addStaticConstant("OPERATION_ERROR", 19)
        .addStaticConstant("TEMPORARY_ERROR", 22)
        .addStaticConstant("UNKNOWN_ERROR", -1)
        .addStaticConstant("UNCONNECTED_STATE", 0)
        .addStaticConstant("HOST_LOOKUP_STATE", 1)
        .addStaticConstant("CONNECTING_STATE", 2)
        .addStaticConstant("CONNECTED_STATE", 3)
        .addStaticConstant("BOUND_STATE", 4)
        .addStaticConstant("CLOSING_STATE", 6);
}
