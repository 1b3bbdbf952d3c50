/*
 * Passes thread and scheduling calls through a table of function pointers that can be swapped
 * while the program runs. threadApi returns the table in use from an atomic pointer that is never
 * null.
 */
#include "os/os_thread.h"

#include <atomic>

namespace Pellin::Os {

namespace {

int sleepOnce(const timespec* duration)
{
    return nanosleep(duration, nullptr);
}

int setOwnSchedParam(int policy, const sched_param* param)
{
    return pthread_setschedparam(pthread_self(), policy, param);
}

// Filled by position: the order must match the fields of ThreadApi.
const ThreadApi g_system{
    &pthread_attr_getschedpolicy,
    &sched_get_priority_min,
    &sched_get_priority_max,
    &pthread_attr_setinheritsched,
    &pthread_attr_setschedpolicy,
    &pthread_attr_setschedparam,
    &pthread_create,
    &sleepOnce,
    &sched_yield,
    &setOwnSchedParam,
};

std::atomic<const ThreadApi*> g_current{&g_system};

} // namespace

const ThreadApi& systemThreadApi()
{
    return g_system;
}

const ThreadApi& threadApi()
{
    return *g_current.load(std::memory_order_acquire);
}

const ThreadApi* setThreadApi(const ThreadApi* api)
{
    return g_current.exchange(api ? api : &g_system, std::memory_order_acq_rel);
}

} // namespace Pellin::Os
