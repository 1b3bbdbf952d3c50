/*
 * Scripts create IO objects, bind them to GPIO resources and read their state, while the C++ side
 * checks results, log lines and the registry's count. The fixture places resources in Lua as
 * globals; scripts take them with bind and give them up with close or through garbage collection.
 * Bindings live in a registry shared by the runtime context, so what one object holds decides
 * whether another can bind, and the statements inside a test depend on their order. Tests without
 * the fixture cover which classes a software version registers and what new returns once the
 * context is detached.
 */
#include "io_modules/objects/iom_gpio_registry.h"

#include "iom_test_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace InputsOutputsTestFile {

class InputsOutputsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // out1 and out1again are separate values with equal contents, which shows that a binding
        // goes by the resource's value and not by the Lua object. in1 and level1 repeat the same
        // address and number but differ in type, and both can be bound at once.
        runtime.setGlobal("out1", DigitalOutputResource({100, 0}, 1));
        runtime.setGlobal("out1again", DigitalOutputResource({100, 0}, 1));
        runtime.setGlobal("in1", DigitalInputResource({100, 0}, 1));
        runtime.setGlobal("level1", AnalogInputResource({100, 0}, 1));
        runtime.setGlobal("level2", AnalogInputResource({100, 0}, 2));
    }
    IoMTestRuntime runtime;
};

TEST_F(InputsOutputsTest, AResourceIsBoundByOneObjectAtATime)
{
    ASSERT_EQ(runtime.run("a = iom.DigitalOutput.new() b = iom.DigitalOutput.new()"), "");
    EXPECT_TRUE(runtime.truth("return a:bind(out1)"));
    EXPECT_FALSE(runtime.truth("return b:bind(out1again)"));
    EXPECT_FALSE(runtime.truth("return a:bind(out1)")); // a stays bound
    ASSERT_EQ(runtime.run("a.state = true"), "");
    EXPECT_TRUE(runtime.truth("return a.state"));
    ASSERT_EQ(runtime.run("a:close()"), "");
    EXPECT_TRUE(runtime.truth("return b:bind(out1again)"));
}

TEST_F(InputsOutputsTest, AStaleCloseLeavesAnotherObjectsBinding)
{
    // The second a:close() runs after b has taken out1, so a release must not free a resource that
    // another object holds by then.
    ASSERT_EQ(runtime.run("a = iom.DigitalOutput.new() b = iom.DigitalOutput.new() "
                          "a:bind(out1) a:close() b:bind(out1) b.state = true a:close()"),
              "");
    EXPECT_TRUE(runtime.truth("return b.state"));
    EXPECT_FALSE(runtime.truth("return a.state"));
    // The line comes from a.state alone: a is unbound and reads false, while b is still bound and
    // logs nothing.
    EXPECT_EQ(runtime.count("Queried state of unbound DigitalOutput"), 1);
}

TEST_F(InputsOutputsTest, OutputStateFollowsLuaTruthOnlyWhileBound)
{
    // This write comes before any binding and is dropped, so the state is still false after the
    // bind below.
    ASSERT_EQ(runtime.run("o = iom.DigitalOutput.new() o.state = true"), "");
    EXPECT_TRUE(runtime.truth("return o:bind(out1)"));
    EXPECT_FALSE(runtime.truth("return o.state"));
    ASSERT_EQ(runtime.run("o.state = 1"), "");
    EXPECT_TRUE(runtime.truth("return o.state"));
    ASSERT_EQ(runtime.run("o.state = nil"), "");
    EXPECT_FALSE(runtime.truth("return o.state"));
    // Writing to an unbound output is not a query, so the first assignment logged nothing either.
    EXPECT_EQ(runtime.count("Queried state of unbound DigitalOutput"), 0);
}

TEST_F(InputsOutputsTest, AnUnboundDigitalInputLogsEachQuery)
{
    ASSERT_EQ(runtime.run("d = iom.DigitalInput.new() local a, b = d.state, d.state"), "");
    EXPECT_EQ(runtime.count("Queried state of unbound DigitalInput"), 2);
    EXPECT_TRUE(runtime.truth("return d:bind(in1)"));
    // d.state is false, so Lua goes on to evaluate d.held; both are read while bound and the count
    // stays at 2.
    EXPECT_FALSE(runtime.truth("return d.state or d.held"));
    EXPECT_EQ(runtime.count("Queried state of unbound DigitalInput"), 2);
}

TEST_F(InputsOutputsTest, InputsNeverChangeAndCallNoHandler)
{
    ASSERT_EQ(runtime.run("a = iom.AnalogInput.new() d = iom.DigitalInput.new() called = false "
                          "a.level_changed_handler = function() called = true end "
                          "d.state_changed_handler = function() called = true end"),
              "");
    EXPECT_TRUE(runtime.truth("return a.level == nil"));
    EXPECT_TRUE(runtime.truth("return a:bind(level1) and d:bind(in1)"));
    for (int t = 1; t <= 5; ++t)
        runtime.refresh(t);
    EXPECT_EQ(runtime.integer("return a.level"), 0);
    EXPECT_FALSE(runtime.truth("return called or d.state"));
}

