#include "io_modules/io_modules_api.h"
#include "io_modules/iom_description_event.h"
#include "io_modules/iom_event.h"
#include "io_modules/iom_runtime_manager.h"
#include "iom_runtime_project.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/script_variant.h"
#include "model/core/trigger.h"
#include "model/core/trigger_event.h"
#include "model/core/trigger_type.h"
#include "pellin_core/thread_sanitizer.h"
#include "text_utils/trigger_descriptions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using ::testing::ElementsAre;

namespace IoMRuntimeTest {
namespace {

class FacadeTest : public Project
{
protected:
    void TearDown() override
    {
        IoM::shutdown();
        IoM::setRequestTimeLimit(std::chrono::milliseconds(2000));
        IoM::setShutdownTimeLimit(std::chrono::milliseconds(10000));
        // A runtime left behind reads the project until it ends.
        EXPECT_TRUE(IoM::waitForRuntimesLeftBehind(std::chrono::seconds(20)));
        Project::TearDown();
    }
    void start()
    {
        IoM::initialise({modulesFolder(), {}, {}});
        IoM::heartbeat(); // loaded, initialised, network up
    }
    // Printed lines, read after a heartbeat has ordered them before us.
    std::vector<std::string> printedNow()
    {
        IoM::heartbeat();
        return printed();
    }
};

ScriptApi::Variant integer(std::int32_t value)
{
    ScriptApi::Variant variant;
    variant.setInt(value, -1);
    return variant;
}

ScriptApi::Variant text(const char* value)
{
    ScriptApi::Variant variant;
    variant.setString(value);
    return variant;
}

TEST_F(FacadeTest, WithoutARuntimeEverythingAnswersEmpty)
{
    IoM::shutdown(); // returns at once
    EXPECT_FALSE(IoM::isReady());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_TRUE(IoM::getTriggerConditionActionDescription({db, 16, 1}).isEmpty());
    EXPECT_TRUE(IoM::getTriggerConditionActionIssues({db, 16, 1}).isEmpty());
    EXPECT_TRUE(IoM::getStatusOfInstances().isEmpty());
    std::vector<ScriptApi::Variant> variables{integer(3)};
    EXPECT_FALSE(IoM::match(1, 0, IoMTriggerData(), variables));
    EXPECT_EQ(variables.size(), 1u);
    EXPECT_FALSE(IoM::testCondition(IoMTriggerData(), TriggerEvent(), true));
    IoM::runAction(IoMTriggerData(), TriggerEvent());
    IoM::refresh(5); // an engine tick before activation: no IO step
    IoM::networkUp(true);
    IoM::applyObjectChanges();
}

TEST_F(FacadeTest, TheRuntimeStartsAgainOnTheSameThreadWithAFreshManager)
{
    ModuleSpec spec;
    spec.moduleScript = "module.initialise = function() print('init') end "
                        "module.net_up = function(up) print('up ' .. tostring(up)) end";
    addModule(1, spec);
    start();
    IoMRuntimeManager* first = IoM::getRuntimeManager();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IoM::isReady());
    EXPECT_EQ(first->getState(), IoMRuntimeManager::Running);
    IoM::shutdown();
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_FALSE(IoM::isReady());
    start();
    EXPECT_NE(IoM::getRuntimeManager(), nullptr);
    EXPECT_TRUE(IoM::isReady());
    EXPECT_THAT(printedNow(), ElementsAre("init", "up true", "init", "up true"));
}

TEST_F(FacadeTest, RefreshReturnsAfterEachTickFromTheEngineThread)
{
    addModule(1, ModuleSpec());
    start();
    std::thread engine([] {
        for (std::int64_t time = 1; time <= 50; ++time)
            IoM::refresh(time);
    });
    engine.join();
    IoMRuntimeManager* manager = IoM::getRuntimeManager();
    EXPECT_EQ(manager->getTickCount(), 50u);
    EXPECT_EQ(manager->getEngineTime(), 50);
}

TEST_F(FacadeTest, AMatchForAnInstanceNotLoadedAnswersFalse)
{
    start();
    std::vector<ScriptApi::Variant> variables{integer(1)};
    IoMTriggerData trigger;
    trigger.instance = 7;
    EXPECT_FALSE(IoM::match(7, 0, trigger, variables));
    EXPECT_EQ(variables.size(), 1u);
    IoMTriggerData condition;
    condition.instance = -1;
    EXPECT_FALSE(IoM::testCondition(condition, TriggerEvent(), true)); // no instance: not inverted
}

TEST_F(FacadeTest, AHeartbeatAfterPostedRequestsReturnsOnlyOnceTheyRan)
{
    ModuleSpec spec;
    spec.instanceScript = R"(
        instance.broadcast_event = function(values)
            local text = ""
            for i, v in ipairs(values) do text = text .. tostring(v) .. " " end
            print(text)
        end
    )";
    addModule(1, spec);
    addInstance(5, 1);
    addInstance(6, 1);
    addInstance(7, 1);
    start();
    IoMTriggerData action;
    action.instance = 6;
    IoM::runAction(action, TriggerEvent());
    // From instance 7: the others hear it, without the sender's id.
    IoM::broadcast({integer(1), text("two"), integer(7)});
    IoM::broadcast({text("a")}); // names no sender: nobody
    IoM::broadcast({});
    IoM::heartbeat();
    EXPECT_THAT(printed(), ElementsAre("1 two ", "1 two "));
    EXPECT_TRUE(logged("Empty broadcast event received"));
}

