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

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>
#include <optional>

namespace {

// One thread for the life of the process, started at each initialise.
QThread& runtimeThread()
{
    static QThread thread;
    return thread;
}

// Set and cleared by the activation and deactivation steps and the runtime
// thread; read by the engine thread.
std::atomic<IoMRuntimeManager*> _pRuntimeManager{nullptr};

// The longest the shutdown waits for the runtime to end, twice over.
constexpr int ShutdownLimitMs = 10000;

// Posted at high priority: every request is delivered in posting order.
constexpr int RequestPriority = 1;

std::atomic<long long> requestLimitMs{2000};
// Refresh requests posted and not yet handled or dropped.
std::atomic<int> pendingRefreshes{0};
std::atomic<bool> refreshStalled{false};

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

} // namespace

namespace IoM {

void initialise(const Configuration& configuration)
{
    PELLIN_ASSERT(_pRuntimeManager.load() == nullptr);
    QThread& thread = runtimeThread();
    auto* manager = new IoMRuntimeManager;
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
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &QThread::finished, manager,
        [manager, &thread] {
            QObject::disconnect(&thread, nullptr, nullptr, nullptr);
            Pellin::threadSanitizerAcquire(manager);
            _pRuntimeManager = nullptr;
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
    QEventLoop loop;
    QObject::connect(manager, &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // A module that never returns must not hang the program that closes
    // its project: every wait here has a limit.
    QTimer::singleShot(ShutdownLimitMs, &loop, &QEventLoop::quit);
    // The runtime thread destroys the manager with the connection made here.
    Pellin::threadSanitizerRelease(manager);
    runtimeThread().quit();
    // Posted events go on; the user's input waits until the teardown is over.
    // The loop runs whatever the thread reports: once its event loop has
    // quit, Qt counts it as no longer running while it still destroys the
    // manager in its finished handler, and that is where the modules'
    // cleanup runs. Only the manager's end (or the limit) ends the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop returns once the runtime is gone; the thread has ended.
    if (!runtimeThread().wait(QDeadlineTimer(ShutdownLimitMs)))
        qCritical("The IO-module runtime did not stop within %d ms.", ShutdownLimitMs);
    else
        Pellin::threadSanitizerAcquire(&runtimeThread());
}

void refresh(std::int64_t engineTime)
{
    // The engine thread may tick before the activation has started the
    // runtime, or after the deactivation stopped it: no IO step then.
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager)
        return;
    if (pendingRefreshes.load() > 0) {
        if (!refreshStalled.exchange(true))
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "The IO-module runtime is busy: its refresh is skipped until it answers.");
        return;
    }
    refreshStalled = false;
    auto* event = new IoMRefreshEvent(engineTime, &pendingRefreshes);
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
    IoMRuntimeManager* manager = _pRuntimeManager.load();
    if (!manager) {
        _gDebugPrint("IoM::getTriggerConditionActionDescription() called before IoM intialised\n");
        return {};
    }
    auto* event = new IoMDescriptionEvent(address);
    std::future<QString> future = event->getPromise().get_future();
    post(manager, event);
    return answer(future, "description").value_or(QString());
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
