/*
 * Takes the runtime manager through its life cycle on the test thread: loading, initialising,
 * network and time events, edits, unloading and cleanup. The scripts print from their handlers, so
 * the printed lines show which handlers ran and in which order. Edits of the project reach the
 * manager through changeSink as queued changes and take effect only in applyObjectChanges. The
 * last tests cover the time and memory limits of a module's Lua state and its link to the trigger
 * manager and script runner.
 */
#include "io/trigger_manager.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "iom_runtime_project.h"
#include "script/lua_controller.h"
#include "script/script_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace IoMRuntimeTest {
namespace {

// Handlers that report every call.
const QByteArray reportingModule = R"(
    module.initialise = function() print("module initialise") end
    module.net_up = function(flag) print("module net_up " .. tostring(flag)) end
    module.net_down = function(flag) print("module net_down " .. tostring(flag)) end
    module.cleanup = function() print("module cleanup") end
)";
// The network handlers print their argument too, so the expected lines also show which flag was
// passed.
const QByteArray reportingInstance = R"(
    instance.initialise = function() print("instance initialise") end
    instance.net_up = function(flag) print("instance net_up " .. tostring(flag)) end
    instance.net_down = function(flag) print("instance net_down " .. tostring(flag)) end
    instance.cleanup = function() print("instance cleanup") end
)";

// Unlike a plain project, this one gives the manager a trigger manager, so module scripts can
// queue triggers and read the runner's lookups.
class ManagerTest : public Project
{
protected:
    IoM::Configuration configuration() { return {modulesFolder(), {}, {}, &triggers}; }
    // The manager on the test thread, its changes fed from every commit.
    void load()
    {
        // Set after the test has built its project, so only later edits are queued; what exists
        // already is read by loadAll.
        changeSink = [this](const Archive::ArrayChangeSignal& signal) { manager.queueObjectChange(signal); };
        manager.loadAll(configuration());
    }
    ModuleSpec reporting() const
    {
        ModuleSpec spec;
        spec.moduleScript = reportingModule;
        spec.instanceScript = reportingInstance;
        return spec;
    }

    // The order of these three matters: triggers is given the runner's address and the manager is
    // configured with that of triggers. Destruction runs backwards, so the manager goes first,
    // while both are still there.
    LuaController runner;
    TriggerManager triggers{&runner};
    IoMRuntimeManager manager;
};

TEST_F(ManagerTest, AProjectWithoutModulesLoadsAnEmptyContext)
{
    EXPECT_FALSE(manager.hasContext());
    EXPECT_FALSE(manager.isReady());
    load();
    EXPECT_TRUE(manager.hasContext());
    EXPECT_EQ(manager.getState(), IoMRuntimeManager::Loaded);
    // Loaded already counts as ready; initialiseAll is not needed for it.
    EXPECT_TRUE(manager.isReady());
    EXPECT_NE(manager.services(), nullptr);
    EXPECT_EQ(manager.findModule(1), nullptr);
    EXPECT_EQ(manager.getEngineTime(), 0);
}

TEST_F(ManagerTest, AModuleThatFailsToCompileIsNotLoadedNorAreItsInstances)
{
    ModuleSpec broken;
    broken.name = "Broken";
    broken.moduleScript = "this is not lua";
    broken.instanceScript = "print('instance ran')";
    addModule(1, broken);
    addInstance(10, 1);
    load();
    // A script that does not compile leaves no module behind, and its instance is not made either,
    // so the valid instance script never runs.
    EXPECT_EQ(manager.findModule(1), nullptr);
    EXPECT_EQ(manager.findInstance(10), nullptr);
    EXPECT_TRUE(logged("Compilation of module main script for IO module Broken failed [Failed to load Broken: "));
    EXPECT_TRUE(printed().empty());
}

