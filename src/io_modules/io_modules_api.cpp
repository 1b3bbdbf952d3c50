#include "io_modules/io_modules_api.h"

#include "io_modules/iom_action_event.h"
#include "io_modules/iom_broadcast_event.h"
#include "io_modules/iom_clear_match_data_event.h"
#include "io_modules/iom_description_event.h"
#include "io_modules/iom_event.h"
#include "io_modules/iom_heartbeat_event.h"
#include "io_modules/iom_issue_tracker_event.h"
#include "io_modules/iom_match_event.h"
#include "io_modules/iom_refresh_event.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_test_condition_event.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "text_utils/description_helpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The runtime thread: one for the life of the process, started at each
// initialise and stopped at each shutdown. A shutdown that gives up on a
// runtime stuck in a handler leaves the runtime its thread, which ends
// whenever the handler returns, and the next initialise starts a fresh
// one: a thread still running cannot be started again, and its end must
// not take the next runtime's connections or entry with it. GUI thread
// only; never destroyed, so a thread still stuck at exit is left running.
struct RuntimeThreads
{
    QThread* current = nullptr;
    // Set for the current runtime when a shutdown gives up on it.
    std::shared_ptr<std::atomic<bool>> currentLeftBehind;
    // The threads of the runtimes shutdowns gave up on, until they end.
    std::vector<QThread*> leftBehind;
};

RuntimeThreads& threads()
{
    static auto* instance = new RuntimeThreads;
    return *instance;
}

QThread& runtimeThread()
{
    RuntimeThreads& all = threads();
    if (!all.current)
        all.current = new QThread;
    return *all.current;
}

// Set and cleared by the activation and deactivation steps and the runtime
// thread; read by the engine thread.
std::atomic<IoMRuntimeManager*> _pRuntimeManager{nullptr};

// The longest the shutdown waits for the runtime to end, twice over.
std::atomic<int> shutdownLimitMs{10000};

// The longest the shutdown joins an idle runtime without a pending cleanup
// before it waits as for a cleanup: its end takes a few milliseconds.
constexpr int IdleJoinLimitMs = 250;

// GUI thread only, as the shutdown itself.
std::function<void(bool)>& shutdownWaitObserver()
{
    static auto* observer = new std::function<void(bool)>;
    return *observer;
}

// Posted at high priority: every request is delivered in posting order.
constexpr int RequestPriority = 1;

std::atomic<long long> requestLimitMs{2000};

IoMRuntimeManager* requireManager()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    PELLIN_ASSERT(manager);
    return manager;
}

void post(IoMRuntimeManager* manager, QEvent* event)
{
    Pellin::threadSanitizerRelease(event);
    // An event still queued when the runtime ends is deleted with it, after
    // the runtime thread's acquire on the manager.
    Pellin::threadSanitizerRelease(manager);
    QCoreApplication::postEvent(manager, event, RequestPriority);
}

bool waitReady(std::future<void>& future)
{
    return future.wait_for(std::chrono::milliseconds(requestLimitMs.load())) == std::future_status::ready;
}

// The answer, or none when the request was dropped or not answered in time.
template <class T>
std::optional<T> answer(std::future<T>& future, const char* request)
{
    if (future.wait_for(std::chrono::milliseconds(requestLimitMs.load())) != std::future_status::ready) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "The IO-module runtime did not answer the %s request within %lld ms.",
                   request, requestLimitMs.load());
        return std::nullopt;
    }
    try {
        return future.get();
    } catch (const std::future_error&) {
        return std::nullopt; // the runtime stopped with the request queued
    }
}

// The instances' fires and broadcasts go nowhere once the flag is set: a
// runtime left behind by a shutdown may still run handlers while the next
// project's runtime feeds the same trigger manager.
std::shared_ptr<std::atomic<bool>> silenceWhenLeftBehind(IoMRuntimeManager& manager)
{
    auto leftBehind = std::make_shared<std::atomic<bool>>(false);
    IoMTriggerSink& sink = manager.triggerSink();
    sink.isReady = [ready = sink.isReady, leftBehind] { return !leftBehind->load() && ready(); };
    sink.enqueue = [enqueue = sink.enqueue, leftBehind](std::unique_ptr<TriggerEvent> event) {
        return !leftBehind->load() && enqueue(std::move(event));
    };
    return leftBehind;
}

