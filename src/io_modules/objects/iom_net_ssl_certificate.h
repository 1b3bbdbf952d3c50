#pragma once

// `SslCertificate` of IO-module scripts: one X.509 certificate as a plain
// value. Data that does not parse gives a null certificate, never an error.

#include <QSslCertificate>

struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetSslCertificate
{
public:
    IoMNetSslCertificate() = default;
    explicit IoMNetSslCertificate(QSslCertificate certificate)
        : m_certificate(std::move(certificate))
    {
    }

    static void registerClass(const Lua::Namespace& net);
    // `SslCertificate.new(data, encoding)`: the whole string, zero bytes
    // included; encoding 0 (or none) is PEM, any other number DER.
    static int luaNew(lua_State* state);

    const QSslCertificate& certificate() const { return m_certificate; }
    bool isNull() const { return m_certificate.isNull(); }

private:
    QSslCertificate m_certificate;
};
