#pragma once

// `Mailgun` of IO-module scripts: a placeholder for sending e-mail through
// the e-mail web service. It is created with a sending domain and a service
// key, holds a reply handler, and `send_mail` accepts a call and does
// nothing: no message is sent and the reply handler never runs. The key is
// handed to the core client being built and dropped; it is never kept,
// shown or logged here.

#include "script/lua_ref.h"

#include <QObject>
#include <QString>

#include <memory>

class Mailgun;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMMailgun : public QObject
{
public:
    explicit IoMMailgun(lua_State* state);
    ~IoMMailgun() override;

    static void registerClass(const Lua::Namespace& apiNamespace);
    static std::shared_ptr<IoMMailgun> create(lua_State* state, const QString& domain, const QString& key);
    static int luaNew(lua_State* state);

    Lua::Ref getReplyHandler() const { return m_replyHandler; }
    void setReplyHandler(Lua::Ref handler) { m_replyHandler = std::move(handler); }
    void sendMail(const QString& a, const QString& b, const QString& c, const QString& d, const Lua::Ref& value);

private:
    lua_State* m_state;
    Lua::Ref m_replyHandler;
    Mailgun* m_client = nullptr;
};