// Deletes the threads of the runtimes left behind that have ended by the
// deadline; true when none is left.
bool reapLeftBehind(QDeadlineTimer deadline)
{
    std::vector<QThread*>& list = threads().leftBehind;
    for (auto it = list.begin(); it != list.end();) {
        // True only once the thread has left its finished handler too.
        if (!(*it)->wait(deadline)) {
            ++it;
            continue;
        }
        Pellin::threadSanitizerAcquire(*it);
        delete *it;
        it = list.erase(it);
    }
    return list.empty();
}

// The shutdown gave up on the runtime: its entry goes now (its thread's
// end clears it only while it still names that runtime), and the next
// initialise starts a thread of its own.
void leaveBehind(IoMRuntimeManager* manager)
{
    RuntimeThreads& all = threads();
    all.currentLeftBehind->store(true);
    _pRuntimeManager.compare_exchange_strong(manager, nullptr);
    all.leftBehind.push_back(std::exchange(all.current, nullptr));
    logMessage(LogCategory::Trigger, LogLevel::Terse,
               "The IO-module runtime did not stop within %d ms: it is left to end on its own.",
               shutdownLimitMs.load());
}

// An idle runtime without a cleanup handler to run ends as soon as its
// thread's loop has quit: joined at once, with no event handled meanwhile.
// True when it ended within the bound.
bool joinIdle(IoMRuntimeManager& manager, QThread& thread)
{
    if (manager.isBusy() || manager.hasCleanupPending())
        return false;
    // The runtime thread destroys the manager, and ends, on its own.
    Pellin::threadSanitizerRelease(&manager);
    thread.quit();
    if (!thread.wait(QDeadlineTimer(std::min(IdleJoinLimitMs, shutdownLimitMs.load()))))
        return false;
    Pellin::threadSanitizerAcquire(&thread);
    logMessage(LogCategory::Trigger, LogLevel::Normal, "The IO-module runtime stopped with no cleanup to wait for.");
    return true;
}

// Waits for the runtime's end while its modules' cleanup handlers run,
// handling posted events meanwhile (the user's input waits), each wait
// bounded by the shutdown limit.
void waitForCleanup(IoMRuntimeManager* manager, QThread& thread, QEventLoop& loop)
{
    // A module that never returns must not hang the program that closes
    // its project: every wait here has a limit.
    auto startLimit = [&loop] { QTimer::singleShot(shutdownLimitMs.load(), &loop, &QEventLoop::quit); };
    const std::function<void(bool)> observer = shutdownWaitObserver();
    if (observer)
        QTimer::singleShot(0, &loop, [&observer, startLimit] {
            observer(true);
            startLimit();
        });
    else
        startLimit();
    // The runtime thread destroys the manager with the connection made here.
    Pellin::threadSanitizerRelease(manager);
    thread.quit();
    // Posted events go on; the user's input waits until the teardown is over.
    // The loop runs whatever the thread reports: once its event loop has
    // quit, Qt counts it as no longer running while it still destroys the
    // manager in its finished handler, and that is where the modules'
    // cleanup runs. Only the manager's end (or the limit) ends the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (observer)
        observer(false);
    // The loop returns once the runtime is gone; the thread has ended.
    if (thread.wait(QDeadlineTimer(shutdownLimitMs.load()))) {
        Pellin::threadSanitizerAcquire(&thread);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "The IO-module runtime stopped after its cleanup.");
    } else {
        leaveBehind(manager);
    }
}

} // namespace

