#pragma once

// The recursive lock a database takes for each of its four kinds of work
// (see database.h for their order), apart from the database so that the
// arrays' readers can take their database's locks through the arrays' owner.

#include <atomic>
#include <mutex>
#include <thread>

namespace Archive {

// A recursive mutex that knows which thread holds it.
class DatabaseLock
{
public:
    void lock();
    void unlock();
    bool isHeldByCurrentThread() const { return m_owner.load(std::memory_order_acquire) == std::this_thread::get_id(); }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

} // namespace Archive
