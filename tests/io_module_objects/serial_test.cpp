/*
 * Exercises iom.Serial objects together with the serial manager, which records which ports are
 * taken and buffers the bytes of each. SetUp opens two objects, a and b, but leaves them without a
 * port; each test binds them as it needs. The tests play the back end through appendReceived,
 * takePending and the bytesWritten signal, while runtime.refresh empties what is waiting to be
 * written.
 */
#include "io_modules/objects/iom_serial_manager.h"

#include "iom_test_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SerialTestFile {

class SerialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripts see the ports as globals with the same numbers as the C++ members port1 and
        // port2, so both sides speak of the same port.
        runtime.setGlobal("port1", SerialResource({100, 1}));
        runtime.setGlobal("port2", SerialResource({100, 2}));
        ASSERT_EQ(runtime.run("a = iom.Serial.new() b = iom.Serial.new() "
                              "a:open(iom.Stream.READ_WRITE_MODE) b:open(iom.Stream.READ_WRITE_MODE)"),
                  "");
    }
    IoMSerialManager& manager() { return *runtime.context.serialManager(); }

    IoMTestRuntime runtime;
    const SerialResource port1 {{100, 1}};
    const SerialResource port2 {{100, 2}};
};

TEST_F(SerialTest, WritesWaitUntilTheNextRefreshAndReadsFindNothing)
{
    ASSERT_TRUE(runtime.truth("return a:bind(port1)"));
    EXPECT_EQ(runtime.integer("return a:write_string('hello')"), 5);
    EXPECT_EQ(runtime.integer("return a.bytes_to_write"), 5);
    // The five bytes stay counted in bytes_to_write until this refresh, which clears them without
    // any back end having taken them.
    runtime.refresh(1);
    EXPECT_EQ(runtime.integer("return a.bytes_to_write"), 0);
    EXPECT_EQ(runtime.integer("return #a:read_bytes(100)"), 0);
    EXPECT_TRUE(runtime.truth("return a.at_end and not a.can_read_line and a.sequential"));
    // The stream is sequential, so seeking fails; the callback still runs within the call and
    // receives false.
    EXPECT_TRUE(runtime.truth("local r a:seek_async(10, function(s, v) r = v end) return r == false"));
}

TEST_F(SerialTest, ABackEndFeedsTheReceiveBuffer)
{
    ASSERT_TRUE(runtime.truth("return a:bind(port1)"));
    ASSERT_EQ(runtime.run("a.ready_read_handler = function(s) lines = (lines or '') .. s:read_line_string(100) end"), "");
    // All seven bytes are accepted and the handler runs during the call. It takes one line,
    // "one\n", and leaves the three bytes of "two" in the buffer.
    EXPECT_EQ(manager().appendReceived(port1, "one\ntwo"), 7);
    EXPECT_EQ(runtime.text("return lines"), "one\n");
    EXPECT_TRUE(runtime.truth("return not a.at_end and a.bytes_available == 3"));
    EXPECT_EQ(manager().appendReceived(port2, "x"), -1); // not registered
    EXPECT_EQ(runtime.integer("return a:write_bytes({65, 66})"), 2);
    // Asking for more than is waiting returns just what is there.
    EXPECT_EQ(manager().takePending(port1, 10), QByteArray("AB"));
}

TEST_F(SerialTest, ABackEndsWriteNoticeReachesOnlyThatPortsHandler)
{
    ASSERT_TRUE(runtime.truth("return a:bind(port1) and b:bind(port2)"));
    ASSERT_EQ(runtime.run("a.bytes_written_handler = function(s, n) sentA = n end "
                          "b.bytes_written_handler = function(s, n) sentB = n end"),
              "");
    emit manager().bytesWritten(3, port1);
    EXPECT_EQ(runtime.integer("return sentA"), 3);
    EXPECT_TRUE(runtime.truth("return sentB == nil"));
}