namespace IoM {

void initialise(const Configuration& configuration)
{
    PELLIN_ASSERT(_pRuntimeManager.load() == nullptr);
    // The description texts of IO-module triggers, conditions and actions
    // come from the runtime, each request bounded by the time limit.
    TextUtils::setIoModuleDescriptionSource([](std::uint32_t arrayId, std::uint32_t objectId) {
        return findTriggerConditionActionDescription({0, arrayId, objectId});
    });
    reapLeftBehind(QDeadlineTimer(0));
    QThread& thread = runtimeThread();
    auto* manager = new IoMRuntimeManager;
    threads().currentLeftBehind = silenceWhenLeftBehind(*manager);
    _pRuntimeManager = manager;
    manager->moveToThread(&thread);
    // Both run on the runtime thread itself: the modules are loaded and
    // started before the first posted event, and the runtime is destroyed
    // where it lived.
    QObject::connect(
        &thread, &QThread::started, manager,
        [manager, configuration] {
            manager->loadAll(configuration);
            // On the desktop the network is up from the start.
            manager->initialiseAll();
            manager->networkUp(true);
            manager->settle();
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &QThread::finished, manager,
        [manager, &thread] {
            QObject::disconnect(&thread, nullptr, nullptr, nullptr);
            Pellin::threadSanitizerAcquire(manager);
            IoMRuntimeManager* entry = manager;
            _pRuntimeManager.compare_exchange_strong(entry, nullptr);
            delete manager;
            // Everything the runtime thread did is ordered before what
            // follows the join in `shutdown`.
            Pellin::threadSanitizerRelease(&thread);
        },
        Qt::DirectConnection);
    thread.start(QThread::InheritPriority);
}

void shutdown()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager)
        return;
    QThread& thread = runtimeThread();
    // Made before the thread may end, which destroys the manager: the wait
    // for a cleanup ends with it, also when the idle join gave up just
    // before the end.
    QEventLoop loop;
    QObject::connect(manager, &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!joinIdle(*manager, thread))
        waitForCleanup(manager, thread, loop);
}

void setShutdownTimeLimit(std::chrono::milliseconds limit)
{
    shutdownLimitMs = static_cast<int>(limit.count());
}

void setShutdownWaitObserver(std::function<void(bool waiting)> observer)
{
    shutdownWaitObserver() = std::move(observer);
}

bool waitForRuntimesLeftBehind(std::chrono::milliseconds limit)
{
    return reapLeftBehind(QDeadlineTimer(limit.count()));
}

void refresh(std::int64_t engineTime)
{
    // The engine thread may tick before the activation has started the
    // runtime, or after the deactivation stopped it: no IO step then.
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager)
        return;
    if (manager->pendingRefreshes().load() > 0) {
        if (!manager->refreshStalled().exchange(true))
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "The IO-module runtime is busy: its refresh is skipped until it answers.");
        return;
    }
    manager->refreshStalled() = false;
    auto* event = new IoMRefreshEvent(engineTime, &manager->pendingRefreshes());
    std::future<void> done = event->getPromise().get_future();
    post(manager, event);
    // A request discarded at shutdown breaks the promise: the wait ends too.
    waitReady(done);
}

void setRequestTimeLimit(std::chrono::milliseconds limit)
{
    requestLimitMs = limit.count();
}

void initialiseAll()
{
    post(requireManager(), new IoMEvent(InitialiseAll));
}

void cleanupAll()
{
    post(requireManager(), new IoMEvent(CleanupAll));
}

void heartbeat()
{
    auto* event = new IoMHeartbeatEvent;
    std::future<void> done = event->getPromise().get_future();
    post(requireManager(), event);
    waitReady(done);
}

void setModulesFolder(const QString& folder)
{
    requireManager()->setModulesFolder(folder);
}

void objectChanged(const Archive::ArrayChangeSignal& changes)
{
    requireManager()->queueObjectChange(changes);
}

void networkUp(bool flag)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        post(manager, new IoMEvent(NetworkUp, flag));
}

void networkDown(bool flag)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        post(manager, new IoMEvent(NetworkDown, flag));
}

