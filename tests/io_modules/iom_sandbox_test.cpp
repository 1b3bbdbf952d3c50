/*
 * Runs small Lua scripts in module packages and checks, mainly through the lines they print, what
 * each script can reach. A test first commits modules and instances through the project fixture,
 * then calls load() so the manager runs the scripts, and last compares the captured print output
 * in order. Objects have to be committed before load() for their scripts to appear in that output.
 * Some tests also work on the Lua state directly, comparing a script's environment with the
 * state's own globals, and empty the stack with lua_settop when done.
 */
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_sandbox.h"
#include "iom_runtime_project.h"
#include "script/lua_budget.h"

#include <lua5.3/lua.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace IoMRuntimeTest {
namespace {

class SandboxTest : public Project
{
protected:
    void load() { manager.loadAll({modulesFolder(), {}, {}}); }
    IoMRuntimeManager manager;
};

TEST_F(SandboxTest, AModuleScriptSeesOnlyItsSelection)
{
    ModuleSpec spec;
    // tostring turns an absent global into nil, so the ten expected nils mean that none of these
    // names resolves inside a module script. Each print call becomes one log line with its
    // arguments joined by tabs.
    spec.moduleScript = R"(
        print(tostring(_G), tostring(os), tostring(load), tostring(loadfile), tostring(dofile), tostring(debug),
              tostring(coroutine), tostring(sudo), tostring(rawequal), tostring(v2))
        print(type(require), type(package), type(module), type(string), type(pairs), type(setmetatable))
        print(iomodules == iomodulesV280, type(iomodules), type(controller), type(controller.Variant))
    )";
    addModule(1, spec);
    load();
    EXPECT_THAT(printed(), ElementsAre("nil\tnil\tnil\tnil\tnil\tnil\tnil\tnil\tnil\tnil",
                                       "function\ttable\tuserdata\ttable\tfunction\tfunction",
                                       "false\ttable\ttable\ttable"));
}

TEST_F(SandboxTest, IoAndUtf8ComeWithApi24AndIoTouchesNoFile)
{
    // Both modules run the same text. Under 2.3 io is nil, so the branch is skipped and one line
    // appears; under 2.4 there are two, the second showing that io.open returns no file and
    // io.popen is absent. That makes three lines in all.
    const QByteArray script = R"(
        print(tostring(io ~= nil), tostring(utf8 ~= nil))
        if io then
            local file, message = io.open("/etc/hostname")
            print(tostring(file), tostring(io.popen))
        end
    )";
    ModuleSpec old;
    old.api = SoftwareVersion(2, 3, 0);
    old.moduleScript = script;
    addModule(1, old);
    ModuleSpec current;
    current.api = SoftwareVersion(2, 4, 0);
    current.moduleScript = script;
    addModule(2, current);
    load();
    EXPECT_THAT(printed(), ElementsAre("false\tfalse", "true\ttrue", "nil\tnil"));
}

TEST_F(SandboxTest, TheNamespaceOfTheDeclaredVersionIsIomodules)
{
    ModuleSpec spec;
    spec.api = SoftwareVersion(2, 2, 1);
    spec.moduleScript = "print(tostring(iomodules ~= nil), tostring(iomodules.Timer ~= nil))";
    addModule(1, spec);
    load();
    lua_State* state = manager.findModule(1)->getLuaState();
    // The stack grows to environment, its iomodules, then the versioned table from the state's
    // real globals. The raw comparison of the top two slots tests identity, without metamethods.
    IoM::pushEnvironment(state, manager.findModule(1)->getSandboxId());
    lua_getfield(state, -1, "iomodules");
    lua_getglobal(state, "iomodulesV221");
    EXPECT_TRUE(lua_rawequal(state, -1, -2));
    lua_settop(state, 0);
    EXPECT_THAT(printed(), ElementsAre("true\ttrue"));
}

TEST_F(SandboxTest, AGlobalLandsInTheScriptsOwnEnvironmentOnly)
{
    ModuleSpec spec;
    // rawget bypasses metamethods, so nil there beside a successful plain read shows that the
    // value is not held in the _ENV table itself but reached through its metatable.
    spec.moduleScript = R"(
        shared_name = "module"
        print(tostring(rawget(_ENV, "shared_name")), shared_name)
    )";
    // The globals are private to each instance but the string table is shared, so its counter
    // reads 1 in the first instance and 2 in the second.
    spec.instanceScript = R"(
        print("instance sees " .. tostring(shared_name))
        mine = tostring(instance)
        string.added_by_an_instance = (string.added_by_an_instance or 0) + 1
        print("string field " .. string.added_by_an_instance)
    )";
    addModule(1, spec);
    addInstance(10, 1);
    addInstance(11, 1);
    load();
    EXPECT_THAT(printed(), ElementsAre("nil\tmodule", "instance sees nil", "string field 1", "instance sees nil",
                                       "string field 2"));
    lua_State* state = manager.findModule(1)->getLuaState();
    lua_getglobal(state, "shared_name");
    EXPECT_TRUE(lua_isnil(state, -1)); // not in the state's globals
    IoM::pushEnvironment(state, manager.findInstance(10)->getSandboxId());
    lua_getfield(state, -1, "mine");
    // After this lookup slot -1 holds instance 11's value and slot -3 instance 10's, with instance
    // 11's environment between them.
    IoM::pushEnvironment(state, manager.findInstance(11)->getSandboxId());
    lua_getfield(state, -1, "mine");
    EXPECT_STRNE(lua_tostring(state, -1), lua_tostring(state, -3)); // each its own
    lua_settop(state, 0);
}

