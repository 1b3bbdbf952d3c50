#include "playback/engine_clock.h"

#include "pellin_core/thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class SystemEngineClock final : public EngineClock
{
public:
    std::uint32_t milliseconds() override
    {
        return static_cast<std::uint32_t>(Time::getCurrent(t_lastReadingMicroseconds));
    }
    void sleep(std::uint32_t milliseconds) override
    {
        // Until the reading `milliseconds` after this thread's last one, not
        // for `milliseconds` from now: a loop that sleeps for the rest of its
        // period then starts every pass on the same millisecond grid, instead
        // of drifting by the part of a millisecond its readings cut off and
        // by the time between its last reading and this call.
        std::chrono::microseconds wait(std::int64_t(milliseconds) * 1000);
        if (t_lastReadingMicroseconds > 0) {
            const std::int64_t deadline = (t_lastReadingMicroseconds / 1000 + milliseconds) * 1000;
            wait = std::chrono::microseconds(deadline - Time::microsecsSinceBoot());
        }
        const auto until = std::chrono::steady_clock::now() + wait;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wakeUp.wait_until(lock, until, [this] { return m_woken; });
        m_woken = false;
    }
    void yield() override { Thread::_relinquishMe(); }
    void wake() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
        m_wakeUp.notify_all();
    }

private:
    // Since boot, of the calling thread's last reading; 0 before its first.
    static thread_local std::int64_t t_lastReadingMicroseconds;
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_woken = false;
};

thread_local std::int64_t SystemEngineClock::t_lastReadingMicroseconds = 0;

} // namespace

EngineClock& EngineClock::system()
{
    static SystemEngineClock clock;
    return clock;
}
