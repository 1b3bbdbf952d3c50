#pragma once

// `ICMP` of IO-module scripts: an echo (ping) object. This system sends no
// ping: `send_ping` does nothing, no handler runs, `error` stays 0 and
// `error_string` empty.

#include "script/lua_ref.h"

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace Lua {
class Namespace;
}

class IoMNetIcmp
{
public:
    IoMNetIcmp() = default;
    ~IoMNetIcmp();
    IoMNetIcmp(const IoMNetIcmp&) = delete;
    IoMNetIcmp& operator=(const IoMNetIcmp&) = delete;

    static void registerClass(const Lua::Namespace& net);
    // `ICMP.new(n)`: n is required and must be a number.
    static int luaNew(lua_State* state);

    Lua::Ref getEchoReplyHandler() const { return m_echoReplyHandler; }
    void setEchoReplyHandler(Lua::Ref handler) { m_echoReplyHandler = std::move(handler); }
    Lua::Ref getEchoReplyTimeoutHandler() const { return m_echoReplyTimeoutHandler; }
    void setEchoReplyTimeoutHandler(Lua::Ref handler) { m_echoReplyTimeoutHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_errorHandler; }
    void setErrorHandler(Lua::Ref handler) { m_errorHandler = std::move(handler); }

    void sendPing(const QString& host, std::int32_t n);
    std::int32_t getErrorCode() const { return m_errorCode; }
    QString getErrorString() const { return QString::fromUtf8(m_errorString); }

private:
    std::int32_t m_errorCode = 0;
    Lua::Ref m_echoReplyHandler;
    Lua::Ref m_echoReplyTimeoutHandler;
    Lua::Ref m_errorHandler;
    QByteArray m_errorString;
};
