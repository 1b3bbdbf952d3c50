/*
 * Drives an IoMStream from Lua scripts and checks what it does to an in-memory QBuffer. The
 * fixture publishes one stream as the global s; a test usually installs a buffer with
 * attachBuffer, runs script text through the runtime, and compares the script's answer, the
 * reported messages or the buffer's bytes. Callbacks given to the _async calls have run by the
 * time the call returns, so a script can check their results in its next statement without an
 * event loop. The later tests cover the restricted stream that read callbacks receive, and calls
 * made from inside a coroutine.
 */
#include "io_modules/objects/iom_stream.h"

#include "iom_test_runtime.h"

#include <QBuffer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::HasSubstr;

namespace StreamTestFile {

class StreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stream = std::make_shared<IoMStream>(runtime.lua.state);
        runtime.setGlobal("s", stream);
    }
    // Installs a buffer holding the bytes, open for reading and writing.
    void attachBuffer(const QByteArray& bytes)
    {
        // QBuffer ignores setData while it is open, so the bytes go in before the open. Calling
        // this helper twice in one test would leave the old bytes in place.
        buffer.setData(bytes);
        // A failed ASSERT leaves this helper but not the calling test, which would go on with no
        // device set.
        ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
        stream->setDevice(&buffer);
    }
    void TearDown() override
    {
        // Detach first, then drop and collect the script's reference, so that nothing in Lua still
        // points at the buffer when the members are destroyed.
        stream->setDevice(nullptr);
        runtime.run("s = nil collectgarbage()");
    }

    // Members are destroyed in reverse order: stream reference, buffer, then the runtime whose Lua
    // state the stream was built on. Keep runtime first.
    IoMTestRuntime runtime;
    QBuffer buffer;
    std::shared_ptr<IoMStream> stream;
};

TEST_F(StreamTest, WithoutADeviceEveryQueryGivesItsEmptyAnswer)
{
    EXPECT_TRUE(runtime.truth("return s.at_end"));
    EXPECT_EQ(runtime.integer("return s.pos"), 0);
    EXPECT_EQ(runtime.text("return s.error_string"), "");
    EXPECT_EQ(runtime.text("return s:read_all_string()"), "");
    EXPECT_EQ(runtime.integer("return #s:read_bytes(10)"), 0);
    EXPECT_EQ(runtime.integer("return s:write_string('abc')"), 0);
    // One truthy answer anywhere in the or chain fails the test, so a single line covers five
    // answers.
    EXPECT_FALSE(runtime.truth("return s:seek(1) or s:reset() or s:open(3) or s.is_open or s.readable"));
    EXPECT_TRUE(runtime.truth("local got s:at_end_async(function(st, v) got = {st, v} end) "
                              "return got[1] ~= nil and got[2] == true"));
}

TEST_F(StreamTest, PeekThenReadGivesSignedThenUnsignedBytes)
{
    // The peek consumes nothing, so the read sees the same two bytes. 0xFF comes back as -1 from
    // the peek and as 255 from the read; 0x41 is 65 in both.
    attachBuffer(QByteArray("\xFF\x41", 2));
    EXPECT_TRUE(runtime.truth("local p = s:peek_bytes(2) return #p == 2 and p[1] == -1 and p[2] == 65"));
    EXPECT_TRUE(runtime.truth("local r = s:read_bytes(2) return #r == 2 and r[1] == 255 and r[2] == 65"));
    EXPECT_EQ(runtime.integer("return #s:read_bytes(2)"), 0);
}

TEST_F(StreamTest, ZeroNegativeAndHugeReadSizesStayWithinTheData)
{
    attachBuffer("hello");
    EXPECT_EQ(runtime.integer("return #s:read_bytes(0)"), 0);
    EXPECT_EQ(runtime.integer("return #s:read_bytes(-5)"), 0);
    EXPECT_EQ(runtime.text("return s:peek_string(-1)"), "");
    EXPECT_EQ(runtime.integer("return s.pos"), 0);
    EXPECT_EQ(runtime.text("return s:peek_string(2147483647)"), "hello");
    EXPECT_EQ(runtime.integer("return #s:read_bytes(2147483647)"), 5);
    EXPECT_NE(runtime.run("return s:read_bytes(2^40)"), ""); // no 32-bit integer: a script error
}

