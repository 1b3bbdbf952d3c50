#pragma once

// `rdm.DiscoveryResponse` of IO-module scripts: the handlers of one
// discovery on a universe. This system makes none (`discover` answers nil).

#include "model/output/universe_key.h"
#include "script/lua_ref.h"

#include <QObject>

class IoMRdmDiscoveryResponse : public QObject
{
public:
    explicit IoMRdmDiscoveryResponse(const Rdm::UniverseKey& universe)
        : m_universe(universe)
    {
    }
    ~IoMRdmDiscoveryResponse() override
    {
        m_errorHandler = Lua::Ref();
        m_finishedHandler = Lua::Ref();
        m_deviceFoundHandler = Lua::Ref();
        m_startedHandler = Lua::Ref();
    }

    const Rdm::UniverseKey& universe() const { return m_universe; }
    Lua::Ref getStartedHandler() const { return m_startedHandler; }
    void setStartedHandler(Lua::Ref handler) { m_startedHandler = std::move(handler); }
    Lua::Ref getDeviceFoundHandler() const { return m_deviceFoundHandler; }
    void setDeviceFoundHandler(Lua::Ref handler) { m_deviceFoundHandler = std::move(handler); }
    Lua::Ref getFinishedHandler() const { return m_finishedHandler; }
    void setFinishedHandler(Lua::Ref handler) { m_finishedHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_errorHandler; }
    void setErrorHandler(Lua::Ref handler) { m_errorHandler = std::move(handler); }

private:
    Rdm::UniverseKey m_universe;
    Lua::Ref m_startedHandler;
    Lua::Ref m_deviceFoundHandler;
    Lua::Ref m_finishedHandler;
    Lua::Ref m_errorHandler;
};