TEST_F(SerialTest, AFailedBindKeepsTheObjectOffTheHeldPort)
{
    ASSERT_EQ(runtime.run("a.about_to_close_handler = function() closedA = (closedA or 0) + 1 end "
                          "b.about_to_close_handler = function() closedB = true end"),
              "");
    ASSERT_TRUE(runtime.truth("return a:bind(port1)"));
    // a holds port1, so b ends up without a port. Its write answers -1, and nothing of it lands in
    // a's buffer.
    EXPECT_FALSE(runtime.truth("return b:bind(port1)"));
    EXPECT_EQ(runtime.integer("return b:write_string('x')"), -1);
    EXPECT_EQ(runtime.integer("return a.bytes_to_write"), 0);
    // b has no port, so closing it must neither call its handler nor free a's port. The second
    // close of a must not call the handler again.
    ASSERT_EQ(runtime.run("b:close() a:close() a:close()"), "");
    EXPECT_EQ(runtime.integer("return closedA"), 1);
    EXPECT_FALSE(runtime.truth("return closedB"));
    EXPECT_FALSE(manager().isRegistered(port1));
    EXPECT_TRUE(runtime.truth("return b:bind(port1)"));
}

TEST_F(SerialTest, RebindingOrDestroyingReleasesThePort)
{
    // Binding to a second port gives up the first one, which b can then take.
    ASSERT_TRUE(runtime.truth("return a:bind(port1) and a:bind(port2)"));
    EXPECT_FALSE(manager().isRegistered(port1));
    EXPECT_TRUE(runtime.truth("return b:bind(port1)"));
    // Lua finalizes an unreachable object in one cycle and frees it in a later one, hence the
    // second pass.
    ASSERT_EQ(runtime.run("a = nil collectgarbage() collectgarbage()"), "");
    EXPECT_FALSE(manager().isRegistered(port2));
}

TEST_F(SerialTest, AHandlerMayCloseOrDropItsOwnPort)
{
    ASSERT_TRUE(runtime.truth("return a:bind(port1)"));
    // The handler closes the port again, drops the last global reference and collects, all while
    // the outer close is still running. The object must survive through s, the nested close must
    // not recurse without end, and is_open is still true at this point.
    ASSERT_EQ(runtime.run("a.about_to_close_handler = function(s) s:close() a = nil collectgarbage() "
                          "seen = s.is_open end "
                          "a:close()"),
              "");
    EXPECT_TRUE(runtime.truth("return seen"));
    ASSERT_EQ(runtime.run("collectgarbage()"), "");
    EXPECT_FALSE(manager().isRegistered(port1));
}

TEST_F(SerialTest, UnsupportedOpenModesAreRefused)
{
    for (const int mode : {0, 1 + 4, 2 + 8, 1 + 0x10, 3 + 0x20}) {
        // Cleared in each round, so that the count below belongs to this mode alone: one log line
        // for each refusal.
        runtime.log.lines.clear();
        EXPECT_FALSE(runtime.truth("local c = iom.Serial.new() return c:open(" + std::to_string(mode) + ")")) << mode;
        EXPECT_EQ(runtime.count("Serial: Unsupported open mode"), 1) << mode;
    }
    EXPECT_TRUE(runtime.truth("local c = iom.Serial.new() return c:open(1) and c.is_open"));
}

TEST_F(SerialTest, TheBuffersAreBounded)
{
    ASSERT_TRUE(runtime.truth("return a:bind(port1)"));
    EXPECT_EQ(runtime.integer("return a:write_string(string.rep('x', 800000))"), 800000);
    // The second write is accepted only as far as the buffer has room, and the return value says
    // how much was taken. A script that ignores it loses the rest.
    EXPECT_EQ(runtime.integer("return a:write_string(string.rep('x', 800000))"),
              IoMSerialManager::BufferLimit - 800000);
    // The receive side is cut at the same limit: of the ten extra bytes none is stored.
    EXPECT_EQ(manager().appendReceived(port1, QByteArray(IoMSerialManager::BufferLimit + 10, 'y')),
              IoMSerialManager::BufferLimit);
    runtime.refresh(1);
    // The refresh emptied the write buffer, so there is room again.
    EXPECT_EQ(runtime.integer("return a:write_string('z')"), 1);
}

} // namespace SerialTestFile
