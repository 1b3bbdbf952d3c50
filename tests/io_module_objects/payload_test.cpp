/*
 * Checks how a payload's string or byte table becomes the QIODevice that serves as a request body.
 * Setup snippets create the Lua global p, and payload() returns the C++ object behind it. Tests
 * then read its device directly through contents(), or issue iom.http.request and look at
 * cachedDevice(). A byte table is read when the body is needed, so a bad element shows up as an
 * error of the request and not of the assignment.
 */
#include "io_modules/objects/iom_payload.h"

#include "iom_test_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace PayloadTestFile {

using ::testing::HasSubstr;

class PayloadTest : public ::testing::Test
{
protected:
    // The snippet must run without error, and p stays a global because the tests go on using it
    // from Lua. The result is null if p cannot be converted, hence the assertions in some callers.
    std::shared_ptr<IoMPayload> payload(const std::string& code)
    {
        EXPECT_EQ(runtime.run("p = iom.Payload.new() " + code), "");
        LuaBudget::HostSection host(runtime.lua.state);
        lua_getglobal(runtime.lua.state, "p");
        Lua::CallError error;
        std::shared_ptr<IoMPayload> result;
        Lua::Stack<std::shared_ptr<IoMPayload>>::get(runtime.lua.state, -1, result, error);
        lua_pop(runtime.lua.state, 1);
        return result;
    }
    // Expects a closed device and closes it again, so it can be called repeatedly on one payload.
    // It does not suit a payload after a successful request, which leaves the device open.
    static QByteArray contents(IoMPayload& payload)
    {
        QIODevice* device = payload.device();
        EXPECT_FALSE(device->isOpen());
        device->open(QIODevice::ReadOnly);
        const QByteArray bytes = device->readAll();
        device->close();
        return bytes;
    }
    IoMTestRuntime runtime;
};

TEST_F(PayloadTest, StartsAsAnEmptyString)
{
    const auto p = payload("");
    ASSERT_TRUE(p);
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::STRING);
    EXPECT_EQ(contents(*p), QByteArray());
    EXPECT_NE(runtime.run("p.type = 1"), ""); // read-only
}

TEST_F(PayloadTest, ByteTablesGiveTheirNumbersUpToTheFirstOtherValue)
{
    // The assignment accepts the table as it is. 1.5 comes before 'x', so the read fails on the
    // number and does not get as far as the string that would end it.
    const auto p = payload("p.bytes = {72, 105, 256 + 33, 1.5, 'x', 9}");
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::BYTE_TABLE);
    EXPECT_EQ(runtime.text("return p.string"), "");
    // 1.5 is no byte: the request that asks for the body fails, and nothing
    // is sent.
    EXPECT_THAT(runtime.run("r = iom.http.request({hostname = 'h.test'}, p, nil)"),
                HasSubstr("number has no integer representation"));
    EXPECT_TRUE(runtime.truth("return r == nil"));
    EXPECT_EQ(p->cachedDevice(), nullptr);
    // device() reports the failure as a C++ exception, and the Lua stack must be back at its old
    // height afterwards.
    const int top = lua_gettop(runtime.lua.state);
    EXPECT_THROW(p->device(), std::runtime_error);
    EXPECT_EQ(lua_gettop(runtime.lua.state), top);
}

