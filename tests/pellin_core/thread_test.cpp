/*
 * Checks Thread and Time, partly against the running system and partly through replaceable tables
 * of system calls. The fake thread table records what was asked for in a global log and can be
 * told to fail at chosen points, yet it still creates real threads. The fake clock table returns
 * readings that a test sets beforehand. Small guard classes install a fake and put the previous
 * table back. A thread test starts an entry function, stops the thread, then reads the flag, the
 * log and the captured debug output.
 */
#include "pellin_core/thread.h"

#include "debug_print_capture.h"
#include "os/os_clock.h"
#include "os/os_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sched.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using Pellin::Os::ThreadApi;
using TestSupport::DebugPrintCapture;

namespace ThreadTestFile {

// What the fake scheduling calls saw during one start. The fakes record and
// leave the real attributes alone, so the real pthread_create still runs.
struct SchedulingLog
{
    // The value -1 means that the call was not made, which several tests rely on to show that a
    // step was skipped.
    int policy = -1;
    int priority = -1;
    int inherit = -1;     // the last inherit mode asked for
    int createCalls = 0;
    // The mode in force at the first two creates; two are enough to tell a first try from its
    // retry.
    int createInherit[2] = {-1, -1};
    bool failPolicy = false;
    bool failRange = false;
    bool failParam = false;
    int createError = 0;  // returned by every create
    bool refuseExplicit = false; // EPERM while explicit scheduling is asked for
    int sleeps = 0;
    timespec slept{};
    int yields = 0;
    int ownPolicy = -1; // asked for the calling thread itself
    int ownPriority = -1;
    int refuseOwn = 0; // the error returned for the calling thread's own scheduling
};
// Global because the fakes become plain function pointers and so can't capture anything.
SchedulingLog g_log;

const ThreadApi& fakeApi()
{
    // The entries are matched to the members of ThreadApi by position, so their order has to
    // follow the struct. Being static, the table outlives any pointer to it that has been
    // installed.
    static const ThreadApi api{
        [](const pthread_attr_t*, int* policy) {
            *policy = SCHED_OTHER;
            return g_log.failPolicy ? EINVAL : 0;
        },
        [](int) { return g_log.failRange ? -1 : 15; },
        [](int) { return 47; },
        [](pthread_attr_t*, int inherit) {
            g_log.inherit = inherit;
            return 0;
        },
        [](pthread_attr_t*, int policy) {
            g_log.policy = policy;
            return 0;
        },
        [](pthread_attr_t*, const sched_param* param) {
            g_log.priority = param->sched_priority;
            return g_log.failParam ? EPERM : 0;
        },
        [](pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
            // Recorded before any of the error returns, so a refused create still shows in the
            // log. The bound keeps a third call from writing past the array.
            if (g_log.createCalls < 2)
                g_log.createInherit[g_log.createCalls] = g_log.inherit;
            ++g_log.createCalls;
            if (g_log.createError != 0)
                return g_log.createError;
            // Imitates a system that denies explicit scheduling to an unprivileged process but
            // allows the same create with inherited scheduling.
            if (g_log.refuseExplicit && g_log.inherit == PTHREAD_EXPLICIT_SCHED)
                return EPERM;
            return pthread_create(thread, attr, start, arg);
        },
        [](const timespec* duration) {
            ++g_log.sleeps;
            // Only recorded, so a test of a 1500 ms sleep takes no time.
            g_log.slept = *duration;
            return 0;
        },
        [] {
            ++g_log.yields;
            return 0;
        },
        [](int policy, const sched_param* param) {
            g_log.ownPolicy = policy;
            g_log.ownPriority = param->sched_priority;
            return g_log.refuseOwn;
        },
    };
    return api;
}

// Installs the fake table for one scope. The constructor also clears the log, so a test sets its
// failure flags after creating this object. Declared before the Thread, it is destroyed after it
// and the table stays in place while the thread object is alive.
class FakeThreadApi
{
public:
    FakeThreadApi()
    {
        g_log = SchedulingLog{};
        m_previous = Pellin::Os::setThreadApi(&fakeApi());
    }
    ~FakeThreadApi() { Pellin::Os::setThreadApi(m_previous); }

private:
    const ThreadApi* m_previous = nullptr;
};

std::uint32_t setFlag(void* user)
{
    // The argument must point to an atomic flag that lives until stop() has returned; the tests
    // keep both on their stack.
    static_cast<std::atomic<bool>*>(user)->store(true);
    return 0;
}

std::uint32_t throwRuntimeError(void*)
{
    throw std::runtime_error("lost");
}

std::uint32_t throwInt(void*)
{
    // An int is not derived from std::exception, so only a catch-all handler can stop it.
    throw 42;
}

TEST(ThreadTest, PriorityLevelsSpreadOverThePolicyRange)
{
    struct Case
    {
        int level;
        int priority;
        int policy;
    };
    // Levels 0 to 6 are spread over the fake range of 15 to 47 and rounded down: level 3 gives 15
    // + 3 * 32 / 6 = 31, and level 4 gives 15 + 21 = 36. From level 4 on the policy is
    // round-robin; level 3 still uses the normal one.
    const Case cases[] = {
        {0, 15, SCHED_OTHER},
        {3, 31, SCHED_OTHER},
        {4, 36, SCHED_RR},
        {6, 47, SCHED_RR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        FakeThreadApi fake;
        DebugPrintCapture capture;
        std::atomic<bool> ran{false};
        Thread thread;
        thread.start(&setFlag, &ran, "playback", c.level);
        // Waits until the entry function has finished, so the flag read next is final.
        thread.stop();
        EXPECT_TRUE(ran.load());
        EXPECT_EQ(g_log.priority, c.priority);
        EXPECT_EQ(g_log.policy, c.policy);
        EXPECT_EQ(g_log.createInherit[0], PTHREAD_EXPLICIT_SCHED);
        EXPECT_TRUE(capture.getLines().empty());
    }
}

TEST(ThreadTest, PriorityFailuresStillStartTheThread)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets a row name the failure flag that it switches on in the log.
        bool SchedulingLog::*failure;
        const char* message;
        int inheritAtCreate;
    };
    // When the policy or the range can't be read, the inherit mode is never touched and stays at
    // -1. When setting the parameter fails, inherited scheduling is asked for before the create.
    // The thread runs in all three cases, with one printed line as the only sign.
    const Case cases[] = {
        {"policy", &SchedulingLog::failPolicy, "Unable to set thread priority: couldn't get policy\n", -1},
        {"range", &SchedulingLog::failRange, "Unable to set thread priority: couldn't get range\n", -1},
        {"param", &SchedulingLog::failParam, "Unable to set thread priority\n", PTHREAD_INHERIT_SCHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeThreadApi fake;
        g_log.*c.failure = true;
        DebugPrintCapture capture;
        std::atomic<bool> ran{false};
        Thread thread;
        thread.start(&setFlag, &ran, "Thread", 3);
        thread.stop();
        EXPECT_TRUE(ran.load());
        EXPECT_EQ(capture.getLines(), std::vector<std::string>{c.message});
        EXPECT_EQ(g_log.createInherit[0], c.inheritAtCreate);
    }
}

TEST(ThreadTest, RefusedPriorityIsRetriedWithInheritedScheduling)
{
    FakeThreadApi fake;
    // Only the explicit attempt is refused. The thread must then be created a second time with
    // inherited scheduling, and nothing is printed, since lacking the right to raise priority is
    // an ordinary condition.
    g_log.refuseExplicit = true;
    DebugPrintCapture capture;
    std::atomic<bool> ran{false};
    Thread thread;
    thread.start(&setFlag, &ran, "playback", 6);
    thread.stop();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(g_log.createCalls, 2);
    EXPECT_EQ(g_log.createInherit[0], PTHREAD_EXPLICIT_SCHED);
    EXPECT_EQ(g_log.createInherit[1], PTHREAD_INHERIT_SCHED);
    EXPECT_TRUE(capture.getLines().empty());
}

TEST(ThreadTest, RealThreadsRunAtEveryLevel)
{
    // Without the right to raise priorities the real-time levels fall back to
    // inherited scheduling; either way the entry function runs.
    for (int level : {0, 3, 4, 6}) {
        SCOPED_TRACE(level);
        DebugPrintCapture capture;
        std::atomic<bool> ran{false};
        Thread thread;
        thread.start(&setFlag, &ran, "playback", level);
        // The id stays available until stop() is called, even if the short entry function has
        // already returned.
        EXPECT_NE(thread.getId(), Thread::Id(0));
        thread.stop();
        EXPECT_TRUE(ran.load());
        EXPECT_FALSE(thread.isExecuting());
        EXPECT_EQ(thread.getId(), Thread::Id(0));
        EXPECT_TRUE(capture.getLines().empty());
    }
}

TEST(ThreadTest, FailedCreationLeavesAFinishedObject)
{
    FakeThreadApi fake;
    // Unlike EPERM, this error is not tied to scheduling, so there is one attempt and no retry.
    g_log.createError = EAGAIN;
    DebugPrintCapture capture;
    std::atomic<bool> ran{false};
    Thread thread;
    thread.start(&setFlag, &ran, "Thread", 3);
    // Marked as finished, so code that waits for the end of the thread does not wait for one that
    // never ran.
    EXPECT_FALSE(thread.isExecuting());
    EXPECT_EQ(thread.getId(), Thread::Id(0));
    thread.stop(); // returns at once
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(g_log.createCalls, 1);
    EXPECT_EQ(capture.getLines(),
              std::vector<std::string>{"Unable to create thread, error code " + std::to_string(EAGAIN) + "\n"});
}

TEST(ThreadTest, NeverStartedObject)
{
    Thread thread;
    // True before any start: the value means "not finished yet", not "running now". Use getId() to
    // learn whether a thread exists.
    EXPECT_TRUE(thread.isExecuting());
    EXPECT_EQ(thread.getId(), Thread::Id(0));
    thread.stop(); // returns at once
    EXPECT_EQ(thread.getId(), Thread::Id(0));
}

TEST(ThreadTest, UncaughtExceptionIsPrintedWithTheName)
{
    // One exception derives from std::exception and one does not. Both must be caught inside the
    // new thread, because an exception leaving a thread function would end the whole process.
    for (Thread::EntryFunction entry : {&throwRuntimeError, &throwInt}) {
        DebugPrintCapture capture;
        Thread thread;
        thread.start(entry, nullptr, "playback", 3);
        thread.stop();
        EXPECT_FALSE(thread.isExecuting());
        EXPECT_EQ(thread.getId(), Thread::Id(0));
        EXPECT_EQ(capture.getLines(),
                  std::vector<std::string>{"Thread playback exited due to uncaught exception\n"});
    }
}

TEST(ThreadTest, IdIsTheThreadsOwnId)
{
    // Carries the id that the thread sees for itself back to the test. The future may be fetched
    // after the value is set, since the result is held in shared state.
    std::promise<Thread::Id> seen;
    Thread thread;
    thread.start(
        [](void* user) -> std::uint32_t {
            static_cast<std::promise<Thread::Id>*>(user)->set_value(Thread::_idMe());
            return 0;
        },
        &seen, "Thread", 3);
    auto future = seen.get_future();
    // The time limit turns a thread that never reports into a failed check before get() could
    // block.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Thread::Id id = future.get();
    // Compared before stop(), which resets the stored id to 0.
    EXPECT_EQ(thread.getId(), id);
    EXPECT_FALSE(pthread_equal(id, Thread::_idMe()));
    thread.stop();
    EXPECT_EQ(thread.getId(), Thread::Id(0));
}

TEST(ThreadTest, SleepSplitsSecondsAndNanoseconds)
{
    FakeThreadApi fake;
    // 1500 ms must be split into 1 s and 500000000 ns, because nanosleep rejects a nanosecond part
    // of a full second or more.
    Thread::_sleepMe(1500);
    EXPECT_EQ(g_log.sleeps, 1);
    EXPECT_EQ(g_log.slept.tv_sec, 1);
    EXPECT_EQ(g_log.slept.tv_nsec, 500000000L);
    Thread::_relinquishMe();
    EXPECT_EQ(g_log.yields, 1);
}

// The slice the kernel keeps for the calling thread, in nanoseconds.
std::uint64_t requestedSlice()
{
    // Follows the kernel's sched_attr layout: 48 bytes, with the fields in this order and of these
    // widths. The size passed to the call tells the kernel how much it may fill in, so changing a
    // field would break the reading.
    struct
    {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attributes{};
    // Process id 0 means the calling thread. A failed call gives 0, which the test treats like a
    // kernel that keeps no slice.
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0)
        return 0;
    return attributes.runtime;
}

TEST(ThreadTest, TimeSliceIsAskedForTheCallingThreadAtItsPriority)
{
    // On a thread of its own: the test's thread keeps its scheduling.
    bool taken = false;
    std::uint64_t kept = 0;
    int niceBefore = 0, niceAfter = 0, policy = -1;
    std::thread([&] {
        // The nice value travels in the same kernel structure as the slice, so asking for a slice
        // could reset it by accident. It is read before and after to show that it is kept.
        niceBefore = getpriority(PRIO_PROCESS, 0);
        taken = Thread::_setTimeSliceMe(100);
        kept = requestedSlice();
        niceAfter = getpriority(PRIO_PROCESS, 0);
        policy = sched_getscheduler(0);
        Thread::_setTimeSliceMe(0);
    }).join();
    // The request is the kernel's to keep: a system that refuses it (a
    // sandbox's filter) or keeps no slice of the normal policy (kernels
    // before 6.12) runs the thread as before, which is all it promises.
    if (!taken || kept == 0)
        GTEST_SKIP() << "this system keeps no time slice for a thread of the normal policy";
    // The request was for 100 microseconds, and the kernel reports nanoseconds.
    EXPECT_EQ(kept, 100000u);
    EXPECT_EQ(niceAfter, niceBefore);
    EXPECT_EQ(policy, SCHED_OTHER);
}

TEST(ThreadTest, RealTimeIsAskedAtTheLowestFirstInFirstOutPriority)
{
    struct Case
    {
        int above;
        int priority;
    };
    // The fake range is 15 to 47.
    for (const Case c : {Case{0, 15}, Case{1, 16}, Case{100, 47}, Case{-3, 15}}) {
        FakeThreadApi fake;
        EXPECT_TRUE(Thread::_setRealTimeMe(c.above));
        // Threads it starts are not real-time.
        EXPECT_EQ(g_log.ownPolicy, SCHED_FIFO | SCHED_RESET_ON_FORK);
        EXPECT_EQ(g_log.ownPriority, c.priority) << c.above;
    }
    // A new guard clears the log, so the values checked next can't come from the loop above.
    FakeThreadApi fake;
    EXPECT_TRUE(Thread::_setNormalMe());
    EXPECT_EQ(g_log.ownPolicy, SCHED_OTHER);
    // Linux accepts only priority 0 with the normal policy; any other number would be refused.
    EXPECT_EQ(g_log.ownPriority, 0);
}

TEST(ThreadTest, ARefusedRealTimeRequestSaysSoQuietly)
{
    struct Case
    {
        bool failRange;
        int refusal;
    };
    // The two rows fail at different points. In the first the range is known and the request is
    // refused; in the second the request would succeed, so the false result has to come from the
    // unreadable range.
    for (const Case c : {Case{false, EPERM}, Case{true, 0}}) {
        FakeThreadApi fake;
        g_log.failRange = c.failRange;
        g_log.refuseOwn = c.refusal;
        DebugPrintCapture capture;
        EXPECT_FALSE(Thread::_setRealTimeMe()) << c.failRange << " " << c.refusal;
        EXPECT_TRUE(capture.getLines().empty());
    }
}

TEST(ThreadTest, TimerSlackIsSetForTheCallingThread)
{
    unsigned long slack = 0;
    bool set = false;
    // Timer slack belongs to a single thread, so the change is made and read back on a temporary
    // one and the test's own thread keeps its value. Both numbers are in nanoseconds.
    std::thread([&] {
        set = Thread::_setTimerSlackMe(1000);
        slack = static_cast<unsigned long>(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0));
    }).join();
    ASSERT_TRUE(set);
    EXPECT_EQ(slack, 1000u);
}