TEST_F(FacadeTest, AnEventOfAnUnknownKindIsAcceptedAndIgnored)
{
    IoMRuntimeManager manager;
    manager.loadAll({modulesFolder(), {}, {}});
    IoMEvent unknown(static_cast<IoMEventKind>(6));
    EXPECT_TRUE(manager.event(&unknown));
    EXPECT_EQ(manager.getState(), IoMRuntimeManager::Loaded);
}

TEST_F(FacadeTest, ADescriptionBeforeTheLoadFinishedIsEmpty)
{
    IoMRuntimeManager manager; // no context yet
    IoMDescriptionEvent request({db, 16, 1});
    std::future<QString> answer = request.getPromise().get_future();
    EXPECT_TRUE(manager.event(&request));
    EXPECT_TRUE(answer.get().isEmpty());
}

TEST_F(FacadeTest, TriggerDescriptionsOfIoModulesComeFromTheRuntimeWithinTheTimeLimit)
{
    constexpr std::uint16_t pressedType = 5;
    ModuleSpec spec;
    spec.moduleScript = "module:trigger('Pressed').description_handler = function(props) "
                        "  if props.button == 9 then while true do end end "
                        "  return 'button ' .. props.button .. ' %1' end";
    addModule(1, spec);
    edit([] {
        auto module = Archive::editObject<IoModule>(1);
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->getConfiguration().setTemplates(16, {pressed});
        module->setTypeMapping(IoMTypeKey(16, pressedType), 0);
    });
    const auto addTrigger = [&](Archive::ObjectId id, int button) {
        auto trigger = std::make_shared<Trigger>();
        trigger->editData().setType(TRIGGER_IO_MODULE);
        trigger->editData().editIoModuleData()->typeKey = pressedType;
        trigger->editData().editIoModuleData()->properties["button"] = button;
        edit([&] { Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(trigger)); });
    };
    addTrigger(300, 6);
    addTrigger(301, 9);
    // Before the runtime started: no answer.
    EXPECT_EQ(TextUtils::triggerDescription(300, 0).toStdString(), "???");
    start();
    EXPECT_EQ(TextUtils::triggerDescription(300, 0).toStdString(), "button 6 %1");

    // Asked on the runtime's own thread: answered at once, without waiting
    // for a request that thread could only handle after the caller returns.
    IoM::setRequestTimeLimit(std::chrono::milliseconds(5000));
    // The call captures nothing: the answer comes back through atomics.
    static std::atomic<bool> unknownOnRuntimeThread{false};
    static std::atomic<long long> tookMs{-1};
    QMetaObject::invokeMethod(
        IoM::getRuntimeManager(),
        [] {
            const auto started = std::chrono::steady_clock::now();
            unknownOnRuntimeThread = TextUtils::triggerDescription(300, 0) == QLatin1String("???");
            tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        },
        Qt::BlockingQueuedConnection);
    EXPECT_TRUE(unknownOnRuntimeThread.load());
    EXPECT_GE(tookMs.load(), 0);
    EXPECT_LT(tookMs.load(), 1000);

    // A handler busy past the limit: "???" once the limit has passed.
    IoM::setRequestTimeLimit(std::chrono::milliseconds(100));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(TextUtils::triggerDescription(301, 0).toStdString(), "???");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    IoM::setRequestTimeLimit(std::chrono::milliseconds(5000));
    IoM::heartbeat(); // the handler has been stopped at its own limit
    EXPECT_TRUE(logged("The IO-module runtime did not answer the description request within 100 ms."));
    EXPECT_EQ(TextUtils::triggerDescription(300, 0).toStdString(), "button 6 %1");

    // Stopped again: no answer.
    IoM::shutdown();
    EXPECT_EQ(TextUtils::triggerDescription(300, 0).toStdString(), "???");
}

