/*
 * Builds a QSslKey from a script's string and three optional numbers, and translates type and
 * algorithm between the script's numbering and Qt's in both directions. The key never changes
 * after construction; the other methods only read it.
 */
#include "io_modules/objects/iom_net_ssl_key.h"

#include "io_modules/objects/iom_net_lua.h"
#include "script/lua_class.h"

#include <memory>

int IoMNetSslKey::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        QByteArray data;
        if (!IoMNetLua::readBytes(state, 1, data, error))
            return 0;
        // Each number falls back on its own: new(data, nil, 1) gives an RSA private key read as
        // DER.
        const int algorithm = IoMNetLua::optionalInteger(state, 2);
        const int encoding = IoMNetLua::optionalInteger(state, 3);
        const int type = IoMNetLua::optionalInteger(state, 4);
        // Values are mapped, not cast, because Qt numbers its algorithms differently. Whatever is
        // neither 0 nor 1 selects EC, so 2 and 7 mean the same; likewise any type other than 0
        // means a public key.
        const QSsl::KeyAlgorithm qtAlgorithm = algorithm == RSA ? QSsl::Rsa : algorithm == DSA ? QSsl::Dsa : QSsl::Ec;
        // An empty pass phrase: a protected key stays null instead of asking.
        const QSslKey key(data, qtAlgorithm, encoding == 0 ? QSsl::Pem : QSsl::Der,
                          type == PRIVATE ? QSsl::PrivateKey : QSsl::PublicKey, QByteArray());
        Lua::Stack<std::shared_ptr<IoMNetSslKey>>::push(state, std::make_shared<IoMNetSslKey>(key));
        return 1;
    });
}

std::int32_t IoMNetSslKey::getType() const
{
    return m_key.type() == QSsl::PrivateKey ? PRIVATE : PUBLIC;
}

std::int32_t IoMNetSslKey::getAlgorithm() const
{
    switch (m_key.algorithm()) {
    case QSsl::Rsa:
        return RSA;
    case QSsl::Dsa:
        return DSA;
    // Qt algorithms without a script constant, such as Opaque, also read as EC.
    default:
        return EC;
    }
}

void IoMNetSslKey::registerClass(const Lua::Namespace& net)
{
    net.beginClass<IoMNetSslKey>("SslKey")
        .addStaticFunction("new", &IoMNetSslKey::luaNew)
        .addStaticConstant("RSA", RSA)
        .addStaticConstant("DSA", DSA)
        .addStaticConstant("EC", EC)
        .addStaticConstant("PRIVATE", PRIVATE)
        .addStaticConstant("PUBLIC", PUBLIC)
        .addProperty("null", &IoMNetSslKey::isNull)
        .addProperty("type", &IoMNetSslKey::getType)
        .addProperty("algorithm", &IoMNetSslKey::getAlgorithm);
}