// Readings are seconds and microseconds. They are plain globals, so a test can move the clock
// between two calls.
Pellin::Os::ClockReading g_boot{12, 345678};
Pellin::Os::ClockReading g_wall{1700000000, 999999};
bool g_clockFails = false;

// The reading is filled in even when failure is reported. A result of 0 therefore proves that the
// return value was checked, not merely that the reading was empty.
const Pellin::Os::ClockApi g_fakeClock{
    [](Pellin::Os::ClockReading& reading) {
        reading = g_boot;
        return !g_clockFails;
    },
    [](Pellin::Os::ClockReading& reading) {
        reading = g_wall;
        return !g_clockFails;
    },
};

// Clears the failure flag but not the two readings, which keep whatever an earlier test left, so
// each test sets the ones it depends on.
class FakeClock
{
public:
    FakeClock()
    {
        g_clockFails = false;
        m_previous = Pellin::Os::setClockApi(&g_fakeClock);
    }
    ~FakeClock() { Pellin::Os::setClockApi(m_previous); }

private:
    const Pellin::Os::ClockApi* m_previous = nullptr;
};

double uptimeSeconds()
{
    std::ifstream in("/proc/uptime");
    // Remains -1 if the file can't be opened, and the test then stops at its check for a value of
    // at least 0.
    double seconds = -1;
    in >> seconds;
    return seconds;
}

