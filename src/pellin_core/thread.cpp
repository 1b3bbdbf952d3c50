#include "pellin_core/thread.h"

#include "os/os_clock.h"
#include "os/os_thread.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cxxabi.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// One mutex and condition for every Thread: the finished flags are few and
// rarely waited for, and statically initialised objects need no set-up order.
pthread_mutex_t g_finishMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_finishCondition = PTHREAD_COND_INITIALIZER;

class FinishLock
{
public:
    FinishLock() { pthread_mutex_lock(&g_finishMutex); }
    ~FinishLock() { pthread_mutex_unlock(&g_finishMutex); }
    FinishLock(const FinishLock&) = delete;
    FinishLock& operator=(const FinishLock&) = delete;
};

} // namespace

Thread::~Thread()
{
    stop();
}

void Thread::start(EntryFunction entry, void* user, const char* name, int level)
{
    const Pellin::Os::ThreadApi& api = Pellin::Os::threadApi();
    m_entry = entry;
    m_user = user;
    m_name = name ? name : "";
    level = std::clamp(level, LowestLevel, HighestLevel);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);

    int policy = 0;
    if (api.getSchedPolicy(&attributes, &policy) != 0) {
        _gDebugPrint("Unable to set thread priority: couldn't get policy\n");
    } else {
        if (level >= RoundRobinLevel && policy != SCHED_RR)
            policy = SCHED_RR;
        const int minimum = api.getPriorityMin(policy);
        const int maximum = api.getPriorityMax(policy);
        if (minimum == -1 || maximum == -1) {
            _gDebugPrint("Unable to set thread priority: couldn't get range\n");
        } else {
            sched_param parameters{};
            parameters.sched_priority = minimum + ((maximum - minimum) * level) / HighestLevel;
            if (api.setInheritSched(&attributes, PTHREAD_EXPLICIT_SCHED) != 0
                || api.setSchedPolicy(&attributes, policy) != 0
                || api.setSchedParam(&attributes, &parameters) != 0) {
                api.setInheritSched(&attributes, PTHREAD_INHERIT_SCHED);
                _gDebugPrint("Unable to set thread priority\n");
            }
        }
    }

    pthread_t id = 0;
    int result = api.create(&id, &attributes, &Thread::trampoline, this);
    if (result == EPERM) {
        // The process may not raise priorities: run with the creator's scheduling.
        api.setInheritSched(&attributes, PTHREAD_INHERIT_SCHED);
        result = api.create(&id, &attributes, &Thread::trampoline, this);
    }
    if (result != 0) {
        _gDebugPrint("Unable to create thread, error code %d\n", result);
        markFinished();
    } else {
        m_id = id;
    }
    pthread_attr_destroy(&attributes);
}

void Thread::stop()
{
    if (m_id == 0)
        return;
    {
        FinishLock lock;
        // The condition is shared by every thread: re-check our own flag on each wake-up.
        while (!m_finished)
            pthread_cond_wait(&g_finishCondition, &g_finishMutex);
    }
    m_id = 0;
}

bool Thread::isExecuting() const
{
    FinishLock lock;
    return !m_finished;
}

void Thread::markFinished()
{
    FinishLock lock;
    m_finished = true;
    pthread_cond_broadcast(&g_finishCondition);
}

void* Thread::trampoline(void* argument)
{
    auto* self = static_cast<Thread*>(argument);
    // Marks the object finished however the entry function leaves, including
    // the forced unwinding of a thread exit, which must not be swallowed.
    struct FinishOnExit
    {
        Thread* thread;
        ~FinishOnExit() { thread->markFinished(); }
    } finishOnExit{self};

    try {
        self->m_entry(self->m_user);
    } catch (abi::__forced_unwind&) {
        throw; // a thread exit or cancellation unwinds on; it is not an error
    } catch (...) {
        _gDebugPrint("Thread %s exited due to uncaught exception\n", self->m_name.c_str());
    }
    // Nothing may touch *self after the finished flag is set: the owner may
    // destroy the object as soon as Thread::stop returns.
    return nullptr;
}