TEST_F(SandboxTest, AReleasedEnvironmentIsCollectedUnderAKeptClosure)
{
    ModuleSpec spec;
    // The closure reads kept through its environment, while print and tostring are captured as
    // locals so that it can still report once the environment is gone.
    spec.moduleScript = R"(
        kept = "here"
        local print, tostring = print, tostring -- globals vanish with the environment
        module.net_up = function() print("kept is " .. tostring(kept)) end
    )";
    addModule(1, spec);
    load();
    IoMRuntimeModule* module = manager.findModule(1);
    module->handlers().callNetUp(true);
    lua_State* state = module->getLuaState();
    IoM::releaseEnvironment(state, module->getSandboxId());
    {
        LuaBudget::HostSection host(state);
        // Lua frees unreachable objects only when its collector runs, so a full cycle is forced;
        // without it the second call could still find kept.
        lua_gc(state, LUA_GCCOLLECT, 0);
    }
    module->handlers().callNetUp(true);
    IoM::pushEnvironment(state, module->getSandboxId());
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_settop(state, 0);
    EXPECT_THAT(printed(), ElementsAre("kept is here", "kept is nil"));
}

TEST_F(SandboxTest, ApiOneInstancesKnowThemselvesAsModule)
{
    ModuleSpec spec;
    spec.api = SoftwareVersion(1, 0, 0);
    // The body prints during load, whereas the assigned initialise handler prints only at
    // initialiseAll, hence the order of the two lines.
    spec.instanceScript = "print(type(module), tostring(instance)) module.initialise = function() print('one') end";
    addModule(1, spec);
    addInstance(10, 1);
    load();
    manager.initialiseAll();
    EXPECT_THAT(printed(), ElementsAre("userdata\tnil", "one"));
}

TEST_F(SandboxTest, TimeChangeNeedsApi21AndTheTwoInitialiseNamesAreOne)
{
    const struct {
        SoftwareVersion api;
        const char* expected;
    } cases[] = {
        {SoftwareVersion(2, 0, 0), "refused"},
        {SoftwareVersion(2, 0, 5), "refused"},
        {SoftwareVersion(2, 1, 0, SoftwareVersion::ReleaseCandidate, 1), "refused"},
        {SoftwareVersion(2, 1, 0), "set"},
    };
    Archive::ObjectId id = 1;
    for (const auto& test : cases) {
        ModuleSpec spec;
        spec.api = test.api;
        // pcall keeps the refusal from ending the script, so the spelling check still runs. A
        // refused version prints three lines and an accepted one two: 3 * 3 + 2 = 11.
        spec.moduleScript = R"(
            local ok, message = pcall(function() module.time_change = function() end end)
            if ok then print("set") else print("refused") print(message) end
            module.initialize = function() end
            print(tostring(module.initialise == module.initialize))
        )";
        addModule(id++, spec);
    }
    load();
    EXPECT_THAT(printed(), ElementsAre("refused", "time_change requires API version 2.1 or newer", "true", "refused",
                                       "time_change requires API version 2.1 or newer", "true", "refused",
                                       "time_change requires API version 2.1 or newer", "true", "set", "true"));
}

TEST_F(SandboxTest, ConstructorsMakeObjectsBoundToTheRuntimesServices)
{
    ModuleSpec spec;
    // The timer is started while the script loads. Two manager ticks follow, yet the handler runs
    // once. The global keep holds a reference to the timer after the script's locals are gone.
    spec.moduleScript = R"(
        local timer = iomodules.Timer.new()
        local payload = iomodules.Payload.new()
        print(tostring(timer ~= nil), tostring(payload ~= nil), tostring(iomodules.Alarm.new() ~= nil))
        timer.interval = 0
        timer.timeout_handler = function() print("tick") end
        timer:start()
        keep = timer
    )";
    addModule(1, spec);
    load();
    manager.tick(1);
    manager.tick(2);
    EXPECT_THAT(printed(), ElementsAre("true\ttrue\ttrue", "tick"));
}

} // namespace
} // namespace IoMRuntimeTest
