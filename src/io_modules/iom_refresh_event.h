#pragma once

// The playback thread's once-per-tick request: the runtime runs its tick at
// the new engine time, then fulfils the promise the poster waits on. An event
// discarded unhandled (the runtime stopped) breaks the promise, which
// releases the poster as well. The event counts itself in the poster's
// counter while it exists, so a poster that stopped waiting can see that its
// earlier request is still queued.

#include <QEvent>

#include <atomic>
#include <cstdint>
#include <future>

class IoMRefreshEvent : public QEvent
{
public:
    explicit IoMRefreshEvent(std::int64_t engineTime, std::atomic<int>* pending = nullptr);
    ~IoMRefreshEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();

    std::int64_t getEngineTime() const { return m_engineTime; }
    std::promise<void>& getPromise() { return m_promise; }
    // Fulfils the promise, no longer counting the event as pending first.
    void finish();

private:
    std::int64_t m_engineTime;
    std::atomic<int>* m_pending;
    std::promise<void> m_promise;
};
