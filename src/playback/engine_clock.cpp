#include "playback/engine_clock.h"

#include "pellin_core/thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class SystemEngineClock final : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return static_cast<std::uint32_t>(Time::getCurrent()); }
    void sleep(std::uint32_t milliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wakeUp.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_woken; });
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
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_woken = false;
};

} // namespace

EngineClock& EngineClock::system()
{
    static SystemEngineClock clock;
    return clock;
}