TEST(TimeTest, ClocksFromTheirReadings)
{
    FakeClock fake;
    g_boot = {12, 345678};
    g_wall = {1700000000, 999999};
    // Fractions are cut, not rounded: 12 s and 345678 us give 12345 ms, and 999999 us of wall time
    // adds 999 ms, not a full second.
    EXPECT_EQ(Time::millisecsSinceBoot(), 12345u);
    EXPECT_EQ(Time::microsecsSinceBoot(), 12345678);
    EXPECT_EQ(Time::getTimeOfDay(), 1700000000999);

    // A failed clock gives 0 from all three functions, so a caller can't tell it from a genuine
    // zero.
    g_clockFails = true;
    EXPECT_EQ(Time::millisecsSinceBoot(), 0u);
    EXPECT_EQ(Time::microsecsSinceBoot(), 0);
    EXPECT_EQ(Time::getTimeOfDay(), 0);
}

TEST(TimeTest, SinceBootMatchesTheKernelsUptime)
{
    // The kernel's uptime is read before and after, and the values under test must fall between
    // the two, however long the calls take. The 20 ms margin covers the coarse steps of the file.
    const double before = uptimeSeconds();
    const std::uint64_t milliseconds = Time::millisecsSinceBoot();
    const std::int64_t microseconds = Time::microsecsSinceBoot();
    const double after = uptimeSeconds();
    ASSERT_GE(before, 0.0);
    // /proc/uptime has centisecond resolution.
    EXPECT_GE(double(milliseconds), before * 1000 - 20);
    EXPECT_LE(double(milliseconds), after * 1000 + 20);
    EXPECT_GE(double(microseconds), before * 1e6 - 20000);
    EXPECT_LE(double(microseconds), after * 1e6 + 20000);

    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    // The two wall clock readings are taken one after the other, hence the tolerance of a second.
    EXPECT_NEAR(double(Time::getTimeOfDay()), double(wall), 1000.0);
}

// Runs in the child process and gives its verdict as the exit code. The first call fixes the
// origin at 5000 s and returns 0; 250999 us later the answer is 250, cut down to whole
// milliseconds. _Exit leaves without running destructors or exit handlers.
[[noreturn]] void checkCurrentFromFirstCall()
{
    FakeClock fake;
    g_boot = {5000, 0};
    const std::uint64_t first = Time::getCurrent();
    g_boot = {5000, 250999};
    const std::uint64_t later = Time::getCurrent();
    std::_Exit(first == 0 && later == 250 ? 0 : 1);
}

TEST(TimeDeathTest, CurrentCountsFromItsFirstCall)
{
    // A fresh process, so that this is the first call of the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The origin is set once per process, so an earlier use of getCurrent() in this binary would
    // spoil the check. The chosen style starts the binary anew for the child.
    EXPECT_EXIT(checkCurrentFromFirstCall(), ::testing::ExitedWithCode(0), "");
}

} // namespace ThreadTestFile
