#include "io_modules/io_modules_api.h"
#include "io_modules/iom_description_event.h"
#include "io_modules/iom_event.h"
#include "io_modules/iom_runtime_manager.h"
#include "iom_runtime_project.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/script_variant.h"
#include "model/core/trigger_event.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

} // namespace
} // namespace IoMRuntimeTest
