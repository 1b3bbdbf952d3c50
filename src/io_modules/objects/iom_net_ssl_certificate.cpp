/*
 * Parses a script's string as PEM or DER and pushes the first certificate found as a shared
 * object, which SslConfiguration can then copy into its settings.
 */
#include "io_modules/objects/iom_net_ssl_certificate.h"

#include "io_modules/objects/iom_net_lua.h"
#include "script/lua_class.h"

#include <memory>

int IoMNetSslCertificate::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        QByteArray data;
        if (!IoMNetLua::readBytes(state, 1, data, error))
            return 0;
        const QSsl::EncodingFormat format = IoMNetLua::optionalInteger(state, 2) == 0 ? QSsl::Pem : QSsl::Der;
        const QList<QSslCertificate> parsed = QSslCertificate::fromData(data, format);
        // A PEM bundle of three certificates yields only the first. Data without any yields an
        // empty list, on which first() must not be called, hence the null certificate.
        Lua::Stack<std::shared_ptr<IoMNetSslCertificate>>::push(
            state, std::make_shared<IoMNetSslCertificate>(parsed.isEmpty() ? QSslCertificate() : parsed.first()));
        return 1;
    });
}

void IoMNetSslCertificate::registerClass(const Lua::Namespace& net)
{
    net.beginClass<IoMNetSslCertificate>("SslCertificate")
        .addStaticFunction("new", &IoMNetSslCertificate::luaNew)
        .addProperty("null", &IoMNetSslCertificate::isNull);
}
