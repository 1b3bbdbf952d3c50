#pragma once

// What TCP and UDP socket objects of IO-module scripts share: the error and
// state-changed handlers and the last error and state the socket reported.
// The TCP instance's slots store the new value before the handler runs, so a
// handler reading `error` or `state` sees it.

#include "io_modules/objects/iom_lua_utils.h"
#include "script/lua_ref.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

template <class Owner>
class IoMNetSocketBase : public QObject
{
public:
    IoMNetSocketBase(Owner* owner, const char* className)
        : m_owner(owner)
        , m_className(QString::fromLatin1(className))
    {
    }
    ~IoMNetSocketBase() override
    {
        m_stateChangedHandler = Lua::Ref();
        m_errorHandler = Lua::Ref();
    }

    Lua::Ref getErrorHandler() const { return m_errorHandler; }
    void setErrorHandler(Lua::Ref handler) { m_errorHandler = std::move(handler); }
    Lua::Ref getStateChangedHandler() const { return m_stateChangedHandler; }
    void setStateChangedHandler(Lua::Ref handler) { m_stateChangedHandler = std::move(handler); }
    std::int32_t lastError() const { return m_lastError; }
    std::int32_t lastState() const { return m_lastState; }

    void onError(QAbstractSocket::SocketError error)
    {
        m_lastError = static_cast<std::int32_t>(error);
        const auto owner = std::static_pointer_cast<Owner>(m_owner->weak_from_this().lock());
        IoMLuaUtils::callHandler(Lua::Ref(m_errorHandler), QCoreApplication::translate("QObject", "%1 error handler").arg(m_className),
                                 owner, m_lastError);
    }
    void onStateChanged(QAbstractSocket::SocketState state)
    {
        m_lastState = static_cast<std::int32_t>(state);
        const auto owner = std::static_pointer_cast<Owner>(m_owner->weak_from_this().lock());
        IoMLuaUtils::callHandler(Lua::Ref(m_stateChangedHandler),
                                 QCoreApplication::translate("QObject", "%1 state changed handler").arg(m_className), owner, m_lastState);
    }

private:
    Lua::Ref m_errorHandler;
    Lua::Ref m_stateChangedHandler;
    Owner* m_owner;
    QString m_className;
    std::int32_t m_lastError = -1;
    std::int32_t m_lastState = 0;
};
