#pragma once

// `SslConfiguration` of IO-module scripts: one set of TLS settings as a
// value, taken by TLS sockets and by HTTP requests. Getters hand out copies:
// a changed copy changes nothing until it is assigned back.

#include "pellin_core/software_version.h"

#include <QSslConfiguration>

#include <cstdint>
#include <memory>

class IoMNetSslCertificate;
class IoMNetSslKey;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetSslConfiguration
{
public:
    // Qt's default settings; chain tables are built on the state.
    explicit IoMNetSslConfiguration(lua_State* state, QSslConfiguration configuration = QSslConfiguration::defaultConfiguration());

    static void registerClass(const Lua::Namespace& net, const SoftwareVersion& apiVersion);
    static int luaNew(lua_State* state);

    const QSslConfiguration& configuration() const { return m_configuration; }

    std::shared_ptr<IoMNetSslCertificate> getLocalCertificate() const;
    void setLocalCertificate(const IoMNetSslCertificate& certificate);
    std::shared_ptr<IoMNetSslKey> getPrivateKey() const;
    void setPrivateKey(const IoMNetSslKey& key);
    std::int32_t getPeerVerifyMode() const;
    void setPeerVerifyMode(std::int32_t mode);
    void addCaCertificate(const IoMNetSslCertificate& certificate);

    // `local_certificate_chain`: reading gives a new table of certificate
    // values; writing a table replaces the chain with its non-null
    // certificates (other non-userdata elements skipped), anything else
    // leaves it.
    static int luaGetChain(lua_State* state);
    static int luaSetChain(lua_State* state);

private:
    lua_State* m_state;
    QSslConfiguration m_configuration;
};