TEST_F(StreamTest, ReadLineStopsAtTheNewline)
{
    attachBuffer("one\ntwo");
    EXPECT_TRUE(runtime.truth("return s.can_read_line"));
    EXPECT_EQ(runtime.text("return s:read_line_string(100)"), "one\n");
    // A size of 0 means no limit for a line read, unlike read_bytes(0), which returns nothing.
    EXPECT_EQ(runtime.text("return s:read_line_string(0)"), "two");
}

TEST_F(StreamTest, WriteStringStopsAtAZeroCharacter)
{
    attachBuffer({});
    // The doubled backslash leaves the escape to Lua, which builds a five-character string.
    // Writing ends at the zero, so 2 is returned and "cd" is dropped.
    EXPECT_EQ(runtime.integer("return s:write_string('ab\\0cd')"), 2);
    EXPECT_EQ(buffer.data(), QByteArray("ab"));
}

TEST_F(StreamTest, WriteBytesTakesNumbersUpToTheFirstOtherValue)
{
    attachBuffer({});
    EXPECT_EQ(runtime.integer("return s:write_bytes({72, 105, 'x', 33})"), 2);
    // Numbers are cut to their low eight bits: 256 becomes 0x00 and -1 becomes 0xFF.
    EXPECT_EQ(runtime.integer("return s:write_bytes({256, -1})"), 2);
    EXPECT_EQ(runtime.integer("return s:write_bytes('Hi')"), 0);
    EXPECT_EQ(runtime.integer("return s:write_bytes({})"), 0);
    EXPECT_EQ(runtime.integer("return s:write_bytes({[2] = 7, [3] = 8})"), 0); // a hole at 1 ends it
    // Elements are read without metamethods. If __index were honoured, this table would yield 1 at
    // every index and never end.
    EXPECT_EQ(runtime.integer("return s:write_bytes(setmetatable({}, {__index = function() return 1 end}))"), 0);
    EXPECT_EQ(buffer.data(), QByteArray("Hi\x00\xFF", 4));

    // A fractional number raises an error instead of ending the list. The size check below shows
    // that the valid 1 before it was not written either.
    EXPECT_THAT(runtime.run("s:write_bytes_async({1, 2.5}, function() called = true end)"),
                HasSubstr("number has no integer representation"));
    EXPECT_FALSE(runtime.truth("return called"));
    EXPECT_EQ(buffer.data().size(), 4);
}

TEST_F(StreamTest, ACallbackThatIsNoFunctionIsReportedAfterTheOperation)
{
    attachBuffer("abc");
    ASSERT_EQ(runtime.run("s:read_string_async(2, 'nope')"), "");
    EXPECT_EQ(runtime.count("read_string_async callback must be a function."), 1);
    EXPECT_EQ(runtime.integer("return s.pos"), 2);
}