// The body a request takes from each byte table, read as the script reads
// the table; an error is the request's script error.
TEST_F(PayloadTest, ByteTablesAreReadElementByElementAsAScriptReadsThem)
{
    // A null error means that the request succeeds and body is compared; otherwise error is a part
    // of the message and body is not looked at.
    struct Case
    {
        const char* table;
        QByteArray body;
        const char* error;
    };
    // Integers keep their low byte: 321 - 256 = 65, -1 gives 255, -256 gives 0. Floats count if
    // they are whole, such as 65.0. The first non-number ends the body without error, even '66',
    // so {65, 'x', 1.5} does not reach the 1.5. A float with no integer value raises an error, as
    // does 2^63, one past the largest 64-bit integer.
    const Case cases[] = {
        {"{72, 105, 256 + 33}", "Hi!", nullptr},
        {"{65.0, 66.0, -0.0}", QByteArray("AB\0", 3), nullptr},
        {"{321, -1, 256, -256, 0x7FFFFFFF, math.mininteger}", QByteArray("\x41\xFF\0\0\xFF\0", 6), nullptr},
        {"{65, 66, 'x', 67}", "AB", nullptr},
        {"{65, '66', 67}", "A", nullptr},
        {"{65, {}, 67}", "A", nullptr},
        {"{65, true, 67}", "A", nullptr},
        {"{65, nil, 67}", "A", nullptr},
        {"{}", "", nullptr},
        {"{65, 'x', 1.5}", "A", nullptr},
        {"{65, 1.5}", "", "number has no integer representation"},
        {"{0/0}", "", "number has no integer representation"},
        {"{2^63}", "", "number has no integer representation"},
        {"{1/0}", "", "number has no integer representation"},
        // Through __index: a function, a table, a proxy of another table.
        {"setmetatable({}, {__index = function(t, i) if i <= 3 then return 64 + i end end})", "ABC", nullptr},
        {"setmetatable({72}, {__index = {[2] = 105, [3] = 'x'}})", "Hi", nullptr},
        {"setmetatable({}, {__index = function(t, i) return ({79, 75})[i] end})", "OK", nullptr},
        {"setmetatable({65}, {__index = function(t, i) return 2.5 end})", "", "number has no integer representation"},
        {"setmetatable({}, {__index = function() error('no bytes here') end})", "", "no bytes here"},
    };
    for (const Case& c : cases) {
        const auto p = payload(std::string("p.bytes = ") + c.table);
        ASSERT_TRUE(p) << c.table;
        const std::string error = runtime.run("r = iom.http.request({hostname = 'h.test'}, p, nil)");
        if (c.error) {
            EXPECT_THAT(error, HasSubstr(c.error)) << c.table;
            EXPECT_EQ(p->cachedDevice(), nullptr) << c.table;
            // A failed read leaves no device, so there is nothing more to compare.
            continue;
        }
        ASSERT_EQ(error, "") << c.table;
        QIODevice* device = p->cachedDevice();
        ASSERT_NE(device, nullptr) << c.table;
        EXPECT_TRUE(device->isOpen()) << c.table; // opened by the request
        EXPECT_EQ(device->readAll(), c.body) << c.table;
    }
}

TEST_F(PayloadTest, AnIndexThatNeverEndsIsCutAtTheStatesCap)
{
    // Leaves 256 KiB above what the state uses now, so that the endless table meets the limit
    // soon. It is set before the payload is built.
    runtime.lua.budget.cap = runtime.lua.budget.used + 256 * 1024;
    // rawlen answers 0 for every index without running one instruction.
    const auto p = payload("p.bytes = setmetatable({}, {__index = rawlen})");
    EXPECT_THAT(runtime.run("r = iom.http.request({hostname = 'h.test'}, p, nil)"),
                HasSubstr("a byte table may hold at most"));
    EXPECT_EQ(p->cachedDevice(), nullptr);
}

TEST_F(PayloadTest, AMetamethodThatChangesThePayloadFailsTheRead)
{
    // The metamethod turns the payload into a string and still returns 65. Unless the read notices
    // the change, it would build a body from a table the payload no longer holds.
    const auto p = payload("p.bytes = setmetatable({}, {__index = function(t, i) "
                           "p.string = 'other' if i == 1 then return 65 end end})");
    EXPECT_THAT(runtime.run("r = iom.http.request({hostname = 'h.test'}, p, nil)"),
                HasSubstr("the payload changed while its bytes were read"));
    EXPECT_EQ(p->cachedDevice(), nullptr);
    // The payload is what the metamethod made it.
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::STRING);
    EXPECT_EQ(contents(*p), QByteArray("other"));
}

TEST_F(PayloadTest, AssigningOtherThanATableToBytesLeavesAnEmptyStringPayload)
{
    const auto p = payload("p.bytes = {72, 105}");
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::BYTE_TABLE);
    EXPECT_EQ(contents(*p), QByteArray("Hi"));
    for (const char* value : {"'text'", "nil", "5"}) {
        // {1} is assigned first in each round, so that every value has a byte table to replace and
        // not the empty string left by the round before.
        ASSERT_EQ(runtime.run(std::string("p.bytes = {1} p.bytes = ") + value), "") << value;
        EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::STRING) << value;
        EXPECT_EQ(runtime.text("return p.string"), "") << value;
        EXPECT_TRUE(runtime.truth("return p.bytes == nil")) << value;
        EXPECT_EQ(contents(*p), QByteArray()) << value;
    }
}

TEST_F(PayloadTest, ChangingThePayloadRebuildsTheDevice)
{
    const auto p = payload("p.string = 'abc'");
    // Reading here creates a device for 'abc'. The assignments that follow must not be served from
    // it.
    EXPECT_EQ(contents(*p), QByteArray("abc"));
    ASSERT_EQ(runtime.run("p.bytes = 'not a table'"), "");
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::STRING);
    EXPECT_EQ(contents(*p), QByteArray());
    ASSERT_EQ(runtime.run("p.string = 'x\\0y'"), "");
    // The zero byte is part of the payload, so the expected value needs its length of 3; without
    // it the literal would end after "x".
    EXPECT_EQ(contents(*p), QByteArray("x\0y", 3));
    EXPECT_TRUE(runtime.truth("return p.bytes == nil"));
}

} // namespace PayloadTestFile
