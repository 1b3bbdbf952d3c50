/*
 * Starts a second thread that waits for the destructor's signal and, if the budget runs out first,
 * ends the process with the given result.
 */
#include "teardown_deadline.h"

#include <cstdio>
#include <cstdlib>

// The thread may run at once: m_watch is declared last, so the mutex, condition and flag already
// exist.
TeardownDeadline::TeardownDeadline(std::chrono::milliseconds budget, int result)
    : m_watch([this, budget, result] { watch(budget, result); })
{
}

TeardownDeadline::~TeardownDeadline()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_ended.notify_one();
    m_watch.join();
}

void TeardownDeadline::watch(std::chrono::milliseconds budget, int result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_ended.wait_for(lock, budget, [this] { return m_done; }))
        return;
    // Qt's message handler may already be gone: the line goes straight out.
    std::fputs("The program ended without waiting for Qt's threads (a name lookup still in flight).\n", stderr);
    // _Exit flushes no stdio buffers, so they are written out here.
    std::fflush(nullptr);
    std::_Exit(result);
}
