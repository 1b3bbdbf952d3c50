#include "playback/engine_clock.h"

#include "pellin_core/thread.h"

namespace {

class SystemEngineClock final : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return static_cast<std::uint32_t>(Time::getCurrent()); }
    void sleep(std::uint32_t milliseconds) override { Thread::_sleepMe(milliseconds); }
    void yield() override { Thread::_relinquishMe(); }
};

} // namespace

EngineClock& EngineClock::system()
{
    static SystemEngineClock clock;
    return clock;
}
