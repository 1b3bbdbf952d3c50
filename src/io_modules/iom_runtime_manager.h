#pragma once

// The IO-module runtime: lives on the runtime thread and carries out there
// the events other threads post to it. It owns the modules and instances of
// the project, which it loads when the thread starts.

#include "io_modules/iom_configuration.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <mutex>

class QEvent;

class IoMRuntimeManager : public QObject
{
public:
    enum State : int {
        NotLoaded,
        Running,
    };

    IoMRuntimeManager();
    ~IoMRuntimeManager() override;

    // On the runtime thread, before its event loop starts.
    void loadAll(const IoM::Configuration& configuration);
    // The project folder moved (Save As New): modules are read from here on.
    void setModulesFolder(const QString& folder);
    // Any thread.
    QString modulesFolder() const;
    // One runtime tick at the playback engine's time.
    void tick(std::int64_t engineTime);

    State getState() const { return m_state.load(); }
    // The engine time of the last tick; any thread.
    std::int64_t getEngineTime() const { return m_engineTime.load(); }
    std::uint64_t getTickCount() const { return m_ticks.load(); }

    bool event(QEvent* event) override;

private:
    mutable std::mutex m_configurationMutex;
    IoM::Configuration m_configuration;
    std::atomic<State> m_state{NotLoaded};
    std::atomic<std::int64_t> m_engineTime{0};
    std::atomic<std::uint64_t> m_ticks{0};
};
