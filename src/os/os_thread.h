#pragma once

// The POSIX thread and scheduling calls the native threads make, behind a seam
// so tests can see the scheduling a start asks for and play failures.

#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace Pellin::Os {

struct ThreadApi
{
    int (*getSchedPolicy)(const pthread_attr_t* attr, int* policy);
    int (*getPriorityMin)(int policy); // -1 on failure
    int (*getPriorityMax)(int policy); // -1 on failure
    int (*setInheritSched)(pthread_attr_t* attr, int inherit);
    int (*setSchedPolicy)(pthread_attr_t* attr, int policy);
    int (*setSchedParam)(pthread_attr_t* attr, const sched_param* param);
    int (*create)(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg);
    int (*sleep)(const timespec* duration); // one sleep, not resumed when interrupted
    int (*yield)();
    // The calling thread's own policy and priority (pthread_setschedparam
    // on pthread_self); an error number on failure.
    int (*setOwnSchedParam)(int policy, const sched_param* param);
};

// The calls in use. setThreadApi installs `api` (which must outlive its use)
// and returns the previous one; null restores the system calls.
const ThreadApi& threadApi();
const ThreadApi* setThreadApi(const ThreadApi* api);
const ThreadApi& systemThreadApi();

} // namespace Pellin::Os
