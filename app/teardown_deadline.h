#pragma once

// The time the end of the program gives Qt's own teardown once the program's
// state is on disk (project closed, settings written). Destroying the
// application object joins Qt's thread pools, among them the one that runs
// host-name lookups: a lookup a silent name server never answers would hold
// the end for as long as the resolver tries. Past the deadline the process
// ends at once with the program's result; nothing of the user's is left to
// write by then, only memory to free.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TeardownDeadline
{
public:
    TeardownDeadline(std::chrono::milliseconds budget, int result);
    // The teardown ended in time: the watch stops and the process ends the
    // ordinary way.
    ~TeardownDeadline();

    TeardownDeadline(const TeardownDeadline&) = delete;
    TeardownDeadline& operator=(const TeardownDeadline&) = delete;

private:
    void watch(std::chrono::milliseconds budget, int result);

    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};