void setCloudConnected(bool connected)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        manager->setCloudConnected(connected);
}

void applyObjectChanges()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (manager && manager->hasContext())
        post(manager, new IoMEvent(ApplyObjectChanges));
}

bool match(std::int32_t instanceId, std::int32_t matchKey, const IoMTriggerData& trigger,
           std::vector<ScriptApi::Variant>& variables)
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager)
        return false;
    auto* event = new IoMMatchEvent(static_cast<std::uint32_t>(instanceId), matchKey, trigger, variables);
    std::future<IoMMatchEvent::Result> future = event->getPromise().get_future();
    post(manager, event);
    std::optional<IoMMatchEvent::Result> result = answer(future, "match");
    if (!result)
        return false;
    variables = std::move(result->variables);
    return result->matched;
}

void clearMatchData(std::int32_t instanceId, std::int32_t matchKey, std::uint16_t triggerKey)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        post(manager, new IoMClearMatchDataEvent(static_cast<std::uint32_t>(instanceId), triggerKey, matchKey));
}

bool testCondition(const IoMTriggerData& condition, const TriggerEvent& event, bool negate)
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager)
        return false;
    auto* request = new IoMTestConditionEvent(condition, event, negate);
    std::future<bool> future = request->getPromise().get_future();
    post(manager, request);
    return answer(future, "condition").value_or(false);
}

void runAction(const IoMTriggerData& action, const TriggerEvent& event)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        post(manager, new IoMActionEvent(std::make_shared<const IoMTriggerData>(action), event));
}

void broadcast(const std::vector<ScriptApi::Variant>& variables)
{
    if (IoMRuntimeManager* manager = _pRuntimeManager.load())
        post(manager, new IoMBroadcastEvent(variables));
}

IoMStatusValues getStatusOfInstances()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager) {
        _gDebugPrint("IoM::getStatusOfInstances() called before IoM intialised\n");
        return {};
    }
    return manager->statusOfInstances();
}

void timeChanged()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager) {
        _gDebugPrint("IoM::timeChanged() called before IoM intialised\n");
        return;
    }
    post(manager, new IoMEvent(TimeChanged));
}

QString getTriggerConditionActionDescription(const IoMObjectAddress& address)
{
    if (!_pRuntimeManager.load()) {
        _gDebugPrint("IoM::getTriggerConditionActionDescription() called before IoM intialised\n");
        return {};
    }
    return findTriggerConditionActionDescription(address).value_or(QString());
}

std::optional<QString> findTriggerConditionActionDescription(const IoMObjectAddress& address)
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    // From the runtime's own thread the request could only be answered after
    // the caller returned: waiting for it would hold the runtime for the
    // whole time limit.
    if (!manager || manager->thread() == QThread::currentThread())
        return std::nullopt;
    auto* event = new IoMDescriptionEvent(address);
    std::future<QString> future = event->getPromise().get_future();
    post(manager, event);
    return answer(future, "description");
}

QList<QString> getTriggerConditionActionIssues(const IoMObjectAddress& address)
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager) {
        _gDebugPrint("IoM::getTriggerConditionActionIssues() called before IoM intialised\n");
        return {};
    }
    auto* event = new IoMIssueTrackerEvent(address);
    std::future<QList<QString>> future = event->getPromise().get_future();
    post(manager, event);
    return answer(future, "issues").value_or(QList<QString>());
}

bool isReady()
{
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    return manager && manager->isReady();
}

IoMRuntimeManager* getRuntimeManager()
{
    return _pRuntimeManager.load();
}

IoMRuntimeContext* services()
{
    return requireManager()->services();
}

bool isCloudConnected()
{
    return requireManager()->isCloudConnected();
}

std::int64_t engineTime()
{
    return requireManager()->getEngineTime();
}

QString certificatePath()
{
    return requireManager()->getCertificatePath();
}

QString certificatePath2()
{
    return requireManager()->getCertificatePath2();
}

} // namespace IoM
