// HTTP Responses belong to the script environment that made them: the
// instances of a module share its Lua state, so removing one instance must
// let go of exactly that instance's outstanding replies while its module and
// the other instances keep theirs.

#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_sandbox.h"
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_http_reply.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "script/lua_budget.h"
#include "iom_runtime_project.h"

#include <QCoreApplication>
#include <QPointer>

#include <lua5.3/lua.h>

#include <gtest/gtest.h>

#include <map>

namespace IoMRuntimeTest {
namespace {

// One request made straight from the script, one through a local function
// that names no global (it has no _ENV of its own) called under pcall.
const QByteArray requestingInstance = R"(
    pending = iomodules.http.request({hostname = 'h.test'}, nil, function() end)
    local request = iomodules.http.request
    local function make() return request({hostname = 'h.test'}, nil, function() end) end
    nested = select(2, pcall(make)))";

class InstanceRepliesTest : public Project
{
protected:
    void load()
    {
        changeSink = [this](const Archive::ArrayChangeSignal& signal) { manager.queueObjectChange(signal); };
        manager.loadAll({modulesFolder(), {}, {}});
    }
    // Module 1, whose script makes a request of its own, with instances 10
    // and 11 that make two each.
    void loadRequestingModule()
    {
        ModuleSpec spec;
        spec.moduleScript = "module.shared_table.r = iomodules.http.request({hostname = 'h.test'}, nil, function() end)";
        spec.instanceScript = requestingInstance;
        addModule(1, spec);
        addInstance(10, 1);
        addInstance(11, 1);
        load();
    }
    IoMHttp& http() { return manager.services()->http(); }

    // The Response a script keeps in the variable of its sandbox.
    std::shared_ptr<IoMHttpReply> responseIn(lua_State* state, const QUuid& sandbox, const char* name)
    {
        LuaBudget::HostSection host(state);
        IoM::pushEnvironment(state, sandbox);
        lua_getfield(state, -1, name);
        std::shared_ptr<IoMHttpReply> response;
        Lua::CallError error;
        EXPECT_TRUE(Lua::Ref(state, -1).get(response, error)) << name;
        lua_pop(state, 2);
        return response;
    }

    // What a sender does with the network reply it gets for a request.
    QPointer<PendingReply> send(const std::shared_ptr<IoMHttpReply>& response)
    {
        auto* reply = new PendingReply;
        http().attachReply(response, reply);
        return reply;
    }

    IoMRuntimeManager manager;
};

TEST_F(InstanceRepliesTest, ARequestRecordsTheSandboxOfTheScriptThatMadeIt)
{
    loadRequestingModule();
    IoMRuntimeModule* module = manager.findModule(1);
    ASSERT_NE(module, nullptr);
    for (Archive::ObjectId id : {10u, 11u}) {
        IoMRuntimeInstance* instance = manager.findInstance(id);
        ASSERT_NE(instance, nullptr);
        for (const char* name : {"pending", "nested"}) {
            const std::shared_ptr<IoMHttpReply> response = responseIn(module->getLuaState(), instance->getSandboxId(), name);
            ASSERT_NE(response, nullptr);
            EXPECT_EQ(response->sandbox(), instance->getSandboxId()) << id << " " << name;
        }
    }
    std::shared_ptr<IoMHttpReply> moduleResponse;
    Lua::CallError error;
    ASSERT_TRUE(module->getSharedTable().rawget("r").get(moduleResponse, error));
    EXPECT_FALSE(moduleResponse->sandbox().isNull());
    EXPECT_NE(moduleResponse->sandbox(), manager.findInstance(10)->getSandboxId());
    EXPECT_NE(moduleResponse->sandbox(), manager.findInstance(11)->getSandboxId());
}

TEST_F(InstanceRepliesTest, RemovingOneInstanceReleasesOnlyItsOwnReplies)
{
    loadRequestingModule();
    IoMRuntimeModule* module = manager.findModule(1);
    ASSERT_NE(module, nullptr);
    lua_State* state = module->getLuaState();

    std::map<Archive::ObjectId, std::vector<QPointer<PendingReply>>> replies;
    for (Archive::ObjectId id : {10u, 11u})
        for (const char* name : {"pending", "nested"})
            replies[id].push_back(send(responseIn(state, manager.findInstance(id)->getSandboxId(), name)));
    std::shared_ptr<IoMHttpReply> moduleResponse;
    Lua::CallError error;
    ASSERT_TRUE(module->getSharedTable().rawget("r").get(moduleResponse, error));
    const QPointer<PendingReply> moduleReply = send(moduleResponse);
    moduleResponse.reset();
    ASSERT_EQ(http().heldCount(), 5u);

    remove<IoMInstance>(10);
    manager.applyObjectChanges();
    ASSERT_EQ(manager.findInstance(10), nullptr);
    ASSERT_EQ(manager.findModule(1), module);
    EXPECT_EQ(http().heldCount(), 3u);
    EXPECT_EQ(http().registrySize(), 3u);

    // Once the removed instance's variables are collected its replies go;
    // the others are still held by the registry.
    {
        LuaBudget::HostSection host(state);
        lua_gc(state, LUA_GCCOLLECT, 0);
        lua_gc(state, LUA_GCCOLLECT, 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<PendingReply>& reply : replies[10])
        EXPECT_TRUE(reply.isNull());
    for (const QPointer<PendingReply>& reply : replies[11])
        EXPECT_FALSE(reply.isNull());
    EXPECT_FALSE(moduleReply.isNull());

    manager.unloadModule(1);
    EXPECT_EQ(http().heldCount(), 0u);
    EXPECT_EQ(http().registrySize(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<PendingReply>& reply : replies[11])
        EXPECT_TRUE(reply.isNull());
    EXPECT_TRUE(moduleReply.isNull());
}

TEST_F(InstanceRepliesTest, ARequestMadeByTheCleanupHandlerGoesWithItsInstance)
{
    ModuleSpec spec;
    spec.instanceScript = R"(
        instance.cleanup = function()
            late = iomodules.http.request({hostname = 'h.test'}, nil, function() end)
        end)";
    addModule(1, spec);
    addInstance(10, 1);
    load();
    ASSERT_NE(manager.findInstance(10), nullptr);
    EXPECT_EQ(http().registrySize(), 0u);
    manager.unloadInstance(10);
    EXPECT_EQ(http().registrySize(), 0u);
    EXPECT_NE(manager.findModule(1), nullptr);
}

} // namespace
} // namespace IoMRuntimeTest
