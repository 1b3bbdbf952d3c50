/*
 * Counts the process's file calls while armed, makes a chosen one fail or kill the process, and
 * can hold the wall clock at one second. Each replaced file call asks meetsFault, which numbers
 * the call, lets noteForWatch look at it and then decides; without a fault the call goes on to the
 * C library. The state is shared by the whole process, so one fault is armed at a time. arm or
 * armCall starts a count from zero, and disarm ends it with the results still readable. The clock
 * is frozen apart from that, armed or not.
 */
#include "fault_injector.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

// The calls are taken over by defining them in the executable itself: the
// executable comes first in the dynamic linker's search, so Qt and libarchive
// (shared libraries) and the program's own code all reach these definitions,
// and each one forwards to the C library's through dlsym(RTLD_NEXT). A
// preloaded library would not do under the address sanitizer: its runtime is
// linked into the executable, and the executable's own definitions of write,
// pwrite and the clock would win over a preloaded library's. The sanitizer
// defines those few as weak symbols, so the definitions here replace them.
// The executable must export its symbols (ENABLE_EXPORTS) for the shared
// libraries to see them.

namespace {

std::atomic<bool> armed{false};
std::atomic<long> calls{0};
std::atomic<long> target{0};
// Null while the fault is chosen by number; otherwise the name of the call to hit, and target is
// not looked at.
std::atomic<const char*> targetCall{nullptr};
std::atomic<int> mode{0};
std::atomic<bool> hit{false};
std::atomic<const char*> hitName{""};
std::atomic<long> syncCalls{0};
// Call numbers start at 1, so 0 in this and the next one means it has not happened yet.
std::atomic<long> watchedNamed{0};
std::atomic<long> watchedFolderSynced{0};
// Plain buffers, read only while armed; watchFile has to fill them before arm lets calls from
// other threads look at them.
char watchedPath[4096] = {};
char watchedFolder[4096] = {};
std::atomic<int> watchKill{0};
std::atomic<bool> frozen{false};
std::atomic<std::time_t> frozenSeconds{0};

template <typename Function>
Function real(const char* name)
{
    // Looks behind the executable for the next definition of the name; calling the plain name
    // would come straight back into the replacement. The callers keep the result in a static, so
    // each looks it up once.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// What a call that names a file (`namedPath`) or syncs one (`syncedHandle`)
// means for the watched file.
void noteForWatch(long number, const char* namedPath, int syncedHandle)
{
    // Compares the text as given, so another spelling of the same file, such as a relative path,
    // is no match. A later naming overwrites the number: the last one counts.
    if (namedPath && watchedPath[0] != 0 && std::strcmp(namedPath, watchedPath) == 0) {
        // Killed before the call is forwarded, so the rename or link has not taken effect yet.
        if (FaultInjector::KillAt(watchKill.load()) == FaultInjector::KillAt::Naming)
            ::raise(SIGKILL);
        watchedNamed = number;
    }
    if (syncedHandle < 0)
        return;
    syncCalls.fetch_add(1);
    // Only a folder sync after the naming counts, and only the first: with the file named at call
    // 7 and the folder synced at 5, 9 and 12, 9 is kept.
    if (watchedNamed.load() == 0 || watchedFolderSynced.load() != 0)
        return;
    // Linux shows a descriptor's path as a link here. readlink is not one of the replaced calls,
    // so the lookup adds nothing to the count.
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", syncedHandle);
    char target[sizeof(watchedFolder)];
    const ssize_t length = ::readlink(link, target, sizeof(target) - 1);
    if (length <= 0)
        return;
    target[length] = 0;
    if (std::strcmp(target, watchedFolder) != 0)
        return;
    if (FaultInjector::KillAt(watchKill.load()) == FaultInjector::KillAt::FolderSync)
        ::raise(SIGKILL);
    watchedFolderSynced = number;
}

// True when this call must fail with `error` (errno is set); a kill does not
// return. A call that names or syncs a file gives it for the watch.
bool meetsFault(const char* name, int error, const char* namedPath = nullptr, int syncedHandle = -1)
{
    if (!armed.load(std::memory_order_relaxed))
        return false;
    // fetch_add returns the old value, so the first call after arm is number 1.
    const long number = calls.fetch_add(1) + 1;
    noteForWatch(number, namedPath, syncedHandle);
    const char* wanted = targetCall.load();
    // By name, the first call of that name is met and hit shuts out the later ones; by number,
    // only the one equal to target. With target 3, calls 1, 2, 4 and on go through.
    if (wanted ? hit.load() || std::strcmp(name, wanted) != 0 : number != target.load())
        return false;
    hitName = name;
    hit = true;
    if (FaultInjector::Mode(mode.load()) == FaultInjector::Mode::Kill)
        ::raise(SIGKILL);
    if (FaultInjector::Mode(mode.load()) != FaultInjector::Mode::Fail)
        return false;
    errno = error;
    return true;
}

mode_t modeArgument(int flags, va_list arguments)
{
    // Reading an argument the caller did not pass is undefined, and open takes permissions only
    // when it may create a file. O_TMPFILE contains the O_DIRECTORY bit, so it is compared whole:
    // a mere non-zero test would also match a plain folder open.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

namespace FaultInjector {

void arm(long at, Mode chosen)
{
    calls = 0;
    target = at;
    targetCall = nullptr;
    mode = int(chosen);
    hit = false;
    hitName = "";
    syncCalls = 0;
    watchedNamed = 0;
    watchedFolderSynced = 0;
    // Last, so no call is counted before the counters are back at zero. The watch is left alone,
    // so watchFile may come before arm.
    armed = true;
}

void armCall(const char* call, Mode chosen)
{
    // No call number equals 0, so nothing is hit until the name is stored. arm clears targetCall,
    // so the name must follow it.
    arm(0, chosen);
    targetCall = call;
}

long disarm()
{
    armed = false;
    // The counters and the hit stay as they are until the next arm, so watched and injectedCall
    // can be read afterwards.
    return calls.load();
}

void watchFile(const char* path, KillAt kill)
{
    watchKill = int(kill);
    std::snprintf(watchedPath, sizeof(watchedPath), "%s", path);
    std::snprintf(watchedFolder, sizeof(watchedFolder), "%s", path);
    // Cuts the file name off: /tmp/a/site.kvproj leaves /tmp/a, the form a descriptor's link is
    // compared with.
    if (char* slash = std::strrchr(watchedFolder, '/'))
        *slash = 0;
}

Watched watched()
{
    return {syncCalls.load(), watchedNamed.load(), watchedFolderSynced.load()};
}

bool injected()
{
    return hit.load();
}

const char* injectedCall()
{
    return hitName.load();
}

void freezeClock(std::time_t seconds)
{
    // The second is stored before the switch goes on, or a clock call in between could read 0.
    frozenSeconds = seconds;
    frozen = true;
}

} // namespace FaultInjector

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t permissions = modeArgument(flags, arguments);
    va_end(arguments);
    if (meetsFault("open", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*, int, ...)>("open");
    // permissions is 0 when the caller passed none; the C library ignores it without a creating
    // flag.
    return next(path, flags, permissions);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t permissions = modeArgument(flags, arguments);
    va_end(arguments);
    if (meetsFault("open64", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, permissions);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t permissions = modeArgument(flags, arguments);
    va_end(arguments);
    if (meetsFault("openat", EACCES))
        return -1;
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat");
    return next(folder, path, flags, permissions);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t permissions = modeArgument(flags, arguments);
    va_end(arguments);
    if (meetsFault("openat64", EACCES))
        return -1;
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat64");
    return next(folder, path, flags, permissions);
}

int creat(const char* path, mode_t permissions)
{
    if (meetsFault("creat", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*, mode_t)>("creat");
    return next(path, permissions);
}

int mkstemp(char* pattern)
{
    if (meetsFault("mkstemp", EACCES))
        return -1;
    static const auto next = real<int (*)(char*)>("mkstemp");
    return next(pattern);
}

int mkostemp(char* pattern, int flags)
{
    if (meetsFault("mkostemp", EACCES))
        return -1;
    static const auto next = real<int (*)(char*, int)>("mkostemp");
    return next(pattern, flags);
}

ssize_t write(int descriptor, const void* data, size_t length)
{
    // ENOSPC is what a full disk reports; no byte of this call is written.
    if (meetsFault("write", ENOSPC))
        return -1;
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return next(descriptor, data, length);
}

ssize_t pwrite(int descriptor, const void* data, size_t length, off_t offset)
{
    if (meetsFault("pwrite", ENOSPC))
        return -1;
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return next(descriptor, data, length, offset);
}

ssize_t pwrite64(int descriptor, const void* data, size_t length, off_t offset)
{
    if (meetsFault("pwrite64", ENOSPC))
        return -1;
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return next(descriptor, data, length, offset);
}

ssize_t writev(int descriptor, const struct iovec* parts, int count)
{
    if (meetsFault("writev", ENOSPC))
        return -1;
    static const auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return next(descriptor, parts, count);
}

int ftruncate(int descriptor, off_t length)
{
    if (meetsFault("ftruncate", ENOSPC))
        return -1;
    static const auto next = real<int (*)(int, off_t)>("ftruncate");
    return next(descriptor, length);
}

int ftruncate64(int descriptor, off_t length)
{
    if (meetsFault("ftruncate64", ENOSPC))
        return -1;
    static const auto next = real<int (*)(int, off_t)>("ftruncate64");
    return next(descriptor, length);
}

int fsync(int descriptor)
{
    // The descriptor goes along so that noteForWatch can tell whether it is the watched file's
    // folder.
    if (meetsFault("fsync", EIO, nullptr, descriptor))
        return -1;
    static const auto next = real<int (*)(int)>("fsync");
    return next(descriptor);
}

int fdatasync(int descriptor)
{
    if (meetsFault("fdatasync", EIO, nullptr, descriptor))
        return -1;
    static const auto next = real<int (*)(int)>("fdatasync");
    return next(descriptor);
}

int fchmod(int descriptor, mode_t permissions)
{
    if (meetsFault("fchmod", EACCES))
        return -1;
    static const auto next = real<int (*)(int, mode_t)>("fchmod");
    return next(descriptor, permissions);
}

int close(int descriptor)
{
    // A close that reports an error has let the descriptor go all the same.
    static const auto next = real<int (*)(int)>("close");
    if (meetsFault("close", EIO)) {
        // Really closed, or each injected failure would leak a descriptor. This close can change
        // errno, which is why it is set again.
        next(descriptor);
        errno = EIO;
        return -1;
    }
    return next(descriptor);
}

int rename(const char* from, const char* to)
{
    // The watch needs the target name, since that is where the file appears. The other rename and
    // link calls below hand over theirs the same way.
    if (meetsFault("rename", EACCES, to))
        return -1;
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (meetsFault("renameat", EACCES, to))
        return -1;
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    if (meetsFault("renameat2", EACCES, to))
        return -1;
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to)
{
    if (meetsFault("link", EACCES, to))
        return -1;
    static const auto next = real<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    // A file opened with O_TMPFILE gets its name through linkat, so this is a naming too.
    if (meetsFault("linkat", EACCES, to))
        return -1;
    static const auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path)
{
    if (meetsFault("unlink", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

int unlinkat(int folder, const char* path, int flags)
{
    if (meetsFault("unlinkat", EACCES))
        return -1;
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    return next(folder, path, flags);
}

int mkdir(const char* path, mode_t permissions)
{
    if (meetsFault("mkdir", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*, mode_t)>("mkdir");
    return next(path, permissions);
}

int rmdir(const char* path)
{
    if (meetsFault("rmdir", EACCES))
        return -1;
    static const auto next = real<int (*)(const char*)>("rmdir");
    return next(path);
}

time_t time(time_t* result)
{
    static const auto next = real<time_t (*)(time_t*)>("time");
    if (!frozen.load(std::memory_order_relaxed))
        return next(result);
    const time_t seconds = frozenSeconds.load();
    if (result)
        *result = seconds;
    return seconds;
}

int gettimeofday(struct timeval* now, void* zone)
{
    static const auto next = real<int (*)(struct timeval*, void*)>("gettimeofday");
    // Forwarded even when the clock is frozen, so a failure keeps the library's own result; only a
    // successful answer is overwritten.
    const int result = next(now, zone);
    if (result == 0 && frozen.load(std::memory_order_relaxed))
        *now = timeval{frozenSeconds.load(), 0};
    return result;
}

int clock_gettime(clockid_t clock, struct timespec* now)
{
    static const auto next = real<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    const int result = next(clock, now);
    // Only the wall clock: the monotonic clock keeps running, so that waits
    // measured with it still end.
    const bool wall = clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
    if (result == 0 && wall && frozen.load(std::memory_order_relaxed))
        *now = timespec{frozenSeconds.load(), 0};
    return result;
}

} // extern "C"
