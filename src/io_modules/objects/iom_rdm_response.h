#pragma once

// `rdm.Response` of IO-module scripts: the handlers of one RDM get or set.
// This system makes none (the request functions answer nil); the class is
// registered so the names exist.

#include "script/lua_ref.h"

#include <QObject>

class IoMRdmResponse : public QObject
{
public:
    IoMRdmResponse() = default;
    ~IoMRdmResponse() override
    {
        m_errorHandler = Lua::Ref();
        m_finishedHandler = Lua::Ref();
        m_rxHandler = Lua::Ref();
        m_startedHandler = Lua::Ref();
    }

    Lua::Ref getStartedHandler() const { return m_startedHandler; }
    void setStartedHandler(Lua::Ref handler) { m_startedHandler = std::move(handler); }
    Lua::Ref getRxHandler() const { return m_rxHandler; }
    void setRxHandler(Lua::Ref handler) { m_rxHandler = std::move(handler); }
    Lua::Ref getFinishedHandler() const { return m_finishedHandler; }
    void setFinishedHandler(Lua::Ref handler) { m_finishedHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_errorHandler; }
    void setErrorHandler(Lua::Ref handler) { m_errorHandler = std::move(handler); }

private:
    Lua::Ref m_startedHandler;
    Lua::Ref m_rxHandler;
    Lua::Ref m_finishedHandler;
    Lua::Ref m_errorHandler;
};