TEST_F(FacadeTest, ApplyObjectChangesBatchesTheEditsOfTheGuiThread)
{
    ModuleSpec spec;
    spec.instanceScript = "print('instance ' .. 'ran')";
    addModule(1, spec);
    start();
    changeSink = [](const Archive::ArrayChangeSignal& signal) { IoM::objectChanged(signal); };
    addInstance(10, 1);
    addInstance(11, 1);
    EXPECT_TRUE(printedNow().empty()); // queued, not applied
    IoM::applyObjectChanges();
    EXPECT_THAT(printedNow(), ElementsAre("instance ran", "instance ran"));
}

TEST_F(FacadeTest, ABusyRuntimeMakesTheEngineSkipItsRefreshInsteadOfWaiting)
{
    ModuleSpec spec;
    spec.moduleScript = "module.time_change = function() while true do end end";
    addModule(1, spec);
    start();
    IoM::setRequestTimeLimit(std::chrono::milliseconds(100));
    IoM::timeChanged(); // the runtime loops for its handler limit (1 s)
    const auto started = std::chrono::steady_clock::now();
    std::thread engine([] {
        IoM::refresh(1); // times out
        IoM::refresh(2); // skipped: the first is still queued
    });
    engine.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    IoM::setRequestTimeLimit(std::chrono::milliseconds(5000));
    IoM::heartbeat();
    EXPECT_EQ(IoM::getRuntimeManager()->getTickCount(), 1u);
    EXPECT_TRUE(logged("The IO-module runtime is busy: its refresh is skipped until it answers."));
    std::thread again([] { IoM::refresh(3); });
    again.join();
    EXPECT_EQ(IoM::getRuntimeManager()->getTickCount(), 2u);
}

