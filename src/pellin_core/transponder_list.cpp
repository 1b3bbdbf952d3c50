/*
 * Keeps a set of transponders and passes signals to them under the list's mutex. The link runs
 * both ways: the set holds the transponder, and its m_list names the list that detach, also called
 * by the transponder's destructor, must remove it from. Because deliver holds the lock throughout,
 * a removal from another thread waits until the delivery ends, and a test must not call back into
 * the same list.
 */
#include "pellin_core/transponder_list.h"

#include "pellin_core/diagnostics.h"

Transponder::~Transponder()
{
    TransponderList::detach(this);
}

void Transponder::test(const Signal&) {}

TransponderList::TransponderList(const TransponderList& other)
{
    other.lock();
    m_transponders = other.m_transponders;
    other.unlock();
}

TransponderList& TransponderList::operator=(const TransponderList& other)
{
    if (this == &other)
        return *this;
    lockPair(other);
    m_transponders = other.m_transponders;
    other.unlock();
    unlock();
    return *this;
}

TransponderList::~TransponderList()
{
    lock();
    for (Transponder* transponder : m_transponders) {
        TransponderList* expected = this;
        // A transponder can be in this set through a copy while its m_list names another list; the
        // exchange clears only links that still point here.
        transponder->m_list.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }
    m_transponders.clear();
    unlock();
}

void TransponderList::attach(Transponder* transponder)
{
    transponder->m_list.store(this, std::memory_order_release);
    insert(transponder);
}

void TransponderList::insert(Transponder* transponder)
{
    lock();
    m_transponders.insert(transponder);
    unlock();
}

void TransponderList::remove(Transponder* transponder)
{
    lock();
    m_transponders.erase(transponder);
    unlock();
}

void TransponderList::detach(Transponder* transponder)
{
    // The exchange hands the list pointer to one caller only; a second detach gets null and does
    // nothing.
    TransponderList* list = transponder->m_list.exchange(nullptr, std::memory_order_acq_rel);
    if (list)
        list->remove(transponder);
}

void TransponderList::deliver(const Transponder::Signal& signal)
{
    lock();
    try {
        for (auto it = m_transponders.begin(); it != m_transponders.end();) {
            Transponder* transponder = *it;
            ++it;
            transponder->test(signal);
        }
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
}

std::size_t TransponderList::size() const
{
    lock();
    const std::size_t result = m_transponders.size();
    unlock();
    return result;
}

bool TransponderList::contains(const Transponder* transponder) const
{
    lock();
    const bool result = m_transponders.count(const_cast<Transponder*>(transponder)) != 0;
    unlock();
    return result;
}

void TransponderList::lock() const
{
    // Re-entering from a delivery would hang on the plain mutex: say so instead.
    PELLIN_ASSERT(m_holder.load(std::memory_order_relaxed) != std::this_thread::get_id());
    m_mutex.lock();
    m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool TransponderList::tryLock() const
{
    if (!m_mutex.try_lock())
        return false;
    m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

void TransponderList::unlock() const
{
    // The holder is cleared while the mutex is still held; afterwards it could overwrite the next
    // owner's id.
    m_holder.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

void TransponderList::lockPair(const TransponderList& other) const
{
    // Never waits for one mutex while holding the other, so a = b and b = a on two threads cannot
    // deadlock. After a failed try it releases its lock and starts with the other list. Both are
    // held on return.
    for (;;) {
        lock();
        if (other.tryLock())
            return;
        unlock();
        std::this_thread::yield();
        other.lock();
        if (tryLock())
            return;
        other.unlock();
        std::this_thread::yield();
    }
}
