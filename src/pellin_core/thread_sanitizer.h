#pragma once

// Hand-overs the thread sanitizer cannot see. An object handed to another
// thread through Qt's event queue is synchronised by Qt's own locks, which
// are not built for the sanitizer: the poster marks the release and the
// receiver the acquire, so the receiver's reads of the object are ordered
// after the poster's writes. Without the sanitizer both are nothing.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace Pellin {

inline void threadSanitizerRelease([[maybe_unused]] void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(address);
#endif
}

inline void threadSanitizerAcquire([[maybe_unused]] void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(address);
#endif
}

} // namespace Pellin