Thread::Id Thread::_idMe()
{
    return pthread_self();
}

void Thread::_sleepMe(std::uint32_t milliseconds)
{
    timespec duration{};
    duration.tv_sec = static_cast<time_t>(milliseconds / 1000);
    duration.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    Pellin::Os::threadApi().sleep(&duration);
}

void Thread::_relinquishMe()
{
    Pellin::Os::threadApi().yield();
}

bool Thread::_setTimeSliceMe(std::uint32_t microseconds)
{
#if defined(__linux__) && defined(SYS_sched_setattr)
    // The kernel's sched_attr, which the C library does not declare.
    struct SchedulingAttributes
    {
        std::uint32_t size;
        std::uint32_t policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime; // for the normal policy: the slice asked for, in nanoseconds (0: default)
        std::uint64_t deadline;
        std::uint64_t period;
    };
    SchedulingAttributes attributes{};
    attributes.size = sizeof attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 || attributes.policy != SCHED_OTHER)
        return false;
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = std::uint64_t(microseconds) * 1000;
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
#else
    (void)microseconds;
    return false;
#endif
}

bool Thread::_setRealTimeMe(int above)
{
    const Pellin::Os::ThreadApi& api = Pellin::Os::threadApi();
    const int lowest = api.getPriorityMin(SCHED_FIFO);
    const int highest = api.getPriorityMax(SCHED_FIFO);
    if (lowest == -1 || highest == -1)
        return false;
    sched_param parameters{};
    parameters.sched_priority = std::clamp(lowest + above, lowest, highest);
    // Reset on fork: the pools and workers a real-time thread starts (Qt's
    // among them) would otherwise inherit the policy and run their long work
    // ahead of everything else.
    return api.setOwnSchedParam(SCHED_FIFO | SCHED_RESET_ON_FORK, &parameters) == 0;
}

bool Thread::_setNormalMe()
{
    sched_param parameters{};
    return Pellin::Os::threadApi().setOwnSchedParam(SCHED_OTHER, &parameters) == 0;
}

bool Thread::_setBackgroundMe()
{
#if defined(__linux__)
    // On Linux a nice value belongs to the thread named by its id.
    constexpr int BackgroundNice = 10;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), BackgroundNice) == 0;
#else
    return false;
#endif
}

bool Thread::_setTimerSlackMe(std::uint32_t nanoseconds)
{
#if defined(__linux__)
    return prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(nanoseconds), 0, 0, 0) == 0;
#else
    (void)nanoseconds;
    return false;
#endif
}

namespace Time {

std::uint64_t millisecsSinceBoot()
{
    Pellin::Os::ClockReading now;
    if (!Pellin::Os::clockApi().readSinceBoot(now))
        return 0;
    return static_cast<std::uint64_t>(now.seconds * 1000 + now.microseconds / 1000);
}

std::int64_t microsecsSinceBoot()
{
    Pellin::Os::ClockReading now;
    if (!Pellin::Os::clockApi().readSinceBoot(now))
        return 0;
    return now.seconds * 1000000 + now.microseconds;
}

std::uint64_t getCurrent()
{
    std::int64_t microseconds = 0;
    return getCurrent(microseconds);
}

std::uint64_t getCurrent(std::int64_t& microsecsSinceBoot)
{
    static const std::uint64_t base = millisecsSinceBoot(); // thread-safe one-time initialisation
    Pellin::Os::ClockReading reading;
    if (!Pellin::Os::clockApi().readSinceBoot(reading)) {
        microsecsSinceBoot = 0;
        return 0;
    }
    microsecsSinceBoot = reading.seconds * 1000000 + reading.microseconds;
    const auto now = static_cast<std::uint64_t>(microsecsSinceBoot / 1000);
    return now >= base ? now - base : 0;
}

std::int64_t getTimeOfDay()
{
    Pellin::Os::ClockReading now;
    if (!Pellin::Os::clockApi().readWallClock(now))
        return 0;
    return now.seconds * 1000 + now.microseconds / 1000;
}

} // namespace Time
