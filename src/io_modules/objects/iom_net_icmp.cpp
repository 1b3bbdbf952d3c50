/*
 * Gives scripts an ICMP object that stores handlers and exposes an error code and text, while
 * sending a ping does nothing.
 */
#include "io_modules/objects/iom_net_icmp.h"

#include "io_modules/objects/iom_net_lua.h"
#include "script/lua_class.h"

#include <QString>

#include <memory>

IoMNetIcmp::~IoMNetIcmp()
{
    // Dropping the references lets Lua collect the handler functions and whatever they capture.
    m_errorHandler = Lua::Ref();
    m_echoReplyTimeoutHandler = Lua::Ref();
    m_echoReplyHandler = Lua::Ref();
}

int IoMNetIcmp::luaNew(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        // The identifier is converted as an argument check and not passed on: `new(5)` and
        // `new(9)` create equal objects, while a value that does not convert creates none and
        // returns 0 results.
        std::int32_t identifier = 0;
        if (!Lua::Stack<std::int32_t>::get(state, 1, identifier, error))
            return 0;
        Lua::Stack<std::shared_ptr<IoMNetIcmp>>::push(state, std::make_shared<IoMNetIcmp>());
        return 1;
    });
}

// Returns at once, changes no state and calls no handler.
void IoMNetIcmp::sendPing(const QString&, std::int32_t) {}

void IoMNetIcmp::registerClass(const Lua::Namespace& net)
{
    // Script names differ from the members behind them: ping_reply_handler is the echo reply
    // handler, timeout_handler the echo reply timeout handler.
    net.beginClass<IoMNetIcmp>("ICMP")
        .addStaticFunction("new", &IoMNetIcmp::luaNew)
        .addStaticConstant("HOST_NOT_FOUND", 1)
        .addStaticConstant("UNKNOWN_ERROR", 2)
        .addProperty("ping_reply_handler", &IoMNetIcmp::getEchoReplyHandler, &IoMNetIcmp::setEchoReplyHandler)
        .addProperty("timeout_handler", &IoMNetIcmp::getEchoReplyTimeoutHandler, &IoMNetIcmp::setEchoReplyTimeoutHandler)
        .addProperty("error_handler", &IoMNetIcmp::getErrorHandler, &IoMNetIcmp::setErrorHandler)
        .addFunction("send_ping", &IoMNetIcmp::sendPing)
        .addProperty("error", &IoMNetIcmp::getErrorCode)
        .addProperty("error_string", &IoMNetIcmp::getErrorString);
}
