/*
 * Extends the TCP socket object with a stored TLS configuration and with the encryption state
 * reported by an attached QSslSocket. attachDevice connects the two TLS signals and detachDevice
 * removes them again. Each signal runs a slot that first records the new state and then calls the
 * script's handler, so a handler reading `encrypted` or `mode` sees current values. The
 * configuration is copied on both reading and writing, so it is never shared with the script's
 * object.
 */
#include "io_modules/objects/iom_net_ssl_socket.h"

#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_net_ssl_configuration.h"
#include "script/lua_class.h"

IoMNetSslSocket::IoMNetSslSocket(lua_State* state)
    : IoMNetTcpSocket(state)
{
}

IoMNetSslSocket::~IoMNetSslSocket()
{
    m_modeChangedHandler = Lua::Ref();
    m_encryptedHandler = Lua::Ref();
}

int IoMNetSslSocket::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        // Resolves the main thread before construction. nextPendingSecureConnection has no need
        // to, as it passes the state its server already resolved.
        Lua::Stack<std::shared_ptr<IoMNetSslSocket>>::push(state, std::make_shared<IoMNetSslSocket>(IoMLuaUtils::mainThread(state)));
        return 1;
    });
}

std::shared_ptr<IoMNetSslConfiguration> IoMNetSslSocket::getConfiguration() const
{
    return std::make_shared<IoMNetSslConfiguration>(luaState(), m_configuration);
}

void IoMNetSslSocket::setConfiguration(const IoMNetSslConfiguration& configuration)
{
    m_configuration = configuration.configuration();
}

void IoMNetSslSocket::connectEncrypted(const QString&, std::uint16_t, std::int32_t) {}

void IoMNetSslSocket::attachDevice(QIODevice* device)
{
    // The base part handles every kind of device; only a QSslSocket also gets the TLS connections.
    // With any other device the encrypted and mode-changed slots never run.
    IoMNetTcpSocket::attachDevice(device);
    if (auto* ssl = qobject_cast<QSslSocket*>(device)) {
        connect(ssl, &QSslSocket::encrypted, this, &IoMNetSslSocket::onEncrypted);
        connect(ssl, &QSslSocket::modeChanged, this, &IoMNetSslSocket::onModeChanged);
    }
}

void IoMNetSslSocket::detachDevice(QIODevice* device)
{
    IoMNetTcpSocket::detachDevice(device);
    if (auto* ssl = qobject_cast<QSslSocket*>(device)) {
        // Must mirror the connections made in attachDevice. A signal left connected would let a
        // detached socket go on changing the state and calling handlers.
        disconnect(ssl, &QSslSocket::encrypted, this, &IoMNetSslSocket::onEncrypted);
        disconnect(ssl, &QSslSocket::modeChanged, this, &IoMNetSslSocket::onModeChanged);
    }
}

void IoMNetSslSocket::onEncrypted()
{
    m_encrypted = true;
    // The strong reference keeps the object alive during the handler, and the cast from the base
    // type lets the script receive an `SslSocket`.
    const auto self = std::static_pointer_cast<IoMNetSslSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(Lua::Ref(m_encryptedHandler), QStringLiteral("SslSocket encrypted handler"), self);
}

void IoMNetSslSocket::onModeChanged(QSslSocket::SslMode mode)
{
    // Entering client or server mode does not set the flag, because the handshake is still to
    // finish; only onEncrypted does that. A client connection thus goes from mode 1 with
    // `encrypted` false to `encrypted` true, and a return to mode 0 clears it.
    if (mode == QSslSocket::UnencryptedMode)
        m_encrypted = false;
    // Qt's enumerators have the same values as the three mode constants registered below, so a
    // plain cast is enough: SslClientMode becomes 1.
    m_mode = static_cast<std::int32_t>(mode);
    const auto self = std::static_pointer_cast<IoMNetSslSocket>(weak_from_this().lock());
    IoMLuaUtils::callHandler(Lua::Ref(m_modeChangedHandler), QStringLiteral("SslSocket mode changed handler"), self, m_mode);
}

void IoMNetSslSocket::registerClass(const Lua::Namespace& net, const SoftwareVersion& apiVersion)
{
    auto ssl = net.deriveClass<IoMNetSslSocket, IoMNetTcpSocket>("SslSocket");
    addMembers(ssl);
    // Registers its own `new`, so that `SslSocket.new` creates this class and not a plain TCP
    // socket.
    ssl.addStaticFunction("new", &IoMNetSslSocket::luaNew)
        .addStaticConstant("UNENCRYPTED_MODE", 0)
        .addStaticConstant("SSL_CLIENT_MODE", 1)
        .addStaticConstant("SSL_SERVER_MODE", 2)
        .addProperty("encrypted_handler", &IoMNetSslSocket::getEncryptedHandler, &IoMNetSslSocket::setEncryptedHandler)
        .addProperty("mode_changed_handler", &IoMNetSslSocket::getModeChangedHandler, &IoMNetSslSocket::setModeChangedHandler)
        .addProperty("configuration", &IoMNetSslSocket::getConfiguration, &IoMNetSslSocket::setConfiguration)
        .addFunction("connect_encrypted", &IoMNetSslSocket::connectEncrypted)
        .addFunction("start_client_encryption", &IoMNetSslSocket::startClientEncryption)
        .addProperty("encrypted", &IoMNetSslSocket::isEncrypted)
        .addProperty("mode", &IoMNetSslSocket::getMode);
    // The same threshold as for `peer_verify_mode` of `SslConfiguration`, so the constants appear
    // together with both properties that use them.
    if (apiVersion >= SoftwareVersion(2, 2, 1))
        ssl.addStaticConstant("VERIFY_NONE", 0)
            .addStaticConstant("QUERY_PEER", 1)
            .addStaticConstant("VERIFY_PEER", 2)
            .addStaticConstant("AUTO_VERIFY_PEER", 3)
            .addProperty("peer_verify_mode", &IoMNetSslSocket::getPeerVerifyMode, &IoMNetSslSocket::setPeerVerifyMode);
}
