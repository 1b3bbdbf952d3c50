/*
 * Wraps a QSslConfiguration so that scripts can read and change it piece by piece. Simple settings
 * go through typed getters and setters, which convert between the Qt values and the script's
 * certificate, key and number types. The certificate chain is a Lua table, so it goes through two
 * raw Lua functions that work on the stack themselves. Which of these properties a script sees
 * depends on the API version given at registration.
 */
#include "io_modules/objects/iom_net_ssl_configuration.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_net_ssl_certificate.h"
#include "io_modules/objects/iom_net_ssl_key.h"
#include "script/lua_class.h"

#include <algorithm>

IoMNetSslConfiguration::IoMNetSslConfiguration(lua_State* state, QSslConfiguration configuration)
    : m_state(IoMLuaUtils::mainThread(state))
    , m_configuration(std::move(configuration))
{
}

int IoMNetSslConfiguration::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError&) {
        Lua::Stack<std::shared_ptr<IoMNetSslConfiguration>>::push(state, std::make_shared<IoMNetSslConfiguration>(state));
        return 1;
    });
}

std::shared_ptr<IoMNetSslCertificate> IoMNetSslConfiguration::getLocalCertificate() const
{
    return std::make_shared<IoMNetSslCertificate>(m_configuration.localCertificate());
}

void IoMNetSslConfiguration::setLocalCertificate(const IoMNetSslCertificate& certificate)
{
    // Qt stores the local certificate as the first entry of the local chain, so this write
    // replaces a chain set earlier with this single certificate.
    m_configuration.setLocalCertificate(certificate.certificate());
}

std::shared_ptr<IoMNetSslKey> IoMNetSslConfiguration::getPrivateKey() const
{
    return std::make_shared<IoMNetSslKey>(m_configuration.privateKey());
}

void IoMNetSslConfiguration::setPrivateKey(const IoMNetSslKey& key)
{
    m_configuration.setPrivateKey(key.key());
}

std::int32_t IoMNetSslConfiguration::getPeerVerifyMode() const
{
    // The number is Qt's own enumerator value, which the VERIFY_NONE to AUTO_VERIFY_PEER constants
    // of `SslSocket` repeat: VerifyPeer reads as 2.
    return static_cast<std::int32_t>(m_configuration.peerVerifyMode());
}

void IoMNetSslConfiguration::setPeerVerifyMode(std::int32_t mode)
{
    m_configuration.setPeerVerifyMode(static_cast<QSslSocket::PeerVerifyMode>(mode));
}

void IoMNetSslConfiguration::addCaCertificate(const IoMNetSslCertificate& certificate)
{
    // Adds to the CA certificates already present, so repeated calls accumulate.
    m_configuration.addCaCertificate(certificate.certificate());
}

int IoMNetSslConfiguration::luaGetChain(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        IoMNetSslConfiguration* self = nullptr;
        // The object is borrowed from the userdata in slot 1. If that slot holds something else,
        // the failure is left in `error` and raised by hostFunction after this lambda has
        // returned.
        if (!Lua::Stack<IoMNetSslConfiguration*>::get(state, 1, self, error))
            return 0;
        const QList<QSslCertificate> chain = self->m_configuration.localCertificateChain();
        lua_createtable(state, static_cast<int>(chain.size()), 0);
        lua_Integer index = 0;
        for (const QSslCertificate& certificate : chain) {
            Lua::Stack<IoMNetSslCertificate>::push(state, IoMNetSslCertificate(certificate));
            // The new certificate is on top, so the table is at -2; lua_rawseti pops the
            // certificate again. The index is raised before use, so a chain of two fills t[1] and
            // t[2], and an empty chain gives an empty table.
            lua_rawseti(state, -2, ++index);
        }
        return 1;
    });
}

int IoMNetSslConfiguration::luaSetChain(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        IoMNetSslConfiguration* self = nullptr;
        if (!Lua::Stack<IoMNetSslConfiguration*>::get(state, 1, self, error))
            return 0;
        if (lua_type(state, 2) != LUA_TTABLE)
            return 0;
        // The raw length: a length metamethod would run script code inside
        // this host call, where its error could not unwind safely.
        const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(state, 2));
        QList<QSslCertificate> chain;
        // Collects into a separate list, so the configuration is untouched until every element has
        // been read. For {a, "x", b}, with a and b valid certificates, the result is a, b. An
        // empty table, or one with nothing usable, gives an empty list and so clears the chain.
        for (lua_Integer i = 1; i <= length; ++i) {
            lua_rawgeti(state, 2, i);
            if (lua_type(state, -1) == LUA_TUSERDATA) {
                IoMNetSslCertificate* certificate = nullptr;
                // Userdata of another type is an error, unlike a string or number, which is
                // skipped. The element left on the stack does no harm, since the function returns
                // no results.
                if (!Lua::Stack<IoMNetSslCertificate*>::get(state, -1, certificate, error))
                    return 0; // the chain stays as it was
                if (!certificate->isNull())
                    chain.append(certificate->certificate());
            }
            // Balances the lua_rawgeti of this round; without it the stack would grow with the
            // length of the table.
            lua_pop(state, 1);
        }
        self->m_configuration.setLocalCertificateChain(chain);
        return 0;
    });
}

void IoMNetSslConfiguration::registerClass(const Lua::Namespace& net, const SoftwareVersion& apiVersion)
{
    auto configuration = net.beginClass<IoMNetSslConfiguration>("SslConfiguration")
                             .addStaticFunction("new", &IoMNetSslConfiguration::luaNew)
                             .addProperty("local_certificate", &IoMNetSslConfiguration::getLocalCertificate,
                                          &IoMNetSslConfiguration::setLocalCertificate)
                             .addProperty("private_key", &IoMNetSslConfiguration::getPrivateKey, &IoMNetSslConfiguration::setPrivateKey)
                             .addFunction("add_ca_certificate", &IoMNetSslConfiguration::addCaCertificate);
    // A script on API 2.2.0 does not get this property, and one on 2.3.0 gets it but not the chain
    // below.
    if (apiVersion >= SoftwareVersion(2, 2, 1))
        configuration.addProperty("peer_verify_mode", &IoMNetSslConfiguration::getPeerVerifyMode,
                                  &IoMNetSslConfiguration::setPeerVerifyMode);
    // Unlike the other properties, this one is given raw Lua functions, which find the object in
    // slot 1 and the assigned value in slot 2.
    if (apiVersion >= SoftwareVersion(2, 4, 0))
        configuration.addProperty("local_certificate_chain", &IoMNetSslConfiguration::luaGetChain, &IoMNetSslConfiguration::luaSetChain);
}
