#pragma once

// `UdpSocket` of IO-module scripts: datagrams in and out of one UDP socket.
// This system never gives it a socket: binds and multicast calls give false,
// sends -1, reads a table holding only `valid` = false, and no handler runs.
// setSocket attaches one for a transport added later.

#include "io_modules/objects/iom_net_socket_base.h"
#include "script/lua_ref.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QUdpSocket;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetUdpSocket : public QObject, public std::enable_shared_from_this<IoMNetUdpSocket>
{
public:
    explicit IoMNetUdpSocket(lua_State* state);
    ~IoMNetUdpSocket() override;

    static void registerClass(const Lua::Namespace& net);
    static int luaNew(lua_State* state);

    // Takes the socket (deleted later when replaced or when this goes).
    void setSocket(QUdpSocket* socket);

    Lua::Ref getReadyReadHandler() const { return m_readyReadHandler; }
    void setReadyReadHandler(Lua::Ref handler) { m_readyReadHandler = std::move(handler); }
    Lua::Ref getBytesWrittenHandler() const { return m_bytesWrittenHandler; }
    void setBytesWrittenHandler(Lua::Ref handler) { m_bytesWrittenHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_base->getErrorHandler(); }
    void setErrorHandler(Lua::Ref handler) { m_base->setErrorHandler(std::move(handler)); }
    Lua::Ref getStateChangedHandler() const { return m_base->getStateChangedHandler(); }
    void setStateChangedHandler(Lua::Ref handler) { m_base->setStateChangedHandler(std::move(handler)); }

    bool bind(std::uint16_t port);
    void close() {}
    Lua::Ref readDatagramBytes();
    Lua::Ref readDatagramString();
    std::int32_t writeDatagramBytes(const Lua::Ref& data, const QString& address, std::uint16_t port);
    std::int32_t writeDatagramString(const std::string& data, const QString& address, std::uint16_t port);
    bool joinMulticastGroup(const QString& address);
    bool leaveMulticastGroup(const QString& address);

    void bindAsync(std::uint16_t port, Lua::Ref callback);
    void readDatagramBytesAsync(Lua::Ref callback);
    void readDatagramStringAsync(Lua::Ref callback);
    void writeDatagramBytesAsync(Lua::Ref data, const QString& address, std::uint16_t port, Lua::Ref callback);
    void writeDatagramStringAsync(const std::string& data, const QString& address, std::uint16_t port, Lua::Ref callback);
    void joinMulticastGroupAsync(const QString& address, Lua::Ref callback);
    void leaveMulticastGroupAsync(const QString& address, Lua::Ref callback);

    std::int32_t getError() const { return m_base->lastError(); }
    std::int32_t getState() const { return m_base->lastState(); }
    QString errorString() const;
    QString localAddress() const;
    std::int32_t localPort() const;

    // Dispatch routines a transport would connect to the socket's signals.
    void onReadyRead();
    void onBytesWritten(qint64 bytes);

private:
    Lua::Ref readDatagram(bool bytes);
    template <class R>
    void complete(const char* name, const Lua::Ref& callback, const R& result);

    Lua::Ref m_readyReadHandler;
    Lua::Ref m_bytesWrittenHandler;
    QUdpSocket* m_socket = nullptr;
    lua_State* m_state;
    std::unique_ptr<IoMNetSocketBase<IoMNetUdpSocket>> m_base;
};