TEST_F(FacadeTest, RequestsQueuedAtShutdownReleaseTheirWaiters)
{
    ModuleSpec spec;
    spec.moduleScript = "module.time_change = function() while true do end end";
    addModule(1, spec);
    addInstance(10, 1);
    start();
    IoM::setRequestTimeLimit(std::chrono::milliseconds(10000));
    IoM::timeChanged(); // keeps the runtime busy for a second
    std::atomic<int> answered{0};
    std::thread engine([&] {
        std::vector<ScriptApi::Variant> variables;
        IoMTriggerData trigger;
        if (!IoM::match(10, 0, trigger, variables))
            ++answered;
        if (!IoM::testCondition(trigger, TriggerEvent(), false))
            ++answered;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    IoM::shutdown();
    engine.join();
    EXPECT_EQ(answered.load(), 2);
}

// Keeps the runtime thread until the test lets it go (at the latest when
// the hold goes), as a module's handler that does not return keeps it.
class RuntimeHold
{
public:
    ~RuntimeHold() { release(); }
    bool entered() { return m_entered.wait_for(std::chrono::seconds(5)) == std::future_status::ready; }
    // The runtime thread is still held.
    bool holding() const { return !m_state->left.load(); }
    void release()
    {
        if (!m_released)
            m_state->let.set_value();
        m_released = true;
    }

protected:
    struct State
    {
        std::promise<void> entered;
        std::promise<void> let;
        std::shared_future<void> release = let.get_future().share();
        std::atomic<bool> left{false};

        void hold()
        {
            entered.set_value();
            // Bounded only as a guard against a hang.
            release.wait_for(std::chrono::seconds(10));
            left = true;
        }
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();

private:
    std::future<void> m_entered = m_state->entered.get_future();
    bool m_released = false;
};

// Held in a request handler: the runtime is posted an event of a kind it
// does not know, and its thread, dropping it, waits in the event's
// destructor.
class HeldInAHandler : public RuntimeHold
{
public:
    explicit HeldInAHandler(IoMRuntimeManager& manager)
    {
        auto* event = new Stall(m_state);
        // Qt's queue is not built for the thread sanitizer: the hand-over is
        // marked by hand, as the runtime's own requests mark theirs.
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(&manager, event);
    }

private:
    class Stall : public QEvent
    {
    public:
        explicit Stall(std::shared_ptr<State> state) : QEvent(QEvent::User), m_state(std::move(state)) {}
        ~Stall() override
        {
            Pellin::threadSanitizerAcquire(this);
            m_state->hold();
        }

    private:
        std::shared_ptr<State> m_state;
    };
};

// Held at the runtime's end, as by cleanup handlers that do not return: the
// thread is finishing, with the runtime's entry already cleared. (The
// shutdown's own hand-over on the runtime orders this connection before
// the runtime thread's call.)
class HeldAtTheEnd : public RuntimeHold
{
public:
    explicit HeldAtTheEnd(IoMRuntimeManager& manager)
    {
        QObject::connect(
            &manager, &QObject::destroyed, &m_context, [state = m_state] { state->hold(); }, Qt::DirectConnection);
    }

private:
    QObject m_context;
};

TEST_F(FacadeTest, AfterAShutdownThatGaveUpTheNextRuntimeLoadsAndRuns)
{
    ModuleSpec spec;
    spec.instanceScript = "print('instance loaded')";
    addModule(1, spec);
    addInstance(10, 1);
    start();
    IoMRuntimeManager* stuck = IoM::getRuntimeManager();
    ASSERT_NE(stuck, nullptr);
    HeldInAHandler handler(*stuck);
    ASSERT_TRUE(handler.entered());
    // The engine's refresh waits in vain and stays queued for the stuck runtime.
    IoM::setRequestTimeLimit(std::chrono::milliseconds(100));
    std::thread([] { IoM::refresh(1); }).join();
    EXPECT_EQ(stuck->pendingRefreshes().load(), 1);

    IoM::setShutdownTimeLimit(std::chrono::milliseconds(100));
    IoM::shutdown(); // gives up on it
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_TRUE(logged("The IO-module runtime did not stop within 100 ms: it is left to end on its own."));
    EXPECT_FALSE(IoM::waitForRuntimesLeftBehind(std::chrono::milliseconds(0)));

    // The next project's runtime: loaded, running and ticked by the engine.
    IoM::setRequestTimeLimit(std::chrono::milliseconds(5000));
    start();
    IoMRuntimeManager* next = IoM::getRuntimeManager();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, stuck);
    EXPECT_EQ(next->getState(), IoMRuntimeManager::Running);
    EXPECT_EQ(count("instance loaded"), 2);
    std::thread([] { IoM::refresh(2); }).join();
    EXPECT_EQ(next->getTickCount(), 1u);

    // The stuck one ends once its handler returns, and leaves the new one be.
    handler.release();
    EXPECT_TRUE(IoM::waitForRuntimesLeftBehind(std::chrono::seconds(10)));
    EXPECT_EQ(IoM::getRuntimeManager(), next);
    std::thread([] { IoM::refresh(3); }).join();
    EXPECT_EQ(next->getTickCount(), 2u);
    EXPECT_EQ(next->getEngineTime(), 3);
    EXPECT_EQ(count("instance loaded"), 2);
}

TEST_F(FacadeTest, AfterAShutdownThatGaveUpAtTheRuntimesEndTheNextStartsWithoutWaitingForIt)
{
    ModuleSpec spec;
    spec.instanceScript = "print('instance loaded')";
    addModule(1, spec);
    addInstance(10, 1);
    start();
    IoMRuntimeManager* stuck = IoM::getRuntimeManager();
    ASSERT_NE(stuck, nullptr);
    HeldAtTheEnd end(*stuck);
    IoM::setShutdownTimeLimit(std::chrono::milliseconds(100));
    IoM::shutdown(); // the runtime is ending, held there: gives up on it
    ASSERT_TRUE(end.entered());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_FALSE(IoM::waitForRuntimesLeftBehind(std::chrono::milliseconds(0)));

    // The next runtime starts on a thread of its own, while the old one is
    // still held.
    start();
    EXPECT_TRUE(end.holding());
    IoMRuntimeManager* next = IoM::getRuntimeManager();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getState(), IoMRuntimeManager::Running);
    EXPECT_EQ(count("instance loaded"), 2);
    std::thread([] { IoM::refresh(1); }).join();
    EXPECT_EQ(next->getTickCount(), 1u);

    end.release();
    EXPECT_TRUE(IoM::waitForRuntimesLeftBehind(std::chrono::seconds(10)));
    EXPECT_EQ(IoM::getRuntimeManager(), next);
    std::thread([] { IoM::refresh(2); }).join();
    EXPECT_EQ(next->getTickCount(), 2u);
}

// A project's close: a runtime with nothing to clean up is joined at once,
// without a wait that handles events; one whose module or instance holds a
// cleanup handler is waited for as before, and the handler runs. Each end
// is told in the log, so the test sees which wait ended it, not its time.
TEST_F(FacadeTest, AShutdownWaitsForTheRuntimeOnlyWhenACleanupHandlerIsToRun)
{
    struct Case
    {
        const char* name;
        QByteArray moduleScript;
        QByteArray instanceScript;
        bool instance;
        bool waitsForCleanup;
        std::vector<std::string> printedAtTheEnd;
    };
    const Case cases[] = {
        {"no module", {}, {}, false, false, {}},
        {"an instance without cleanup", {}, "print('loaded')", true, false, {"loaded"}},
        {"an instance's cleanup",
         {},
         "instance.cleanup = function() print('instance cleaned up') end",
         true,
         true,
         {"instance cleaned up"}},
        {"a module's cleanup",
         "module.cleanup = function() print('module cleaned up') end",
         "-- nothing",
         true,
         true,
         {"module cleaned up"}},
    };
    Archive::ObjectId nextModule = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        if (c.instance) {
            ModuleSpec spec;
            spec.moduleScript = c.moduleScript;
            spec.instanceScript = c.instanceScript;
            const Archive::ObjectId module = nextModule++;
            addModule(module, spec);
            addInstance(10 + module, static_cast<std::uint32_t>(module));
        }
        start();
        ASSERT_NE(IoM::getRuntimeManager(), nullptr);
        int waits = 0;
        IoM::setShutdownWaitObserver([&](bool waiting) { waits += waiting ? 1 : 0; });
        IoM::shutdown();
        IoM::setShutdownWaitObserver({});
        EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
        EXPECT_EQ(waits, c.waitsForCleanup ? 1 : 0);
        EXPECT_EQ(count("The IO-module runtime stopped with no cleanup to wait for."), c.waitsForCleanup ? 0 : 1);
        EXPECT_EQ(count("The IO-module runtime stopped after its cleanup."), c.waitsForCleanup ? 1 : 0);
        EXPECT_FALSE(logged("The IO-module runtime did not stop"));
        EXPECT_EQ(printed(), c.printedAtTheEnd);
        // Each case's module goes with its case.
        if (c.instance) {
            edit([&] {
                Archive::removeObject(IoMInstance::_getArrayId(),
                                      Archive::getFromContext(IoMInstance::_getArrayId(), 10 + nextModule - 1));
                Archive::removeObject(IoModule::_getArrayId(),
                                      Archive::getFromContext(IoModule::_getArrayId(), nextModule - 1));
            });
        }
    }
}

} // namespace
} // namespace IoMRuntimeTest
