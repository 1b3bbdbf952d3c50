/*
 * Builds the shared and exclusive sides from one mutex, one condition variable and counts of
 * running walks and waiting edits. Shared consults a per-thread list to see whether it has to lock
 * at all; Exclusive always locks. The mutex is held just while the counts change, not for the
 * length of a walk or an edit.
 */
#include "io/trigger_tables_lock.h"

#include <algorithm>
#include <vector>

namespace {

// The locks whose shared side this thread holds (nested walks of several
// trigger managers are possible in tests).
thread_local std::vector<const TriggerTablesLock*> t_heldShared;

} // namespace

TriggerTablesLock::Shared::Shared(TriggerTablesLock& lock) : m_lock(lock)
{
    if (lock.isHeldShared())
        return;
    lock.lockShared();
    t_heldShared.push_back(&lock);
    m_took = true;
}

TriggerTablesLock::Shared::~Shared()
{
    if (!m_took)
        return;
    // The entry is there because m_took was set on this thread; a Shared must therefore end on the
    // thread that made it.
    t_heldShared.erase(std::find(t_heldShared.begin(), t_heldShared.end(), &m_lock));
    m_lock.unlockShared();
}

TriggerTablesLock::Exclusive::Exclusive(TriggerTablesLock& lock) : m_lock(lock)
{
    lock.lock();
}

TriggerTablesLock::Exclusive::~Exclusive()
{
    m_lock.unlock();
}

bool TriggerTablesLock::isHeldShared() const
{
    return std::find(t_heldShared.begin(), t_heldShared.end(), this) != t_heldShared.end();
}

void TriggerTablesLock::lockShared()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_editing && m_waitingEdits == 0; });
    ++m_walks;
}

void TriggerTablesLock::unlockShared()
{
    std::lock_guard lock(m_mutex);
    if (--m_walks == 0)
        m_changed.notify_all();
}

void TriggerTablesLock::lock()
{
    std::unique_lock lock(m_mutex);
    // Counted before anything waits: walks that start from here on wait.
    ++m_waitingEdits;
    if ((m_editing || m_walks > 0) && m_editWaits) {
        lock.unlock();
        m_editWaits();
        lock.lock();
    }
    m_changed.wait(lock, [this] { return !m_editing && m_walks == 0; });
    // Both change under one hold of the mutex, so no walk can start in between.
    --m_waitingEdits;
    m_editing = true;
}

void TriggerTablesLock::unlock()
{
    std::lock_guard lock(m_mutex);
    m_editing = false;
    m_changed.notify_all();
}