TEST_F(ManagerTest, AMissingMainScriptIsReadScrambledFromItsDatFile)
{
    ModuleSpec spec;
    spec.instanceScript = "print('scrambled instance ran')";
    // Only the .dat form of the instance script is there to be read, so the printed line shows
    // that it was found and unscrambled.
    spec.scrambleInstanceScript = true;
    addModule(1, spec);
    addInstance(10, 1);
    load();
    ASSERT_NE(manager.findModule(1), nullptr);
    EXPECT_NE(manager.findInstance(10), nullptr);
    EXPECT_THAT(printed(), ElementsAre("scrambled instance ran"));
}

TEST_F(ManagerTest, AFailedInstanceScriptIsLoggedByTheModulesApiVersion)
{
    // The wording changes at the 2.0.0 release: 1.4.0 and a beta of 2.0.0 leave out the word
    // "instance", while 2.0.0 and 2.1.0 have it.
    const struct {
        SoftwareVersion api;
        const char* prefix;
    } cases[] = {
        {SoftwareVersion(1, 4, 0), "Compilation of main script for IO module M0 failed ["},
        {SoftwareVersion(2, 0, 0, SoftwareVersion::Beta, 1), "Compilation of main script for IO module M1 failed ["},
        {SoftwareVersion(2, 0, 0), "Compilation of instance main script for IO module M2 failed ["},
        {SoftwareVersion(2, 1, 0), "Compilation of instance main script for IO module M3 failed ["},
    };
    Archive::ObjectId id = 1;
    for (const auto& test : cases) {
        ModuleSpec spec;
        // Names count from 0 and ids from 1, so the first case is module 1 named M0 with instance
        // 101.
        spec.name = QStringLiteral("M%1").arg(id - 1);
        spec.api = test.api;
        spec.instanceScript = "end end";
        addModule(id, spec);
        addInstance(100 + id, id);
        ++id;
    }
    load();
    // Starts over so that the second pass meets the same ids in the same order as the first.
    id = 1;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.prefix);
        EXPECT_TRUE(logged(test.prefix));
        EXPECT_NE(manager.findModule(id), nullptr); // the module itself loaded
        EXPECT_EQ(manager.findInstance(100 + id), nullptr);
        ++id;
    }
}

TEST_F(ManagerTest, AMainScriptPathThatLeavesTheFolderReadsNothing)
{
    // A script beside the package folders, reachable only by "..".
    writeFile(modulesFolder() + "/outside.lua", "print('outside ran')");
    ModuleSpec spec;
    const QUuid uuid = addModule(1, spec);
    // A stored path that leaves the folder is refused by the record itself;
    // a link inside the package that points out is refused by the loader.
    ASSERT_TRUE(QFile::remove(packageFolder(uuid) + "/main.lua"));
    // The link takes the place of the instance script just removed, so the path looks valid and
    // only its target lies outside the package.
    ASSERT_TRUE(QFile::link(modulesFolder() + "/outside.lua", packageFolder(uuid) + "/main.lua"));
    addInstance(10, 1);
    load();
    EXPECT_EQ(manager.findInstance(10), nullptr);
    EXPECT_TRUE(printed().empty());
    // The log gives the same reason as for a file that does not exist.
    EXPECT_TRUE(logged("Compilation of instance main script for IO module Relay failed [File could not be found]"));
}

TEST_F(ManagerTest, InitialiseAndCleanupRunOnlyFromTheirStates)
{
    addModule(1, reporting());
    addInstance(10, 1);
    load();
    // The cleanup handlers are set by now, so the empty output shows that the state held them
    // back.
    manager.cleanupAll(); // Loaded: nothing
    EXPECT_TRUE(printed().empty());
    manager.initialiseAll();
    EXPECT_EQ(manager.getState(), IoMRuntimeManager::Running);
    manager.initialiseAll(); // Running: nothing
    manager.cleanupAll();
    EXPECT_EQ(manager.getState(), IoMRuntimeManager::CleanedUp);
    // Each handler runs once despite the repeated calls. Initialising goes from module to
    // instance, and cleanup goes the other way.
    EXPECT_THAT(printed(), ElementsAre("module initialise", "instance initialise", "instance cleanup", "module cleanup"));
    EXPECT_TRUE(manager.isReady() == false);
}

