#pragma once

// Hand-overs the thread sanitizer cannot see. An object handed to another
// thread through Qt's event queue is synchronised by Qt's own locks, which
// are not built for the sanitizer: the poster marks the release and the
// receiver the acquire, so the receiver's reads of the object are ordered
// after the poster's writes. Without the sanitizer both are nothing.

// GCC names the sanitized build by a macro, clang by a feature test.
#if defined(__SANITIZE_THREAD__)
#define PELLIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELLIN_THREAD_SANITIZER 1
#endif
#endif

#if defined(PELLIN_THREAD_SANITIZER)
#include <mutex>

extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace Pellin {

inline void threadSanitizerRelease([[maybe_unused]] void* address)
{
#if defined(PELLIN_THREAD_SANITIZER)
    __tsan_release(address);
#endif
}

inline void threadSanitizerAcquire([[maybe_unused]] void* address)
{
#if defined(PELLIN_THREAD_SANITIZER)
    __tsan_acquire(address);
#endif
}

// A queued call made on one thread and run on another: its captures are
// written and read on either side of Qt's queue. The maker holds the lock
// while it makes the call, and the call takes it before it reads; in the
// sanitized build a real lock, otherwise nothing, so the hand-over costs the
// program no wait.
class ThreadSanitizerHandOver
{
public:
    void lock()
    {
#if defined(PELLIN_THREAD_SANITIZER)
        m_mutex.lock();
#endif
    }
    void unlock()
    {
#if defined(PELLIN_THREAD_SANITIZER)
        m_mutex.unlock();
#endif
    }

private:
#if defined(PELLIN_THREAD_SANITIZER)
    std::mutex m_mutex;
#endif
};

} // namespace Pellin