TEST_F(StreamTest, CallbacksGetTheStreamAndTheResult)
{
    attachBuffer("abc");
    // Traced on "abc": the first read takes "a", the position is 1, the read of 5 finds 2 bytes,
    // and the seek returns to 0. In the last callback the data is already consumed, so
    // st:read_all_string() adds an empty string to v.
    EXPECT_TRUE(runtime.truth(R"(
        local r = {}
        s:read_string_async(1, function(st, v) r[1] = v end)
        s:pos_async(function(st, v) r[2] = v end)
        s:read_bytes_async(5, function(st, v) r[3] = #v end)
        s:seek_async(0, function(st, v) r[4] = v end)
        s:read_all_string_async(function(st, v) r[5] = st:read_all_string() .. v end)
        return r[1] == 'a' and r[2] == 1 and r[3] == 2 and r[4] == true and r[5] == 'abc')"));
}

TEST_F(StreamTest, DeviceSignalsCallTheHandlers)
{
    attachBuffer({});
    ASSERT_EQ(runtime.run("s.bytes_written_handler = function(st, n) written = n end "
                          "s.about_to_close_handler = function(st) closed = true end "
                          "s.ready_read_handler = 'text'"),
              "");
    emit buffer.bytesWritten(7);
    emit buffer.readyRead();
    stream->close();
    EXPECT_EQ(runtime.integer("return written"), 7);
    EXPECT_TRUE(runtime.truth("return closed"));
    EXPECT_EQ(runtime.count("Stream ready read handler must be a function."), 1);
}

TEST_F(StreamTest, SettingTheSameDeviceTwiceKeepsOneConnection)
{
    attachBuffer({});
    // A second connection to the same buffer would run the handler twice and make n 2.
    stream->setDevice(&buffer);
    ASSERT_EQ(runtime.run("n = 0 s.ready_read_handler = function() n = n + 1 end"), "");
    emit buffer.readyRead();
    EXPECT_EQ(runtime.integer("return n"), 1);
}

TEST_F(StreamTest, ConstantsAreReadOnly)
{
    EXPECT_EQ(runtime.integer("return iom.Stream.READ_WRITE_MODE + iom.Stream.TRUNCATE_MODE"), 11);
    EXPECT_NE(runtime.run("iom.Stream.APPEND_MODE = 1"), "");
}

} // namespace StreamTestFile

namespace StreamTestFile {

// Traced on "abcdef": the callback gets "a", reads "bc" through the view, sees 3 bytes left and
// peeks "d". Writing, closing, seeking, resetting or setting a handler through the view raises an
// error, so each pcall gives false. The view is also kept past the callback and collected at the
// end.
TEST_F(StreamTest, ReadCallbacksGetAReadOnlyStream)
{
    attachBuffer("abcdef");
    ASSERT_EQ(runtime.run(R"(
        s:read_string_async(1, function(view, v)
            first = v
            more = view:read_string(2)
            available = view.bytes_available
            handler = view.ready_read_handler
            writeOk = pcall(function() return view:write_string('x') end)
            closeOk = pcall(function() view:close() end)
            seekOk = pcall(function() return view:seek(0) end)
            setOk = pcall(function() view.ready_read_handler = print end)
            view:peek_string_async(1, function(again, p) peeked = p nested = pcall(function() again:reset() end) end)
            kept = view
        end))"),
              "");
    EXPECT_EQ(runtime.text("return first .. more .. peeked"), "abcd");
    EXPECT_EQ(runtime.integer("return available"), 3);
    EXPECT_FALSE(runtime.truth("return writeOk or closeOk or seekOk or setOk or nested"));
    EXPECT_TRUE(buffer.isOpen());
    EXPECT_TRUE(runtime.truth("return iom.__iom_stream_view == nil and __iom_stream_view == nil"));
    // The script's own variable still reaches the whole stream.
    EXPECT_EQ(runtime.integer("return s:write_string('!')"), 1);
    EXPECT_TRUE(runtime.truth("local r s:seek_async(0, function(st, ok) r = ok st:reset() end) return r"));
    ASSERT_EQ(runtime.run("kept = nil collectgarbage()"), "");
}

} // namespace StreamTestFile

namespace StreamTestFile {

// The failing pos_async callback is logged and does not end the coroutine, which still reaches its
// yield. One byte of "xyz" is left after the read, so at_end is false.
TEST_F(StreamTest, CallbacksWorkFromInsideACoroutine)
{
    attachBuffer("xyz");
    EXPECT_TRUE(runtime.truth(R"(
        local co = coroutine.wrap(function()
            local r = {}
            s:read_string_async(2, function(st, v) r[1] = v coroutine.isyieldable() end)
            s:at_end_async(function(st, v) r[2] = v end)
            s:pos_async(function() error('inside') end)
            coroutine.yield(r)
        end)
        local r = co()
        return r[1] == 'xy' and r[2] == false)"));
    EXPECT_EQ(runtime.log.startingWith(LogCategory::Trigger, LogLevel::Normal, "Error calling pos_async callback: ")
                  .empty(),
              false);
}

} // namespace StreamTestFile