TEST_F(ManagerTest, NetworkAndTimeFollowTheirOrderAndTheFlag)
{
    ModuleSpec spec = reporting();
    spec.moduleScript += "module.time_change = function() print('module time') end";
    spec.instanceScript += "instance.time_change = function() print('instance time') end";
    addModule(1, spec);
    addInstance(10, 1);
    load();
    manager.networkUp(false); // no handler for a false flag
    manager.networkUp(true);
    manager.networkDown(true);
    manager.timeChanged();
    // The network comes up for the module first and goes down for the instance first; a time
    // change goes to the module first. All of this happens without initialiseAll, so these events
    // do not need the Running state.
    EXPECT_THAT(printed(), ElementsAre("module net_up true", "instance net_up true", "instance net_down true",
                                       "module net_down true", "module time", "instance time"));
}

TEST_F(ManagerTest, EditingAModuleWhileRunningRebuildsItAndItsInstances)
{
    addModule(1, reporting());
    addInstance(10, 1);
    addInstance(11, 1);
    load();
    manager.initialiseAll();
    IoMRuntimeModule* before = manager.findModule(1);
    // Drops the lines printed while initialising, so that only those of the rebuild are compared.
    log.lines.clear();

    renameModule(1, "Relay 2");
    manager.applyObjectChanges();
    // Both instances are taken down before the module, each told that the network is down before
    // its cleanup. The new module is initialised and told that the network is up before its
    // instances are. No test code calls networkUp here: a running manager sends these events
    // itself.
    EXPECT_THAT(printed(), ElementsAre("instance net_down true", "instance cleanup", "instance net_down true",
                                       "instance cleanup", "module net_down true", "module cleanup",
                                       "module initialise", "module net_up true", "instance initialise",
                                       "instance net_up true", "instance initialise", "instance net_up true"));
    EXPECT_NE(manager.findModule(1), nullptr);
    EXPECT_NE(manager.findModule(1), before);
    EXPECT_EQ(manager.findModule(1)->getModule()->getPackage().name, "Relay 2");
    EXPECT_NE(manager.findInstance(10), nullptr);
    EXPECT_NE(manager.findInstance(11), nullptr);
}

TEST_F(ManagerTest, AnObjectAddedAndDeletedBeforeTheApplyLeavesNoTrace)
{
    addModule(1, reporting());
    load();
    manager.initialiseAll();
    log.lines.clear();
    addInstance(10, 1);
    // The addition and the removal are both queued, but the record is already gone when they are
    // applied, so no script of the instance may run.
    remove<IoMInstance>(10);
    manager.applyObjectChanges();
    EXPECT_EQ(manager.findInstance(10), nullptr);
    EXPECT_TRUE(printed().empty());
}

TEST_F(ManagerTest, AnInstanceRemovedWithAnEditOfItsModuleIsNotLoadedAgain)
{
    addModule(1, reporting());
    addInstance(10, 1);
    addInstance(11, 1);
    load();
    // Both changes land in one batch. The module's edit takes down and reloads its instances, and
    // the removed one must not be brought back by that.
    remove<IoMInstance>(10);
    renameModule(1, "Relay 2");
    manager.applyObjectChanges();
    EXPECT_EQ(manager.findInstance(10), nullptr);
    EXPECT_NE(manager.findInstance(11), nullptr);
    // Not running: nothing was told the network went down or came up.
    EXPECT_THAT(printed(), ElementsAre("instance cleanup", "instance cleanup", "module cleanup"));
}

TEST_F(ManagerTest, AModuleFixedByAnEditLoadsTheInstancesItHadLeftOut)
{
    ModuleSpec spec = reporting();
    spec.moduleScript = "this is not lua";
    const QUuid uuid = addModule(1, spec);
    addInstance(10, 1);
    load();
    ASSERT_EQ(manager.findInstance(10), nullptr);
    // Writing the file alone changes nothing for the manager. It is the rename that queues a
    // change of module 1 and so makes it read the script again.
    writeFile(packageFolder(uuid) + "/module.lua", reportingModule);
    renameModule(1, "Relay fixed");
    manager.applyObjectChanges();
    EXPECT_NE(manager.findModule(1), nullptr);
    // No change of instance 10 was queued, since it was added before load(). It is loaded because
    // its module now is.
    EXPECT_NE(manager.findInstance(10), nullptr);
}

