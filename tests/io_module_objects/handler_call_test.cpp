/*
 * Checks what happens when a script handler is missing, is no function, fails, or changes the
 * objects around it while it runs. Most tests go through a timer with interval 0, which calls its
 * handler at each refresh once its cycle has begun; the last one calls IoMLuaUtils::callHandler
 * directly. Failures are expected as log lines, and the runtime has to go on working afterwards.
 */
#include "io_modules/objects/iom_lua_utils.h"
#include "iom_test_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace HandlerCallTestFile {

// SetUp uses up the refresh at 1 to open the cycle, so tests count on from 2 and the first refresh
// they make already calls the handler.
class HandlerCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runtime.run("calls = 0 t = iom.Timer.new() t.interval = 0 t:start()"), "");
        runtime.refresh(1); // the timer's cycle starts; each refresh after expires it
    }
    IoMTestRuntime runtime;
};

TEST_F(HandlerCallTest, ANumberIsReportedOncePerEventAndNilIsSilent)
{
    ASSERT_EQ(runtime.run("t.timeout_handler = 5"), "");
    runtime.refresh(2);
    runtime.refresh(3);
    EXPECT_EQ(runtime.count("Timer timeout handler must be a function."), 2);
    EXPECT_EQ(runtime.integer("return t.timeout_handler"), 5); // the value stays set

    ASSERT_EQ(runtime.run("t.timeout_handler = nil"), "");
    // Comparing the number of lines shows that nil logs nothing at all, not just that the known
    // message is absent.
    const std::size_t lines = runtime.log.lines.size();
    runtime.refresh(4);
    EXPECT_EQ(runtime.log.lines.size(), lines);
}

TEST_F(HandlerCallTest, AnErrorIsLoggedVerbatimAndTheHandlerRunsAgain)
{
    // The percent signs would be read as placeholders if the error text were ever used as a format
    // string. Lua puts the chunk name and line before the text, hence the "[string" after the
    // prefix.
    ASSERT_EQ(runtime.run("t.timeout_handler = function() calls = calls + 1 error('100% broken %s %d') end"), "");
    runtime.refresh(2);
    runtime.refresh(3);
    EXPECT_EQ(runtime.integer("return calls"), 2);
    const std::string line = runtime.log.startingWith(LogCategory::Trigger, LogLevel::Normal, "Error calling ");
    EXPECT_THAT(line, StartsWith("Error calling Timer timeout handler: [string"));
    EXPECT_THAT(line, HasSubstr(": 100% broken %s %d"));
}

TEST_F(HandlerCallTest, AnErrorValueThatIsNoTextLogsNothingAfterTheName)
{
    // A table has no text to show, so the line ends after the colon and space.
    ASSERT_EQ(runtime.run("t.timeout_handler = function() error({}) end"), "");
    runtime.refresh(2);
    EXPECT_EQ(runtime.count("Error calling Timer timeout handler: "), 1);
}

TEST_F(HandlerCallTest, AHandlerThatDropsItsObjectKeepsItAliveUntilItReturns)
{
    // Clearing t leaves the self argument as the script's reference to the timer. Reading
    // self.interval after the collections would fail if the call did not keep the object alive.
    ASSERT_EQ(runtime.run(R"(
        t.single_shot = false
        t.timeout_handler = function(self)
            t = nil
            collectgarbage() collectgarbage()
            seen = self.interval
            self:stop()
        end)"),
              "");
    runtime.refresh(2);
    EXPECT_EQ(runtime.integer("return seen"), 0);
    // With the handler returned and the timer stopped, nothing holds the object any more, and a
    // collection takes it out of the context's list.
    ASSERT_EQ(runtime.run("collectgarbage() collectgarbage()"), "");
    EXPECT_EQ(runtime.context.timers()->size(), 0u);
    runtime.refresh(3); // nothing left to call
}

// The handler takes 20 timers away while a refresh is under way, so a refresh must not depend on
// the list staying as it was. The one timer left at the end is t.
TEST_F(HandlerCallTest, AHandlerMayStopAndDropOtherTimers)
{
    ASSERT_EQ(runtime.run(R"(
        others = {}
        for i = 1, 20 do
            local o = iom.Timer.new() o.interval = 0 o.timeout_handler = function() calls = calls + 1 end o:start()
            others[i] = o
        end
        t.timeout_handler = function()
            for i = 1, 20 do others[i]:stop() end
            others = nil
            collectgarbage() collectgarbage()
        end)"),
              "");
    runtime.refresh(2); // starts the others
    runtime.refresh(3);
    runtime.refresh(4);
    EXPECT_EQ(runtime.context.timers()->size(), 1u);
}

} // namespace HandlerCallTestFile

namespace HandlerCallTestFile {

TEST_F(HandlerCallTest, AHandlerOverTheMemoryCapFailsAndIsLogged)
{
    // Leaves room for 256 KiB, so the 1 MiB string cannot be made and the error comes before calls
    // is assigned.
    runtime.lua.budget.cap = runtime.lua.budget.used + 256 * 1024;
    ASSERT_EQ(runtime.run("t.timeout_handler = function() local s = string.rep('x', 1024 * 1024) calls = #s end"),
              "");
    runtime.refresh(2);
    EXPECT_THAT(runtime.log.startingWith(LogCategory::Trigger, LogLevel::Normal, "Error calling Timer timeout handler: "),
                HasSubstr("not enough memory"));
    // With the usual cap back, the same handler runs through: the failed call has neither removed
    // it nor damaged the state.
    runtime.lua.budget.cap = LuaBudget::defaultCapBytes;
    runtime.refresh(3);
    EXPECT_EQ(runtime.integer("return calls"), 1024 * 1024);
}

} // namespace HandlerCallTestFile

namespace HandlerCallTestFile {

struct UnregisteredRecord
{
    int value = 0;
};

// A host exception while the arguments are pushed (here a class the state
// never registered) is a failed call, not an exception leaving the runtime.
TEST(HandlerCallHostErrors, AHostExceptionIsLoggedAsAHandlerError)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("called = false handler = function() called = true end"), "");
    const Lua::Ref handler = Lua::Ref::global(runtime.lua.state, "handler");
    // The exception can come when part of the call is already on the Lua stack. The same top
    // afterwards shows that those values were taken off again; leftovers would pile up with each
    // failed call.
    const int top = lua_gettop(runtime.lua.state);
    EXPECT_TRUE(IoMLuaUtils::callHandler(handler, QStringLiteral("Test handler"), UnregisteredRecord()).isNil());
    EXPECT_EQ(lua_gettop(runtime.lua.state), top);
    EXPECT_EQ(runtime.count("Error calling Test handler: The class is not registered in LuaBridge"), 1);
    EXPECT_FALSE(runtime.truth("return called"));
}

} // namespace HandlerCallTestFile
