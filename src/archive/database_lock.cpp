#include "archive/database_lock.h"

namespace Archive {

void DatabaseLock::lock()
{
    m_mutex.lock();
    if (m_depth++ == 0)
        m_owner.store(std::this_thread::get_id(), std::memory_order_release);
}

void DatabaseLock::unlock()
{
    if (--m_depth == 0)
        m_owner.store(std::thread::id(), std::memory_order_release);
    m_mutex.unlock();
}

} // namespace Archive