TEST_F(ManagerTest, RemovingAModuleTakesItsInstancesDownFirst)
{
    addModule(1, reporting());
    addInstance(10, 1);
    load();
    manager.initialiseAll();
    log.lines.clear();
    remove<IoModule>(1);
    manager.applyObjectChanges();
    EXPECT_EQ(manager.findModule(1), nullptr);
    EXPECT_EQ(manager.findInstance(10), nullptr);
    // The module's handlers come last, so an instance can still count on its module while it is
    // being cleaned up.
    EXPECT_THAT(printed(), ElementsAre("instance net_down true", "instance cleanup", "module net_down true",
                                       "module cleanup"));
}

TEST_F(ManagerTest, ChangesWaitWhileThereIsNoContext)
{
    // Set by hand rather than through load(), because the addition of the module has to be queued
    // before any context exists.
    changeSink = [this](const Archive::ArrayChangeSignal& signal) { manager.queueObjectChange(signal); };
    addModule(1, reporting());
    manager.applyObjectChanges(); // no context: the change stays queued
    manager.loadAll(configuration()); // loads module 1 from the archive
    ASSERT_NE(manager.findModule(1), nullptr);
    IoMRuntimeModule* loaded = manager.findModule(1);
    manager.applyObjectChanges(); // the queued addition finds it loaded already
    // The same pointer shows that the stale addition neither rebuilt the module nor loaded it a
    // second time.
    EXPECT_EQ(manager.findModule(1), loaded);
}

TEST_F(ManagerTest, ATickStoresTheTimeAndPublishesStatus)
{
    load();
    manager.tick(42);
    manager.tick(43);
    // The engine time is the last value given, 43, and not a sum, while the tick count goes up by
    // one for each call.
    EXPECT_EQ(manager.getEngineTime(), 43);
    EXPECT_EQ(manager.getTickCount(), 2u);
    EXPECT_TRUE(manager.statusOfInstances().isEmpty());
}

TEST_F(ManagerTest, AHandlerThatNeverReturnsIsEndedAtItsTimeLimit)
{
    ModuleSpec spec;
    // The net_up handler catches errors in an endless loop of its own. Ending it shows that a
    // script cannot outlast the limit by wrapping its work in pcall.
    spec.moduleScript = R"(
        module.initialise = function() while true do end end
        module.net_up = function() while true do pcall(function() while true do end end) end end
    )";
    addModule(1, spec);
    load();
    // Set after loading, so only the handlers run under the short limit; it keeps the two endless
    // loops from holding up the test.
    LuaBudget::of(manager.findModule(1)->getLuaState())->handlerLimit = std::chrono::milliseconds(50);
    manager.initialiseAll();
    manager.networkUp(true);
    // A handler that was cut off does not hold the manager back from the Running state.
    EXPECT_EQ(manager.getState(), IoMRuntimeManager::Running);
    EXPECT_EQ(count("Error calling Module initialise handler: script exceeded its run time limit"), 1);
    EXPECT_EQ(count("Error calling Module net_up handler: script exceeded its run time limit"), 1);
}

TEST_F(ManagerTest, AModuleScriptThatNeverEndsIsEndedAndTheModuleStays)
{
    ModuleSpec spec;
    // The endless loop comes after the handler assignment, so the script compiles and is stopped
    // while running. That counts as a run time error, which leaves the module loaded.
    spec.moduleScript = "module.cleanup = function() print('cleaned') end while true do end";
    addModule(1, spec);
    // The limit comes from the state's budget: the default second.
    load();
    ASSERT_NE(manager.findModule(1), nullptr);
    EXPECT_TRUE(logged("Error while running module Lua script for IO module Relay [script exceeded its run time limit]"));
}

