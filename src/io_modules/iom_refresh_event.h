#pragma once

// The playback thread's once-per-tick request: the runtime runs its tick at
// the new engine time, then fulfils the promise the poster waits on. An event
// discarded unhandled (the runtime stopped) breaks the promise, which
// releases the poster as well.

#include <QEvent>

#include <cstdint>
#include <future>

class IoMRefreshEvent : public QEvent
{
public:
    explicit IoMRefreshEvent(std::int64_t engineTime);

    // Registered once, on first use.
    static QEvent::Type type();

    std::int64_t getEngineTime() const { return m_engineTime; }
    std::promise<void>& getPromise() { return m_promise; }

private:
    std::int64_t m_engineTime;
    std::promise<void> m_promise;
};
