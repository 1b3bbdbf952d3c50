#pragma once

// Makes the file calls of this process fail or end it at a chosen call. The
// executable that links fault_injector.cpp takes over the C library's file
// calls (open, write, sync, rename, unlink, close and their relatives) and
// counts those made while it is armed; the call with the armed number either
// fails with an error number suited to it or kills the process at once, as a
// crash or a power cut would, before the call does anything.
//
// The wall clock can be frozen too, so that two saves of the same project
// made in two processes write the same bytes.

#include <ctime>

namespace FaultInjector {

enum class Mode : int {
    Count = 0, // only count the calls
    Fail = 1, // the armed call fails: ENOSPC for writes, EIO for syncs and closes, EACCES for the rest
    Kill = 2, // the process is killed (SIGKILL) at the armed call
};

// Starts counting at zero; call number `at` (from 1) meets the mode. An `at`
// of 0 never meets it.
void arm(long at, Mode mode);
// Starts counting at zero; the first call named `call` ("fdatasync",
// "write"...) meets the mode, whatever its number.
void armCall(const char* call, Mode mode);
// Stops counting; the number of calls counted since arm.
long disarm();
// Whether the armed call was met (and failed).
bool injected();
// The name of the call the fault met ("" when none), for the test's output.
const char* injectedCall();

// One file followed through the calls counted since arm: the number of the
// call that gave it its name (a rename or link onto its path) and of the
// first sync of its folder after that (0 for none), with the count of every
// sync (fsync, fdatasync) made. The path as the program names it; kept until
// the next watchFile. While armed, the process can be killed (SIGKILL) at the
// call that would name the file or at that first sync of its folder, before
// the call does anything, whatever its number.
struct Watched
{
    long syncs = 0;
    long named = 0;
    long folderSynced = 0;
};
enum class KillAt : int { Never = 0, Naming = 1, FolderSync = 2 };
void watchFile(const char* path, KillAt kill = KillAt::Never);
Watched watched();

// time(), gettimeofday() and the real-time clock answer `seconds` from now on.
void freezeClock(std::time_t seconds);

} // namespace FaultInjector
