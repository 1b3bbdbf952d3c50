#include "io_modules/io_modules_api.h"

#include "io_modules/iom_refresh_event.h"
#include "io_modules/iom_runtime_manager.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QDeadlineTimer>

#include <future>

namespace {

// One thread for the life of the process, started at each initialise.
QThread& runtimeThread()
{
    static QThread thread;
    return thread;
}

QPointer<IoMRuntimeManager> _pRuntimeManager;

// The longest the shutdown waits for the runtime to end, twice over.
constexpr int ShutdownLimitMs = 10000;

// Posted at high priority: every request is delivered in posting order.
constexpr int RequestPriority = 1;

} // namespace

namespace IoM {

void initialise(const Configuration& configuration)
{
    PELLIN_ASSERT(_pRuntimeManager == nullptr);
    QThread& thread = runtimeThread();
    auto* manager = new IoMRuntimeManager;
    _pRuntimeManager = manager;
    manager->moveToThread(&thread);
    // Both run on the runtime thread itself: the modules are loaded before
    // the first posted event, and the runtime is destroyed where it lived.
    QObject::connect(
        &thread, &QThread::started, manager, [manager, configuration] { manager->loadAll(configuration); },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &QThread::finished, manager,
        [manager, &thread] {
            QObject::disconnect(&thread, nullptr, nullptr, nullptr);
            Pellin::threadSanitizerAcquire(manager);
            delete manager;
        },
        Qt::DirectConnection);
    thread.start(QThread::InheritPriority);
}

void shutdown()
{
    if (!_pRuntimeManager)
        return;
    QEventLoop loop;
    QObject::connect(_pRuntimeManager.data(), &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // A module that never returns must not hang the program that closes
    // its project: every wait here has a limit.
    QTimer::singleShot(ShutdownLimitMs, &loop, &QEventLoop::quit);
    // The runtime thread destroys the manager with the connection made here.
    Pellin::threadSanitizerRelease(_pRuntimeManager.data());
    runtimeThread().quit();
    // Posted events go on; the user's input waits until the teardown is over.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop returns once the runtime is gone; the thread has ended.
    if (!runtimeThread().wait(QDeadlineTimer(ShutdownLimitMs)))
        qCritical("The IO-module runtime did not stop within %d ms.", ShutdownLimitMs);
}

void refresh(std::int64_t engineTime)
{
    IoMRuntimeManager* manager = _pRuntimeManager.data();
    PELLIN_ASSERT(manager);
    auto* event = new IoMRefreshEvent(engineTime);
    std::future<void> done = event->getPromise().get_future();
    Pellin::threadSanitizerRelease(event);
    QCoreApplication::postEvent(manager, event, RequestPriority);
    // A request discarded at shutdown breaks the promise: the wait ends too.
    done.wait();
}

bool isReady()
{
    IoMRuntimeManager* manager = _pRuntimeManager.data();
    return manager && manager->getState() == IoMRuntimeManager::Running;
}

IoMRuntimeManager* getRuntimeManager()
{
    return _pRuntimeManager.data();
}

bool match(std::int32_t, std::int32_t, const IoMTriggerData&, std::vector<ScriptApi::Variant>&)
{
    return false;
}

void clearMatchData(std::int32_t, std::int32_t, std::uint16_t) {}

bool testCondition(const IoMTriggerData&, const TriggerEvent&, bool)
{
    return false;
}

void runAction(const IoMTriggerData&, const TriggerEvent&) {}

void broadcast(const std::vector<ScriptApi::Variant>&) {}

} // namespace IoM
