// What module and instance scripts reach of their objects: properties,
// version gates, the shared table, status, names, and what stays safe when
// an instance goes while a script still holds it.

#include "io_modules/iom_lua_api.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_runtime_property.h"
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_http_reply.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/packages/iom_api_versions.h"
#include "script/lua_budget.h"
#include "iom_runtime_project.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>

#include <lua5.3/lua.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace IoMRuntimeTest {
namespace {

// A bare state under a budget of its own, as the runtime makes them.
class BareState
{
public:
    BareState()
        : state(LuaBudget::newState(&budget))
    {
    }
    // The destructor body runs before the members are destroyed, so lua_close still finds the
    // budget the state was made with.
    ~BareState() { lua_close(state); }
    // The type of the global path ("a.b"), LUA_TNONE where a step is missing.
    int typeOf(const char* outer, const char* inner = nullptr) const
    {
        // lua_getglobal returns the type of the value it pushes. The second step is taken only
        // into a table, since indexing nil outside a protected call would end in Lua's panic
        // handler. So ("v2", "Module") gives the type of v2.Module, LUA_TNIL if v2 lacks it, and
        // LUA_TNONE if v2 itself is no table.
        int type = lua_getglobal(state, outer);
        if (inner)
            type = type == LUA_TTABLE ? lua_getfield(state, -1, inner) : LUA_TNONE;
        // Empties the whole stack, not just what was pushed here, so a test cannot keep values of
        // its own there across a call.
        lua_settop(state, 0);
        return type;
    }

