#pragma once

// A counted lock with hooks for the first lock and the last unlock. Used on the
// GUI thread only (for example to refuse a second project action while one runs).

class ScopeLockable
{
public:
    ScopeLockable() = default;
    ScopeLockable(const ScopeLockable&) = delete;
    ScopeLockable& operator=(const ScopeLockable&) = delete;
    virtual ~ScopeLockable() = default;

    // Callers that must not re-enter test isLocked() first and refuse.
    void lock();
    // Does nothing when not locked.
    void unlock();

    bool isLocked() const { return m_lockCount != 0; }
    int getLockCount() const { return m_lockCount; }

protected:
    // Called when the count goes from 0 to 1.
    virtual void lockBegin() {}
    // Called when the count goes from 1 to 0.
    virtual void lockEnd() {}

private:
    int m_lockCount = 0;
};

// Holds a ScopeLockable locked for the lifetime of the guard.
class ScopeLock
{
public:
    explicit ScopeLock(ScopeLockable& lockable) : m_lockable(lockable) { m_lockable.lock(); }
    ~ScopeLock() { m_lockable.unlock(); }
    ScopeLock(const ScopeLock&) = delete;
    ScopeLock& operator=(const ScopeLock&) = delete;

private:
    ScopeLockable& m_lockable;
};
