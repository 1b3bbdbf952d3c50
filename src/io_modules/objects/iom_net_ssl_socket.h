#pragma once

// `SslSocket` of IO-module scripts: a `TcpSocket` over a TLS socket, with an
// SSL configuration. This system never gives it a socket: encryption never
// starts, `encrypted` stays false, `mode` 0, and `peer_verify_mode` reads 0
// and ignores writes. A TLS socket attached through setDevice drives the
// encrypted and mode-changed handlers.

#include "io_modules/objects/iom_net_tcp_socket.h"
#include "pellin_core/software_version.h"

#include <QSslConfiguration>
#include <QSslSocket>

class IoMNetSslConfiguration;

class IoMNetSslSocket : public IoMNetTcpSocket
{
public:
    explicit IoMNetSslSocket(lua_State* state);
    ~IoMNetSslSocket() override;

    static void registerClass(const Lua::Namespace& net, const SoftwareVersion& apiVersion);
    static int luaNew(lua_State* state);

    Lua::Ref getEncryptedHandler() const { return m_encryptedHandler; }
    void setEncryptedHandler(Lua::Ref handler) { m_encryptedHandler = std::move(handler); }
    Lua::Ref getModeChangedHandler() const { return m_modeChangedHandler; }
    void setModeChangedHandler(Lua::Ref handler) { m_modeChangedHandler = std::move(handler); }

    // A copy on the socket's Lua state; writing copies the value in.
    std::shared_ptr<IoMNetSslConfiguration> getConfiguration() const;
    void setConfiguration(const IoMNetSslConfiguration& configuration);
    const QSslConfiguration& configuration() const { return m_configuration; }

    void connectEncrypted(const QString& host, std::uint16_t port, std::int32_t n);
    void startClientEncryption() {}
    bool isEncrypted() const { return m_encrypted; }
    std::int32_t getMode() const { return m_mode; }
    std::int32_t getPeerVerifyMode() const { return 0; }
    void setPeerVerifyMode(std::int32_t) {}

protected:
    void attachDevice(QIODevice* device) override;
    void detachDevice(QIODevice* device) override;

private:
    void onEncrypted();
    void onModeChanged(QSslSocket::SslMode mode);

    QSslConfiguration m_configuration;
    Lua::Ref m_encryptedHandler;
    Lua::Ref m_modeChangedHandler;
    bool m_encrypted = false;
    std::int32_t m_mode = 0;
};