    // Must stay above state: members are initialised in declaration order, and the constructor
    // hands the budget's address to newState.
    LuaBudget budget;
    lua_State* state;
};

TEST(IoMLuaApi, RegistersEveryVersionNamespaceAndTheRuntimeClassesButNoControllerInterface)
{
    BareState lua;
    IoM::registerLuaApi(lua.state);
    for (const SoftwareVersion& version : IoM::supportedApiVersions()) {
        const QByteArray name = IoM::apiNamespaceName(version).toUtf8();
        EXPECT_EQ(lua.typeOf(name.constData(), "Trigger"), LUA_TTABLE) << name.constData();
        EXPECT_EQ(lua.typeOf(name.constData(), "Stream"), LUA_TTABLE) << name.constData();
    }
    // LUA_TNIL, unlike LUA_TNONE, also proves that the older namespace table exists and merely
    // lacks the class. InstanceProperty is there at 2.5 but not at 2.4, ModuleTrigger at 2.6 but
    // not at 2.5.
    EXPECT_EQ(lua.typeOf("iomodulesV250", "InstanceProperty"), LUA_TTABLE);
    EXPECT_EQ(lua.typeOf("iomodulesV240", "InstanceProperty"), LUA_TNIL);
    EXPECT_EQ(lua.typeOf("iomodulesV260", "ModuleTrigger"), LUA_TTABLE);
    EXPECT_EQ(lua.typeOf("iomodulesV250", "ModuleTrigger"), LUA_TNIL);
    for (const char* name : {"Module", "InstanceEnvModule", "Instance"})
        EXPECT_EQ(lua.typeOf("v2", name), LUA_TTABLE) << name;
    // With no inner name the result is the type of the global itself, so LUA_TNIL means that no
    // such global is set.
    EXPECT_EQ(lua.typeOf("controllerV1"), LUA_TNIL);
    EXPECT_EQ(lua_gettop(lua.state), 0);
}

TEST(IoMLuaApi, InstanceApiGoesUnderTheNamespaceAndClassNamesGiven)
{
    BareState lua;
    IoM::registerInstanceApi(lua.state, "custom", "Thing");
    EXPECT_EQ(lua.typeOf("custom", "Thing"), LUA_TTABLE);
    // Registering under other names must not create the usual v2 global as a side effect.
    EXPECT_EQ(lua.typeOf("v2"), LUA_TNIL);
    // The name is the one a wrong argument's error gives.
    lua_pushinteger(lua.state, 5);
    // typeOf left the stack empty, so the integer just pushed sits at index 1, where the
    // conversion reads it.
    IoMRuntimeInstance* instance = nullptr;
    Lua::CallError error;
    EXPECT_FALSE(Lua::Stack<IoMRuntimeInstance*>::get(lua.state, 1, instance, error));
    lua_settop(lua.state, 0);
    EXPECT_THAT(std::string(error.text), ::testing::HasSubstr("Thing expected, got number"));
}

// Runs whole modules through a manager and judges them by what their scripts print or log. The
// scripts run inside loadAll, so the project has to be complete before load() is called; later
// steps go through the manager's own calls.
class ModuleObjectsTest : public Project
{
protected:
    void load()
    {
        // Edits committed from here on are only queued in the manager. The tests of this fixture
        // never apply them, so the loaded modules and instances stay as they are.
        changeSink = [this](const Archive::ArrayChangeSignal& signal) { manager.queueObjectChange(signal); };
        manager.loadAll({modulesFolder(), {}, {}});
    }
    // Any log line holding the text.
    bool mentioned(const std::string& text) const
    {
        // Searches inside each line, because an error raised by a script is logged with other text
        // around it.
        for (const LogCapture::Line& line : log.lines)
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    ModuleSpec spec(const SoftwareVersion& api, const QByteArray& moduleScript, const QByteArray& instanceScript = "")
    {
        ModuleSpec result;
        result.api = api;
        result.moduleScript = moduleScript;
        // An empty instance script is replaced by one holding only a Lua comment, so a test that
        // passes nothing still gets an instance script that runs and does nothing.
        result.instanceScript = instanceScript.isEmpty() ? QByteArray("-- nothing") : instanceScript;
        return result;
    }
    static void setInstanceProperty(Archive::ObjectId id, const QVariant& value)
    {
        edit([&] { Archive::editObject<IoMInstance>(id)->setPropertyValue(QStringLiteral("address"), value); });
    }

    // As a member of the derived class it is destroyed before the Project base, so the project's
    // folder and log outlive it.
    IoMRuntimeManager manager;
};

// cleanupAll runs both handlers, and unloadModule afterwards takes down the same module and
// instance again. The exact list proves that neither handler runs a second time and that the
// instance is cleaned up before its module.
TEST_F(ModuleObjectsTest, CleanupHandlersRunOnceThoughCleanupAllAndUnloadBothAsk)
{
    addModule(1, spec(SoftwareVersion(2, 8, 0), "module.cleanup = function() print('module cleanup') end",
                      "instance.cleanup = function() print('instance cleanup') end"));
    addInstance(10, 1);
    load();
    // Needed for the test to mean anything: cleanupAll does nothing while the manager is merely
    // loaded.
    manager.initialiseAll();
    manager.cleanupAll();
    manager.unloadModule(1);
    EXPECT_THAT(printed(), ElementsAre("instance cleanup", "module cleanup"));
}

TEST_F(ModuleObjectsTest, TimeChangeNeedsApi21)
{
    // The edge is the 2.1.0 release itself: its own release candidate sorts below it and is
    // refused, although the major and minor numbers are equal.
    const struct {
        SoftwareVersion api;
        bool allowed;
    } cases[] = {
        {SoftwareVersion(2, 0, 0), false},
        {SoftwareVersion(2, 0, 5), false},
        {SoftwareVersion(2, 1, 0, SoftwareVersion::ReleaseCandidate, 1), false},
        {SoftwareVersion(2, 1, 0), true},
        {SoftwareVersion(2, 1, 1), true},
    };
    Archive::ObjectId id = 1;
    // A refused assignment raises an error, so the print after it on the same line is reached only
    // where the version allows the handler.
    for (const auto& test : cases)
        addModule(id++, spec(test.api, "module.time_change = function() end print('assigned')"));
    load();
    int assigned = 0;
    for (const auto& test : cases)
        assigned += test.allowed ? 1 : 0;
    // Two of the five cases are allowed, so exactly two lines are expected.
    EXPECT_EQ(printed().size(), static_cast<std::size_t>(assigned));
    EXPECT_TRUE(mentioned("time_change requires API version 2.1 or newer"));
    // The refusal ends the script but not the module. The first loop left id at 6, so this checks
    // modules 1 to 5.
    for (Archive::ObjectId loaded = 1; loaded < id; ++loaded)
        EXPECT_NE(manager.findModule(loaded), nullptr);
}

TEST_F(ModuleObjectsTest, NameAndVersionsNeedApi22)
{
    // Under 2.1 the three handlers can be assigned and the first print is reached; only reading
    // the name on the last line raises. The name is therefore missing from the printed lines and
    // its error is found in the log.
    addModule(1, spec(SoftwareVersion(2, 1, 0), R"(
        module.net_up = function() end
        module.initialise = function() end
        module.cleanup = function() end
        print('handlers set')
        print(module.name))"));
    ModuleSpec newer = spec(SoftwareVersion(2, 2, 0), "print(module.name .. ' ' .. module.api_version)");
    newer.name = QStringLiteral("Dimmer");
    addModule(2, newer);
    load();
    EXPECT_THAT(printed(), ElementsAre("handlers set", "Dimmer 2.2.0"));
    EXPECT_TRUE(mentioned("name requires API version 2.2 or newer"));
}

TEST_F(ModuleObjectsTest, PropertiesAreReadFromTheProjectAndUnknownOnesRaise)
{
    // pcall returns false and then the message, and select(2, ...) keeps the message. An unknown
    // name raises through property, while property_object answers nil for the same name.
    addModule(1, spec(SoftwareVersion(2, 8, 0), R"(
        print(module:property('speed'))
        print(select(2, pcall(module.property, module, 'x')))
        print(module:property_object('speed').value)
        print(module:property_object('x') == nil))",
                      R"(
        print(instance:property('address'))
        print(module:property('speed'))
        instance.net_up = function() print(instance:property('address')) end
        print(select(2, pcall(instance.property, instance, 'nope'))))"));
    declare(1);
    addInstance(10, 1);
    setInstanceProperty(10, QStringLiteral("10.0.0.7"));
    load();
    setInstanceProperty(10, QStringLiteral("10.0.0.8"));
    // The value is read at each call: the edit shows without a reload
    // (the change is still queued, not applied).
    manager.networkUp(true);
    EXPECT_THAT(printed(), ElementsAre("5", "Missing property: x", "5", "true", "10.0.0.7", "5",
                                       "Missing property: nope", "10.0.0.8"));
}

TEST_F(ModuleObjectsTest, PropertyObjectNeedsApi25UnlessAskedFor)
{
    // A true second argument lifts the version check, so a 2.0 script can use the object; the last
    // line leaves it out and gets the error. In between, a function stored in is_enabled has to
    // read back as the very same function.
    addModule(1, spec(SoftwareVersion(2, 0, 0), R"(
        print(module:property_object('speed', true).value)
        module.initialise = function() end
        local object = module:property_object('speed', true)
        object.is_enabled = module.initialise
        print(object.is_enabled == module.initialise)
        print(select(2, pcall(module.property_object, module, 'speed'))))"));
    declare(1);
    load();
    EXPECT_THAT(printed(), ElementsAre("5", "true", "property_object requires API version 2.5 or newer"));
}

TEST_F(ModuleObjectsTest, SharedTableAndInitialiseSpellings)
{
    // Both spellings reach one handler: it is assigned as initialize and compared through
    // initialise, which gives the leading "true".
    addModule(1, spec(SoftwareVersion(2, 8, 0), R"(
        module.shared_table.greeting = 'hello'
        module.initialize = function() print('initialised') end
        print(module.initialise == module.initialize))",
                      "print(module.shared_table.greeting) module.shared_table.count = (module.shared_table.count or 0) + 1"));
    addInstance(10, 1);
    addInstance(11, 1);
    load();
    manager.initialiseAll();
    // Each instance finds the greeting, so the module script has run before either instance
    // script. The module's handler prints last because it waits for initialiseAll.
    EXPECT_THAT(printed(), ElementsAre("true", "hello", "hello", "initialised"));
}

TEST_F(ModuleObjectsTest, Api1ScriptsSeeTheInstanceAsModule)
{
    // In an API 1 instance script the name module stands for the instance and instance is nil. The
    // handler assigned here is therefore the instance's, and the empty module script prints
    // nothing.
    addModule(1, spec(SoftwareVersion(1, 4, 0), "", R"(
        print(instance == nil)
        module.initialise = function() print('instance initialise') end)"));
    // A release candidate of 2.0.0 sorts below 2.0.0 and still gets the older naming, so instance
    // is nil here too.
    addModule(2, spec(SoftwareVersion(2, 0, 0, SoftwareVersion::ReleaseCandidate, 1), "", "print(instance == nil)"));
    addInstance(10, 1);
    addInstance(20, 2);
    load();
    manager.initialiseAll();
    EXPECT_THAT(printed(), ElementsAre("true", "true", "instance initialise"));
}

TEST_F(ModuleObjectsTest, AnInstanceWithARunTimeErrorStaysAlive)
{
    // The handler is assigned before the error is raised. It must survive the failed script,
    // unlike the case of a script that does not compile, where no instance is made.
    addModule(1, spec(SoftwareVersion(2, 8, 0), "", R"(
        instance.net_up = function() print('still here') end
        error('broken'))"));
    addInstance(10, 1);
    load();
    ASSERT_NE(manager.findInstance(10), nullptr);
    manager.networkUp(true);
    EXPECT_THAT(printed(), ElementsAre("still here"));
}

// A script that keeps its instance in the shared table must not reach freed
// memory once the instance is gone.
TEST_F(ModuleObjectsTest, AnInstanceKeptInTheSharedTableIsDetachedWhenUnloaded)
{
    addModule(1, spec(SoftwareVersion(2, 8, 0), R"(
        module.net_up = function()
            local kept = module.shared_table.kept
            print(select(2, pcall(function() return kept:name() end)))
            print(pcall(function() kept.cleanup = nil end))
        end)",
                      "module.shared_table.kept = instance print(instance:name())"));
    addInstance(10, 1);
    load();
    // Only the instance goes. The module and its shared table stay, so its net_up handler still
    // runs below and finds the kept object.
    manager.unloadInstance(10);
    manager.networkUp(true);
    const std::vector<std::string> texts = printed();
    // One line is printed by the instance at load, one is the error of the method call on the
    // detached object, and one is the result of the assignment to it.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Relay 0");
    EXPECT_NE(texts[1].find("IO-module object is no longer loaded"), std::string::npos) << texts[1];
    // rfind with position 0 tests for a prefix: print shows pcall's false first, followed by the
    // error message.
    EXPECT_EQ(texts[2].rfind("false", 0), 0u) << texts[2];
}

TEST_F(ModuleObjectsTest, StatusOfDeclaredKeysOnly)
{
    // An undeclared key raises nothing: get_status answers nil and the script goes on to its last
    // line. Both calls leave a line in the log, and the set stores no value.
    addModule(1, spec(SoftwareVersion(2, 2, 0), "", R"(
        instance:set_status('state', 'on')
        print(instance:get_status('state'))
        print(instance:get_status('nope'))
        instance:set_status('nope', 'x'))"));
    // Under 2.1 the method itself is refused with an error, before the question of a valid key
    // matters.
    ModuleSpec older = spec(SoftwareVersion(2, 1, 0), "", "print(select(2, pcall(instance.get_status, instance, 'state')))");
    older.name = QStringLiteral("Old");
    addModule(2, older);
    declare(1);
    addInstance(10, 1);
    addInstance(20, 2);
    load();
    EXPECT_THAT(printed(), ElementsAre("on", "nil", "get_status requires API version 2.2 or newer"));
    EXPECT_EQ(count("instance:get_status called on Relay 0 with invalid key nope"), 1);
    EXPECT_EQ(count("instance:set_status called on Relay 0 with invalid key nope"), 1);
    const IoMStatusValues status = manager.statusOfInstances();
    EXPECT_EQ(status.value(10).value(QStringLiteral("state")), QStringLiteral("on"));
    EXPECT_FALSE(status.value(10).contains(QStringLiteral("nope")));
}

TEST_F(ModuleObjectsTest, APropertyOfARemovedOwnerReadsNil)
{
    addModule(1, spec(SoftwareVersion(2, 8, 0), "-- nothing"));
    load();
    // The property is built directly for owner 999, an id this project never adds, so looking up
    // the owner finds nothing. It must read as nil rather than fail.
    IoMRuntimeProperty<IoMInstance> property(manager.findModule(1)->getLuaState(), 999, QStringLiteral("address"));
    EXPECT_TRUE(property.getPropertyValue().isNil());
}

} // namespace
} // namespace IoMRuntimeTest

namespace IoMRuntimeTest {
namespace {

// What a script reaches by name through `iomodules` follows its declared
// API version.
TEST_F(ModuleObjectsTest, TheVersionNamespaceOffersTheClassesOfItsVersion)
{
    // The names are collected in the order of the list and not in the order of their versions, so
    // Alarm stays last in the output even where ModuleTrigger is missing.
    const QByteArray probe = R"(
        local names = {}
        for _, name in ipairs({'Trigger', 'Condition', 'Action', 'Stream', 'InstanceProperty', 'ModuleProperty',
                               'ModuleTrigger', 'Alarm'}) do
            if iomodules[name] ~= nil then names[#names + 1] = name end
        end
        print(table.concat(names, ' ')))";
    const SoftwareVersion versions[] = {SoftwareVersion(1, 0, 0), SoftwareVersion(2, 5, 0), SoftwareVersion(2, 6, 0)};
    Archive::ObjectId id = 1;
    for (const SoftwareVersion& version : versions)
        addModule(id++, spec(version, probe));
    load();
    EXPECT_THAT(printed(), ElementsAre("Trigger Condition Action Stream",
                                       "Trigger Condition Action Stream InstanceProperty ModuleProperty Alarm",
                                       "Trigger Condition Action Stream InstanceProperty ModuleProperty ModuleTrigger Alarm"));
}

} // namespace
} // namespace IoMRuntimeTest

namespace IoMRuntimeTest {
namespace {

TEST_F(ModuleObjectsTest, UnloadingAModuleReleasesTheRepliesItsScriptLetGo)
{
    addModule(1, spec(SoftwareVersion(2, 8, 0), R"(
        module.shared_table.r = iomodules.http.request({hostname = 'h.test'}, nil, function() end))"));
    load();
    IoMRuntimeModule* module = manager.findModule(1);
    ASSERT_NE(module, nullptr);
    std::shared_ptr<IoMHttpReply> response;
    Lua::CallError error;
    ASSERT_TRUE(module->getSharedTable().rawget("r").get(response, error));
    QPointer<PendingReply> reply = new PendingReply;
    IoMHttp& http = manager.services()->http();
    http.attachReply(response, reply);
    // The test's own shared pointer would keep the response alive past the unload, so it is
    // dropped first. From here on the count of 1 comes from the registry and the script's table.
    response.reset();
    EXPECT_EQ(http.heldCount(), 1u);

    manager.unloadModule(1);
    EXPECT_EQ(http.registrySize(), 0u);
    EXPECT_EQ(http.heldCount(), 0u);
    // deleteLater only posts an event, and no event loop runs in this test. The deferred deletions
    // have to be delivered by hand before the QPointer can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reply.isNull());
}

TEST_F(ModuleObjectsTest, SslConfigurationOffersAddCaCertificateFromTheFirstVersionOn)
{
    const QByteArray probe = R"(
        local configuration = iomodules.net.SslConfiguration.new()
        local ok = pcall(configuration.add_ca_certificate, configuration, iomodules.net.SslCertificate.new('', 0))
        print(type(configuration.add_ca_certificate), ok))";
    const SoftwareVersion versions[] = {SoftwareVersion(2, 1, 0), SoftwareVersion(2, 8, 0)};
    Archive::ObjectId id = 1;
    for (const SoftwareVersion& version : versions)
        addModule(id++, spec(version, probe));
    load();
    // print separates its arguments with a tab, so each line holds the type of the method and the
    // success of the call.
    EXPECT_THAT(printed(), ElementsAre("function\ttrue", "function\ttrue"));
}

TEST(IoMLuaApi, Api1ModuleIsTheInstanceClass)
{
    BareState lua;
    IoM::registerLuaApi(lua.state);
    lua_getglobal(lua.state, "v1");
    ASSERT_EQ(lua_getfield(lua.state, -1, "Module"), LUA_TTABLE);
    lua_getglobal(lua.state, "v2");
    lua_getfield(lua.state, -1, "Instance");
    // The stack now holds v1, v1.Module, v2 and v2.Instance, so -2 is the v2 table. After this
    // push v2.Instance is at index 4 and v2.Module at 5; the v1 class at index 2 must be the same
    // table as the former and not the latter.
    lua_getfield(lua.state, -2, "Module");
    EXPECT_TRUE(lua_rawequal(lua.state, 2, 4));
    EXPECT_FALSE(lua_rawequal(lua.state, 2, 5));
    lua_settop(lua.state, 0);
}

TEST_F(ModuleObjectsTest, ErrorTextsNameTheInstanceClassInEveryVersion)
{
    // In API 1 the instance's methods are reached through module. The 5 takes the place of self,
    // so the call fails on its type before the property name is looked at.
    addModule(1, spec(SoftwareVersion(1, 0, 0), "-- nothing",
                      "local ok, message = pcall(module.property, 5, 'x') print(message)"));
    addModule(2, spec(SoftwareVersion(2, 8, 0), "-- nothing",
                      "local ok, message = pcall(instance.property, 5, 'x') print(message)"));
    addInstance(10, 1);
    addInstance(20, 2);
    load();
    ASSERT_EQ(printed().size(), 2u);
    for (const std::string& line : printed())
        EXPECT_THAT(line, ::testing::HasSubstr("Instance expected, got number"));
}

TEST_F(ModuleObjectsTest, NetworkAndPayloadNamesFollowTheirVersions)
{
    // has() walks a dotted path one step at a time, so net.ICMP looks up net and then ICMP. The
    // table check ends the walk at a missing step instead of raising an error.
    const QByteArray probe = R"(
        local function has(path)
            local value = iomodules
            for part in string.gmatch(path, '[^.]+') do
                if type(value) ~= 'table' then return false end
                value = value[part]
            end
            return value ~= nil
        end
        local names = {}
        for _, name in ipairs({'Stream', 'http.request', 'net.SslSocket', 'Alarm', 'gpio', 'rdm', 'net.SslCertificate',
                               'net.ICMP', 'ModuleTrigger'}) do
            if has(name) then names[#names + 1] = name end
        end
        print(table.concat(names, ' '))
        print(iomodules.http.del == iomodules.http.delete)
        local payload = iomodules.Payload.new()
        print(payload.type, payload.string == '', payload.bytes == nil))";
    const SoftwareVersion versions[] = {SoftwareVersion(1, 0, 0), SoftwareVersion(2, 3, 0), SoftwareVersion(2, 4, 0)};
    Archive::ObjectId id = 1;
    for (const SoftwareVersion& version : versions)
        addModule(id++, spec(version, probe));
    load();
    // Each version prints three lines. Version 2.3 has five names more than 1.0, and 2.4 adds only
    // net.ICMP; ModuleTrigger appears in none of them. The del alias and the state of a new
    // Payload are the same throughout.
    EXPECT_THAT(printed(), ElementsAre("Stream http.request net.SslSocket", "true", "0\ttrue\ttrue",
                                       "Stream http.request net.SslSocket Alarm gpio rdm net.SslCertificate", "true",
                                       "0\ttrue\ttrue",
                                       "Stream http.request net.SslSocket Alarm gpio rdm net.SslCertificate net.ICMP",
                                       "true", "0\ttrue\ttrue"));
}

} // namespace
} // namespace IoMRuntimeTest
