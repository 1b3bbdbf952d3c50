#include "io_modules/objects/iom_payload.h"

#include "iom_test_runtime.h"

#include <gtest/gtest.h>

namespace PayloadTestFile {

class PayloadTest : public ::testing::Test
{
protected:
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
    const auto p = payload("p.bytes = {72, 105, 256 + 33, 1.5, 'x', 9}");
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::BYTE_TABLE);
    EXPECT_EQ(runtime.text("return p.string"), "");
    EXPECT_EQ(contents(*p), QByteArray("Hi!\x01", 4));
}

TEST_F(PayloadTest, ChangingThePayloadRebuildsTheDevice)
{
    const auto p = payload("p.string = 'abc'");
    EXPECT_EQ(contents(*p), QByteArray("abc"));
    ASSERT_EQ(runtime.run("p.bytes = 'not a table'"), "");
    EXPECT_EQ(runtime.integer("return p.type"), IoMPayload::STRING);
    EXPECT_EQ(contents(*p), QByteArray());
    ASSERT_EQ(runtime.run("p.string = 'x\\0y'"), "");
    EXPECT_EQ(contents(*p), QByteArray("x\0y", 3));
    EXPECT_TRUE(runtime.truth("return p.bytes == nil"));
}

} // namespace PayloadTestFile
