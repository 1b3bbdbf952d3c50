/*
 * Lets scripts create a mail object and set its reply handler, while sending is an empty
 * operation.
 */
#include "io_modules/objects/iom_mailgun.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_net_lua.h"
#include "pellin_core/mailgun.h"
#include "script/lua_class.h"

// Keeps the main thread, not the calling one: a script may create the object inside a coroutine
// that is collected long before the object goes.
IoMMailgun::IoMMailgun(lua_State* state)
    : m_state(IoMLuaUtils::mainThread(state))
{
}

IoMMailgun::~IoMMailgun()
{
    if (m_client)
        m_client->deleteLater();
    m_replyHandler = Lua::Ref();
}

std::shared_ptr<IoMMailgun> IoMMailgun::create(lua_State* state, const QString& domain, const QString& key)
{
    auto mailgun = std::make_shared<IoMMailgun>(state);
    // The client is built as the service would be reached, and discarded:
    // sending is not wired up, so nothing keeps the key.
    (new Mailgun(domain, key))->deleteLater();
    return mailgun;
}

int IoMMailgun::luaNew(lua_State* state)
{
    // Domain and key are read from stack positions 1 and 2, so the script calls
    // `Mailgun.new(domain, key)` with a dot; a colon would put the class table first. A failed
    // conversion leaves its reason in error and returns 0 results, and no object is created.
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        QString domain;
        QString key;
        if (!Lua::Stack<QString>::get(state, 1, domain, error) || !Lua::Stack<QString>::get(state, 2, key, error))
            return 0;
        Lua::Stack<std::shared_ptr<IoMMailgun>>::push(state, create(state, domain, key));
        return 1;
    });
}

// The parameters are unnamed but still fix the script's signature: four texts and one Lua value of
// any type.
void IoMMailgun::sendMail(const QString&, const QString&, const QString&, const QString&, const Lua::Ref&) {}

void IoMMailgun::registerClass(const Lua::Namespace& apiNamespace)
{
    apiNamespace.beginClass<IoMMailgun>("Mailgun")
        .addStaticFunction("new", &IoMMailgun::luaNew)
        .addProperty("reply_handler", &IoMMailgun::getReplyHandler, &IoMMailgun::setReplyHandler)
        .addFunction("send_mail", &IoMMailgun::sendMail);
}
