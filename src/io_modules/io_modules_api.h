#pragma once

// How the rest of the program reaches the IO-module runtime, which runs on a
// thread of its own. The runtime is started at project activation and
// stopped at deactivation; requests become events posted to it at high
// priority (delivered in posting order), and the waiting ones block the
// caller until the runtime has handled them, or until the request time limit
// has passed: a module that stalls the runtime never stalls the engine for
// long. A waiting request whose event was dropped (the runtime stopped)
// answers neutrally (false, empty).
//
// initialiseAll .. objectChanged need the runtime and end the program
// without one (the activation order guarantees it); the engine's refresh,
// the trigger manager's requests and the notifications are dropped without
// one; the early queries print a diagnostic and answer empty.

#include "io_modules/iom_configuration.h"
#include "io_modules/iom_engine_requests.h"
#include "io_modules/iom_object_address.h"
#include "io_modules/objects/iom_status_changed_event.h"

#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class IoMRuntimeContext;
class IoMRuntimeManager;

namespace Archive {
class ArrayChangeSignal;
}

namespace IoM {

// Starts the runtime thread, which loads the modules, then initialises them
// and tells them the network is up, before it handles any request. Returns
// at once. Not while a runtime exists; a runtime a shutdown left behind
// does not count: the new one gets a thread of its own.
void initialise(const Configuration& configuration);
// Stops the thread. A runtime that is idle, with no module or instance
// holding a cleanup handler still to run, is joined at once (for up to
// 250 ms, no event handled meanwhile). Otherwise, or when it has not ended
// by then, the shutdown waits, handling the caller's posted events (not user
// input) meanwhile, until the runtime is destroyed (its cleanup handlers
// run, each within the script handlers' time limit) or the shutdown limit
// (default 10 s) has passed, then as long again for the thread to end.
// Either end is logged ("The IO-module runtime stopped ...").
// Requests still queued are dropped (their waiters are released). A runtime
// still busy after that (a module stuck in a handler) is left behind: no
// longer the runtime, its instances' fires go nowhere, and it ends on its
// own thread whenever the handler returns. Nothing happens without a
// runtime.
void shutdown();
void setShutdownTimeLimit(std::chrono::milliseconds limit);
// Told (GUI thread) when the shutdown's wait for the runtime has begun
// handling events (only a wait for a cleanup does), with true, and when
// that wait is over, with false. The wait's limit starts once the observer
// has returned from true: a test may hold the wait there until the runtime
// is where it wants it. None by default; an empty function removes it.
void setShutdownWaitObserver(std::function<void(bool waiting)> observer);
// Waits up to the limit for the runtimes shutdowns left behind to end;
// true when none is left. GUI thread.
bool waitForRuntimesLeftBehind(std::chrono::milliseconds limit);

// The longest a waiting request blocks its caller (default 2 s).
void setRequestTimeLimit(std::chrono::milliseconds limit);

void initialiseAll();
void cleanupAll();
// Returns once everything posted before it has been handled.
void heartbeat();
void setModulesFolder(const QString& folder);
// A change set of modules (array 40) or instances (41); others are ignored.
void objectChanged(const Archive::ArrayChangeSignal& changes);

// Dropped without a runtime.
void networkUp(bool flag);
void networkDown(bool flag);
void setCloudConnected(bool connected);
// Posted only once the runtime has its context; the changes wait otherwise.
void applyObjectChanges();

// Print a diagnostic and answer empty without a runtime.
IoMStatusValues getStatusOfInstances();
void timeChanged();
QString getTriggerConditionActionDescription(const IoMObjectAddress& address);
// The same without the diagnostic: none when the runtime does not exist, is
// asked from its own thread, or does not answer within the time limit.
std::optional<QString> findTriggerConditionActionDescription(const IoMObjectAddress& address);
QList<QString> getTriggerConditionActionIssues(const IoMObjectAddress& address);

// A runtime exists and is Loaded, Initialising or Running.
bool isReady();
// The current runtime; null when none exists.
IoMRuntimeManager* getRuntimeManager();

// For code on the runtime thread while the runtime exists.
IoMRuntimeContext* services();
bool isCloudConnected();
std::int64_t engineTime();
QString certificatePath();
QString certificatePath2();

} // namespace IoM
