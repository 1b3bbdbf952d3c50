#pragma once

// Native threads for the engine-side loops that run outside Qt's thread
// classes, with a priority level, and the process's clocks.
//
// A Thread is started once and stopped by its owner: the owner first makes the
// entry function return, then Thread::stop waits for it. The object must
// outlive its thread (the thread marks it finished on the way out).

#include <cstdint>
#include <pthread.h>
#include <string>

class Thread
{
public:
    using EntryFunction = std::uint32_t (*)(void* user); // the result is ignored
    using Id = pthread_t;

    // Priority levels: 0 lowest .. 3 middle .. 6 highest of the scheduling
    // policy; 4 and above ask for round-robin real-time scheduling.
    static constexpr int LowestLevel = 0;
    static constexpr int MiddleLevel = 3;
    static constexpr int HighestLevel = 6;
    static constexpr int RoundRobinLevel = 4;

    Thread() = default;
    ~Thread(); // waits for a running thread, which would otherwise write into freed memory
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts a detached thread that calls entry(user). Priority problems fall
    // back to default or inherited scheduling; failures are printed, and a
    // failed creation leaves the object finished.
    void start(EntryFunction entry, void* user, const char* name, int level);

    // Waits until the entry function has returned; at once when never started
    // or when creation failed. The id is 0 afterwards.
    void stop();

    bool isExecuting() const; // true until the entry function returned (also before start)
    Id getId() const { return m_id; }

    static Id _idMe();
    static void _sleepMe(std::uint32_t milliseconds);
    static void _relinquishMe();
    // Asks the scheduler for time slices of about `microseconds` for the
    // calling thread (0: the system's own length), at its priority as it is.
    // A thread that wakes for short bursts then takes the processor from a
    // busy one as it wakes instead of queueing behind that one's whole slice;
    // its share of the processor stays the same. Needs no privilege; false
    // where the system offers no such request (the thread runs on as before).
    static bool _setTimeSliceMe(std::uint32_t microseconds);
    // Moves the calling thread to first-in first-out real-time scheduling,
    // `above` steps over the policy's lowest priority: ahead of every thread
    // of the normal policy (a loaded machine's busy programs), behind the
    // real-time threads the system already has. Threads it starts later run
    // with the normal policy again, not real-time. Only for a thread that
    // sleeps most of the time; the kernel still caps real-time threads'
    // share. False, with the thread as it was, where the process may not (no
    // privilege).
    static bool _setRealTimeMe(int above = 0);
    // Back to the normal policy at its one priority; always allowed.
    static bool _setNormalMe();
    // Gives the calling thread of the normal policy a small share of a
    // processor that threads at the default share also want (a nice value
    // of 10): long background work then leaves the processors to the GUI
    // thread while it answers the user, and still runs at full speed on
    // processors nobody else wants. Qt's LowPriority changes nothing under
    // the normal policy. False where the system refuses.
    static bool _setBackgroundMe();
    // The calling thread's timer slack: how late the kernel may end its
    // sleeps to group wake-ups (50 us unless set). False where it cannot.
    static bool _setTimerSlackMe(std::uint32_t nanoseconds);

private:
    static void* trampoline(void* self);
    void markFinished();

    EntryFunction m_entry = nullptr;
    void* m_user = nullptr;
    std::string m_name;
    Id m_id = 0;
    bool m_finished = false; // guarded by the process-wide thread mutex
};

namespace Time {

std::uint64_t millisecsSinceBoot(); // 0 when the clock cannot be read
std::int64_t microsecsSinceBoot();  // 0 when the clock cannot be read
std::uint64_t getCurrent();         // milliseconds since the first call in the process (which returns 0)
// The same reading, with the microseconds since boot it was taken at (0 when
// the clock cannot be read), for a caller that waits for a later reading.
std::uint64_t getCurrent(std::int64_t& microsecsSinceBoot);
std::int64_t getTimeOfDay();        // wall-clock milliseconds since the epoch, 0 when unreadable

} // namespace Time