TEST_F(ManagerTest, AModuleStateCannotTakeMoreThanItsCap)
{
    ModuleSpec spec;
    // Every piece .. i makes a new string of a little over 65536 bytes, and the table keeps them
    // all, so the collector cannot win any of it back.
    spec.moduleScript = R"(
        local t = {}
        local piece = string.rep("x", 65536)
        module.net_up = function() for i = 1, 100000000 do t[i] = piece .. i end end
    )";
    // Large pieces reach the cap in a few hundred steps, long before the run
    // time limit even on a loaded machine.
    addModule(1, spec);
    load();
    manager.networkUp(true);
    EXPECT_TRUE(logged("Error calling Module net_up handler: not enough memory"));
    // The failed allocation must not have been counted: even after the error the use stays within
    // the cap.
    EXPECT_LE(LuaBudget::of(manager.findModule(1)->getLuaState())->used, LuaBudget::defaultCapBytes);
}

} // namespace
} // namespace IoMRuntimeTest

#include "io/trigger_manager.h"
#include "model/core/trigger.h"

namespace IoMRuntimeTest {
namespace {

// A module script queues a trigger of the project through its controller
// table; the runner's trigger variables are not offered there, and the
// current trigger number is none (no trigger's run is this state's).
TEST_F(ManagerTest, AModuleQueuesTriggersThroughItsControllerTable)
{
    {
        // The block ends the edit before the trigger manager is activated on the database.
        Archive::EditContext edit;
        auto trigger = std::make_shared<Trigger>();
        trigger->setUserNumber(5);
        // Differs from the user number on purpose: the script asks for trigger 5 and the queued
        // event has to carry the object id 3.
        Archive::ObjectId id = 3;
        Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(trigger));
        edit.commit();
    }
    // Has to come before load(), because the module script queues its trigger while it is being
    // loaded.
    triggers.activate(db);
    ModuleSpec spec;
    spec.moduleScript = R"(
        controller.enqueue_trigger(5, "door")
        print(tostring(controller.get_trigger_variable) .. " " .. tostring(controller.get_trigger_number()))
    )";
    addModule(1, spec);
    load();
    std::vector<TriggerEvent> queued;
    // Keeps the events aimed at one particular trigger and leaves out any others in the queue.
    for (TriggerEvent& event : triggers.getQueuedEvents())
        if (event.isDirected())
            queued.push_back(std::move(event));
    // Done before the checks, since a failing ASSERT leaves the test at once and would skip it.
    triggers.deactivate();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].id, 3);
    ASSERT_EQ(queued[0].variables.size(), 1u);
    const char* text = nullptr;
    EXPECT_TRUE(queued[0].variables[0].toString(text) && std::string(text) == "door");
    // The first nil is the function that is not offered here; the second is the result of a call
    // that does exist.
    EXPECT_THAT(printed(), ElementsAre("nil nil"));
}

// A module's state reads the devices, universes and tables of the script
// runner its runtime's trigger manager runs scripts with: two runtimes
// serving managers with different runners each read their own.
TEST_F(ManagerTest, AModuleReadsTheLookupsOfItsTriggerManagersRunner)
{
    addModule(1, reporting());
    load();
    // Locals are destroyed in reverse order, so the second manager goes before the trigger manager
    // and the runner it was given.
    LuaController otherRunner;
    TriggerManager otherTriggers(&otherRunner);
    IoMRuntimeManager other;
    other.loadAll({modulesFolder(), {}, {}, &otherTriggers});
    ASSERT_NE(manager.findModule(1), nullptr);
    ASSERT_NE(other.findModule(1), nullptr);
    // Both managers load the same module 1 from the same project, so only the trigger manager in
    // their configuration can make the lookups differ.
    EXPECT_EQ(ScriptApi::ScriptContext::of(manager.findModule(1)->getLuaState()).lookups, &runner);
    EXPECT_EQ(ScriptApi::ScriptContext::of(other.findModule(1)->getLuaState()).lookups, &otherRunner);
}

} // namespace
} // namespace IoMRuntimeTest
