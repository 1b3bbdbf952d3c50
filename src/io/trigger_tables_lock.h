#pragma once

// The lock on the trigger manager's lists: shared by the walks that match an
// event against the lists and run the matched triggers' conditions and
// actions (scripts among them), exclusive for the edits that follow the
// project. Two rules keep a walk and an edit that waits for it apart:
// - A waiting edit holds back the walks that start after it, so a stream of
//   events never starves an edit. The standard shared mutex leaves that order
//   to the system (readers first on Linux, the writer first elsewhere); this
//   one behaves the same everywhere, and the tests see what users see.
// - A thread that holds the shared side already takes it again without
//   waiting (an action ends a timeline, whose end is handled at once): it
//   would otherwise wait behind the edit, which waits for this very thread.
// Code that another thread runs for a walk (an IO module answering a
// condition) must not take the shared side at all; the trigger manager's
// index lookups therefore take a lock of their own.

#include <condition_variable>
#include <functional>
#include <mutex>

class TriggerTablesLock
{
public:
    // Holds the shared side for its scope; takes nothing when this thread
    // holds it already.
    class Shared
    {
    public:
        explicit Shared(TriggerTablesLock& lock);
        ~Shared();
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

    private:
        TriggerTablesLock& m_lock;
        bool m_took = false;
    };

    // Holds the exclusive side for its scope. Not from a thread that holds
    // the shared side: the edit would wait for itself.
    class Exclusive
    {
    public:
        explicit Exclusive(TriggerTablesLock& lock);
        ~Exclusive();
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;

    private:
        TriggerTablesLock& m_lock;
    };

    TriggerTablesLock() = default;
    TriggerTablesLock(const TriggerTablesLock&) = delete;
    TriggerTablesLock& operator=(const TriggerTablesLock&) = delete;

    // Called on the editing thread, without the lock's own mutex, each time
    // an edit has to wait for walks to end; from then on new walks wait for
    // the edit. Set before other threads use the lock.
    void setEditWaitsObserver(std::function<void()> observer) { m_editWaits = std::move(observer); }

    // Whether the calling thread holds the shared side.
    bool isHeldShared() const;

private:
    void lockShared();
    void unlockShared();
    void lock();
    void unlock();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_walks = 0;
    int m_waitingEdits = 0;
    bool m_editing = false;
    std::function<void()> m_editWaits;
};