TEST_F(InputsOutputsTest, DestroyingAnInputReleasesEveryBindingItHolds)
{
    ASSERT_EQ(runtime.run("a = iom.AnalogInput.new() other = iom.AnalogInput.new()"), "");
    // One object can hold several bindings. The later one, level2, is the one that close gives up.
    EXPECT_TRUE(runtime.truth("return a:bind(level1) and a:bind(level2)"));
    ASSERT_EQ(runtime.run("a:close()"), "");
    EXPECT_TRUE(runtime.truth("return a.level == nil"));
    EXPECT_FALSE(runtime.truth("return other:bind(level1)")); // close released level2 only
    // The global must be cleared first, or the object would stay reachable and its remaining
    // binding would not be released.
    ASSERT_EQ(runtime.run("a = nil collectgarbage() collectgarbage()"), "");
    EXPECT_TRUE(runtime.truth("return other:bind(level1)"));
    // What remains is other's hold on level1; if level2 were still held the count would be 2.
    EXPECT_EQ(runtime.context.gpioRegistry()->boundCount(), 1u);
}

TEST_F(InputsOutputsTest, BadArgumentsRaiseScriptErrors)
{
    ASSERT_EQ(runtime.run("o = iom.DigitalOutput.new()"), "");
    EXPECT_THAT(runtime.run("o:bind(nil)"), HasSubstr("nil passed to reference"));
    EXPECT_THAT(runtime.run("o:bind(in1)"), HasSubstr("DigitalOutputInterface expected, got userdata"));
    EXPECT_THAT(runtime.run("o:bind({1, 2})"), HasSubstr("expected, got table"));
    // The dot call passes 5 as self, and any error text is accepted here.
    EXPECT_THAT(runtime.run("o.bind(5, out1)"), ::testing::Not(""));
    // The failed calls above must leave out1 free and o usable.
    EXPECT_TRUE(runtime.truth("return o:bind(out1)"));
}

TEST(InputsOutputsVersions, ClassesComeWithTheirApiVersion)
{
    IoMTestRuntime old(SoftwareVersion(1, 0, 0));
    EXPECT_TRUE(old.truth("return iom.Timer ~= nil and iom.Stream ~= nil and iom.Alarm == nil and iom.gpio == nil"));
    // A release candidate of 2.0.0 ranks below 2.0.0 itself, so classes that arrive with 2.0.0 are
    // absent.
    IoMTestRuntime candidate(SoftwareVersion(2, 0, 0, SoftwareVersion::ReleaseCandidate, 1));
    EXPECT_TRUE(candidate.truth("return iom.DigitalOutput == nil and iom.Serial == nil"));
    IoMTestRuntime two(SoftwareVersion(2, 0, 0));
    EXPECT_TRUE(two.truth("return iom.DigitalOutput ~= nil and iom.Serial ~= nil and iom.Stopwatch ~= nil "
                          "and iom.SerialInterface ~= nil and iom.gpio.AnalogInputInterface ~= nil"));
}

TEST(InputsOutputsWithoutRuntime, NewGivesNil)
{
    IoMTestRuntime runtime;
    // The classes stay registered after the detach, so new can still be called and answers nil
    // instead of raising an error.
    IoMRuntimeContext::detach(runtime.lua.state);
    EXPECT_TRUE(runtime.truth("return iom.DigitalOutput.new() == nil and iom.AnalogInput.new() == nil "
                              "and iom.Serial.new() == nil and iom.Timer.new() == nil and iom.Alarm.new() == nil "
                              "and iom.Stopwatch.new() == nil"));
}

} // namespace InputsOutputsTestFile

namespace InputsOutputsTestFile {

TEST_F(InputsOutputsTest, PropertyValuesBecomeScriptResourcesAndBack)
{
    lua_State* state = runtime.lua.state;
    {
        LuaBudget::HostSection host(state);
        ASSERT_TRUE(IoM::pushResource(state, QVariant::fromValue(DigitalOutputResource({100, 0}, 4))));
        lua_setglobal(state, "fromProperty");
        // A QVariant that holds no resource is refused through the return value.
        EXPECT_FALSE(IoM::pushResource(state, QVariant(5)));
    }
    EXPECT_TRUE(runtime.truth("return iom.DigitalOutput.new():bind(fromProperty)"));

    LuaBudget::HostSection host(state);
    lua_getglobal(state, "in1");
    const QVariant back = IoM::resourceAt(state, -1);
    lua_pushinteger(state, 3);
    // An integer on the stack gives an invalid QVariant, so callers can test isValid instead of
    // catching an error.
    EXPECT_FALSE(IoM::resourceAt(state, -1).isValid());
    lua_pop(state, 2);
    // The exact type has to survive the round trip, since in1 and level1 differ in nothing else.
    ASSERT_EQ(back.metaType(), QMetaType::fromType<DigitalInputResource>());
    EXPECT_EQ(back.value<DigitalInputResource>().getNumber(), 1);
}

} // namespace InputsOutputsTestFile
