/*
 * Tests the path of an HTTP request from its Lua table to the handlers of its response, without
 * using the network. The first tests turn tables into request specs and check the values or the
 * logged reason for a refusal. Requests made by script then yield a response with no reply behind
 * it. For the later stages a test attaches a FedReply and plays the server by calling feed,
 * progress, fail and finish. The context's registry counts show who keeps a response alive at each
 * point.
 */
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_http_reply.h"
#include "io_modules/objects/iom_payload.h"

#include "iom_test_runtime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::HasSubstr;

namespace HttpTestFile {

// Handed to buildRequest by build() and put before expected messages by logged(), so both sides
// use the same text.
const char* const prefix = "IO module HTTP request: ";

// A network reply fed by the test: status, headers, body and signals are
// the test's, nothing goes over the network.
class FedReply : public QNetworkReply
{
public:
    // A QIODevice has to be open for reading before read calls reach readData.
    FedReply()
    {
        open(QIODevice::ReadOnly);
    }
    // Sets the values without emitting a signal, so a test decides when the response hears of
    // them. It does not rewind m_offset, so call it before any of the body is read. A header name
    // given twice keeps its last value, as setRawHeader replaces the earlier one.
    void feed(int status, const QByteArray& reason, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body)
    {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
        for (const auto& [name, value] : headers)
            setRawHeader(name, value);
        m_body = body;
    }
    void fail(NetworkError code)
    {
        // The error is stored before the signal, so a slot that asks the reply for its error gets
        // this code.
        setError(code, QStringLiteral("failed"));
        emit errorOccurred(code);
    }
    void finish()
    {
        // Marked finished first, so isFinished() is already true for the slots of the signal.
        setFinished(true);
        emit finished();
    }
    void progress(qint64 received, qint64 total) { emit downloadProgress(received, total); }
    // QNetworkReply requires this function; there is no transfer to stop.
    void abort() override {}
    // The base class may already have moved bytes into its own buffer. They are no longer counted
    // by m_offset, so its share is added.
    qint64 bytesAvailable() const override { return m_body.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Hands out what fits: with 5 bytes of body, 3 of them read and room for 10, it copies 2.
        // At the end of the body it returns 0.
        const qint64 count = std::min<qint64>(maxSize, m_body.size() - m_offset);
        std::memcpy(data, m_body.constData() + m_offset, static_cast<size_t>(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    // Bytes of m_body already handed to QIODevice.
    qint64 m_offset = 0;
};

class HttpTest : public ::testing::Test
{
protected:
    IoMHttp& http() { return runtime.context.http(); }
    // Builds a request from the Lua expression of its table.
    IoMHttpRequestSpec build(const std::string& table)
    {
        // Overwrites the Lua global t at each call. A gtest ASSERT cannot be used in a function
        // that returns a value, so a broken table expression is reported and the function goes on.
        EXPECT_EQ(runtime.run("t = " + table), "");
        return http().buildRequest(Lua::Ref::global(runtime.lua.state, "t"), QString::fromLatin1(prefix));
    }
    std::string logged(const std::string& message) const { return std::string(prefix) + message; }

    IoMTestRuntime runtime;
};

TEST_F(HttpTest, ATableWithOnlyAHostIsAGetToHttpWithoutHeaders)
{
    const IoMHttpRequestSpec spec = build("{hostname = 'example.test'}");
    ASSERT_TRUE(spec.valid);
    EXPECT_EQ(spec.request.url().toString(), "http://example.test");
    EXPECT_EQ(spec.method, "GET");
    EXPECT_TRUE(spec.request.rawHeaderList().isEmpty());
    // The protocol is accepted in any case and ends up in lower case, while the method keeps the
    // script's spelling.
    EXPECT_EQ(build("{hostname = 'h.test', protocol = 'HTTPS'}").request.url().scheme(), "https");
    EXPECT_EQ(build("{hostname = 'h.test', method = 'patch'}").method, "patch");
    // The number is taken as host text, and QUrl reads a plain number as an IPv4 address, so 12
    // becomes 0.0.0.12.
    EXPECT_EQ(build("{hostname = 12}").request.url().host(), "0.0.0.12");
}

TEST_F(HttpTest, RejectedTablesLogTheirReason)
{
    struct Case {
        const char* table;
        std::string message;
    };
    // Messages are compared as beginnings of a line, so "Invalid url: " matches whatever URL text
    // follows. The last header name holds a real line break in Lua, but the log is expected to
    // show it as a backslash and an n, which keeps the message on one line.
    const Case cases[] = {
        {"{hostname = 'h.test', protocol = 'http2'}", "Invalid protocol: http2"},
        {"{hostname = 'h.test', protocol = 'x-y'}", "Invalid protocol: x-y"},
        {"{protocol = 'http'}", "No host specified for HTTP request"},
        {"'not a table'", "No host specified for HTTP request"},
        {"{hostname = 'h.test', port = 65536}", "Invalid url: "},
        {"{hostname = 'h.test', port = -2}", "Invalid url: "},
        {"{hostname = 'h.test', port = 1e300}", "Invalid url: "},
        {"{hostname = 'h.test', headers = {['X-A'] = 'a\\r\\nX-Injected: 1'}}", "Invalid header: X-A"},
        {"{hostname = 'h.test', headers = {['X-A\\nB'] = 'v'}}", "Invalid header: X-A\\nB"},
    };
    for (const Case& c : cases) {
        // Several cases share a message; without clearing, a line from an earlier case could
        // satisfy a later one.
        runtime.log.lines.clear();
        EXPECT_FALSE(build(c.table).valid) << c.table;
        EXPECT_FALSE(runtime.log.startingWith(LogCategory::Trigger, LogLevel::Normal, logged(c.message)).empty()) << c.table;
    }
    runtime.log.lines.clear();
    // 5000 headers are over the limit, while two, further down, are accepted.
    ASSERT_EQ(runtime.run("many = {} for i = 1, 5000 do many['X-' .. i] = i end"), "");
    EXPECT_FALSE(build("{hostname = 'h.test', headers = many}").valid);
    EXPECT_EQ(runtime.log.lines.back().text, logged("Too many headers in HTTP request"));
    EXPECT_TRUE(build("{hostname = 'h.test', headers = {['X-1'] = 1, ['X-2'] = 2}}").valid);
    runtime.log.lines.clear();
    EXPECT_FALSE(build("{hostname = 'h.test', port = 70000}").valid);
    EXPECT_EQ(runtime.log.lines.back().text, logged("Invalid url: http://h.test:70000"));
    // The script gets nil for a refused table, and percent signs in its text reach the log
    // unchanged.
    EXPECT_TRUE(runtime.truth("return iom.http.request({hostname = 'h.test', protocol = '%s%d'}, nil, nil) == nil"));
    EXPECT_EQ(runtime.log.lines.back().text, logged("Invalid protocol: %s%d"));
}

TEST_F(HttpTest, ScriptStringsStayStringsAndHeadersAreSortedByName)
{
    // Strings such as '007' must not pass through a number, which would drop the zeros. Of the
    // headers, the key 3 and the value true are left out, while the number 2 is sent as text. Lua
    // gives table entries in no fixed order, so sorting is what makes the list predictable.
    const IoMHttpRequestSpec spec = build("{hostname = 'h.test', path = '/007', query = '010', port = '8080', "
                                          "headers = {['X-B'] = 2, ['X-A'] = '007', [3] = 'skipped', ['X-C'] = true}}");
    ASSERT_TRUE(spec.valid);
    EXPECT_EQ(spec.request.url().path(), "/007");
    EXPECT_EQ(spec.request.url().query(), "010");
    EXPECT_EQ(spec.request.url().port(), 8080);
    EXPECT_EQ(spec.request.rawHeaderList(), (QList<QByteArray> {"X-A", "X-B"}));
    EXPECT_EQ(spec.request.rawHeader("X-A"), "007");
    EXPECT_EQ(spec.request.rawHeader("X-B"), "2");
    // Text that is no number gives port 0, whereas a boolean is logged and leaves the port unset,
    // which QUrl reports as -1.
    EXPECT_EQ(build("{hostname = 'h.test', port = 'abc'}").request.url().port(), 0);
    EXPECT_EQ(build("{hostname = 'h.test', port = 8080.0}").request.url().port(), 8080);
    EXPECT_TRUE(build("{hostname = 'h.test', headers = 'ignored'}").request.rawHeaderList().isEmpty());
    runtime.log.lines.clear();
    EXPECT_EQ(build("{hostname = 'h.test', port = true}").request.url().port(), -1);
    EXPECT_FALSE(runtime.log.lines.empty());
}

// Unlike a bad protocol or port, which is logged and gives nil, a wrong type here raises a Lua
// error in the calling script.
TEST_F(HttpTest, SslConfigurationOfTheWrongKindIsAScriptError)
{
    EXPECT_THAT(runtime.run("iom.http.request({hostname = 'h.test', ssl_configuration = 5}, nil, nil)"),
                HasSubstr("SslConfiguration expected, got number"));
    EXPECT_EQ(runtime.run("r = iom.http.request({hostname = 'h.test', ssl_configuration = iom.net.SslConfiguration.new()}, nil, nil)"), "");
    EXPECT_TRUE(runtime.truth("return r ~= nil"));
}

TEST_F(HttpTest, AResponseWithoutAReplyKeepsItsEmptyValuesAndGoesWithTheScript)
{
    EXPECT_TRUE(runtime.truth("r = iom.http.request({hostname = 'h.test'}, iom.Payload.new(), function() called = true end) "
                              "return r.status_code == 0 and r.status_message == '' and r.error == 0 and r.headers == nil "
                              "and iom.http.Response.NO_ERROR == 0 and iom.http.Response.UNKNOWN_SERVER_ERROR == 499"));
    // The registry knows the response but does not hold it while no reply is attached, so dropping
    // r is enough to free it. The callback is never run.
    EXPECT_EQ(http().registrySize(), 1u);
    EXPECT_EQ(http().heldCount(), 0u);
    runtime.run("r = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(http().registrySize(), 0u);
    EXPECT_FALSE(runtime.truth("return called"));
}

TEST_F(HttpTest, ConvenienceFunctionsSendNothing)
{
    // A real local socket shows whether anything tries to connect. listen() without a port lets
    // the system choose a free one, which the script gets as a global.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    bool connected = false;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] { connected = true; });
    runtime.setGlobal("port", static_cast<std::int32_t>(listener.serverPort()));
    runtime.log.lines.clear();
    EXPECT_TRUE(runtime.truth("local t = {hostname = '127.0.0.1', port = port} "
                              "return iom.http.get(t, print) == nil and iom.http.put(t, iom.Payload.new(), print) == nil "
                              "and iom.http.post(t, nil, print) == nil and iom.http.del(t, print) == nil "
                              "and iom.http.delete(t, print) == nil and iom.http.get() == nil"));
    EXPECT_TRUE(runtime.truth("r = iom.http.request({hostname = '127.0.0.1', port = port}, nil, print) return r ~= nil"));
    QTimer::singleShot(100, [] {});
    // Gives a connection time to show up: 20 rounds of event handling, each waiting up to 5 ms for
    // the listener, about 100 ms in all.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        listener.waitForNewConnection(5);
    }
    EXPECT_FALSE(connected);
    EXPECT_FALSE(listener.hasPendingConnections());
    EXPECT_TRUE(runtime.log.lines.empty());
}

// Starts each test with a response that has a FedReply attached. The Lua handlers and the callback
// append to the table order, so one joined string shows which ran, in which sequence and with
// which values.
class AttachedReplyTest : public HttpTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runtime.run("order = {} "
                              "r = iom.http.request({hostname = 'h.test'}, nil, function(resp) order[#order + 1] = 'callback' end) "
                              "r.error_handler = function(resp, code) order[#order + 1] = 'error ' .. code end "
                              "r.finished_handler = function(resp) order[#order + 1] = 'finished ' .. resp.status_code end "
                              "r.download_progress_handler = function(resp, got, total) order[#order + 1] = got .. '/' .. total end"),
                  "");
        Lua::CallError error;
        // Takes a shared pointer to the object behind r, so the C++ side holds the response as
        // well. Tests about lifetime must reset it before they drop r.
        ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "r").get(response, error));
        reply = new FedReply;
        http().attachReply(response, reply);
    }
    void TearDown() override { response.reset(); }

    std::string order() { return runtime.text("return table.concat(order, ',')"); }

    std::shared_ptr<IoMHttpReply> response;
    // Not an owner: the reply is deleted through Qt's deferred deletion once its response lets go
    // of it. Tests that go that far watch it with a QPointer, which turns null on deletion.
    FedReply* reply = nullptr;
};

TEST_F(AttachedReplyTest, StatusHeadersAndBodyAreTheReplys)
{
    reply->feed(201, "Created", {{"Content-Type", "text/plain"}, {"X-Twice", "first"}, {"X-Twice", "second"}}, "hello");
    EXPECT_EQ(runtime.integer("return r.status_code"), 201);
    EXPECT_EQ(runtime.text("return r.status_message"), "Created");
    EXPECT_EQ(runtime.text("return r.headers['Content-Type']"), "text/plain");
    EXPECT_EQ(runtime.text("return r.headers['X-Twice']"), "second");
    EXPECT_EQ(runtime.text("return r:read_all_string()"), "hello");
    // Qt reports -1 as the total when the size is unknown, and the script sees it as it is.
    reply->progress(5, -1);
    EXPECT_EQ(order(), "5/-1");
}

TEST_F(AttachedReplyTest, ErrorThenFinishRunsBothHandlersAndTheCallbackReleasingOnce)
{
    EXPECT_EQ(http().heldCount(), 1u);
    // The registry lets go at the error already, not at the finish. The handlers still run
    // afterwards because r and the fixture hold the response.
    reply->fail(QNetworkReply::ContentNotFoundError);
    EXPECT_EQ(http().registrySize(), 0u);
    // Fed between error and finish, so the finished handler reads 404 while r.error keeps Qt's
    // code 203 for content not found.
    reply->feed(404, "Not Found", {}, {});
    reply->finish();
    EXPECT_EQ(order(), "error 203,finished 404,callback");
    EXPECT_EQ(runtime.integer("return r.error"), 203);
}

TEST_F(AttachedReplyTest, AFinishedHandlerThatIsNoFunctionIsReportedAndTheCallbackStillRuns)
{
    runtime.run("r.finished_handler = 5");
    reply->finish();
    EXPECT_EQ(order(), "callback");
    EXPECT_EQ(runtime.count("Response finished handler must be a function."), 1);
    EXPECT_EQ(http().registrySize(), 0u);
}

// The timeout has code 4 in Qt. The order stays at that one entry: the finish after it adds
// neither a finished handler nor the callback, since the response is gone.
TEST_F(AttachedReplyTest, AnErrorWhenOnlyTheRegistryHoldsTheResponseEndsIt)
{
    QPointer<FedReply> watched = reply;
    response.reset();
    runtime.run("r = nil collectgarbage() collectgarbage()");
    reply->fail(QNetworkReply::TimeoutError);
    EXPECT_EQ(http().registrySize(), 0u);
    // The handler's argument was the last holder; once collected, the
    // Response is gone and the reply's later finish reaches nobody.
    runtime.run("collectgarbage() collectgarbage()");
    ASSERT_FALSE(watched.isNull()); // deleted later, not inside its own signal
    watched->finish();
    EXPECT_EQ(order(), "error 4");
    // Carries out the pending deleteLater calls, which need an event loop otherwise.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// The request leaves the payload's device open, as the body may still have to be read. The finish
// of the reply closes it, even though the test still holds both objects.
TEST_F(HttpTest, TheFinishClosesThePayloadTheRequestKept)
{
    ASSERT_EQ(runtime.run("p = iom.Payload.new() p.string = 'body' "
                          "r = iom.http.request({hostname = 'h.test', method = 'POST'}, p, nil)"),
              "");
    std::shared_ptr<IoMPayload> payload;
    std::shared_ptr<IoMHttpReply> response;
    Lua::CallError error;
    ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "p").get(payload, error));
    ASSERT_TRUE(Lua::Ref::global(runtime.lua.state, "r").get(response, error));
    EXPECT_TRUE(payload->device()->isOpen());
    auto* reply = new FedReply;
    http().attachReply(response, reply);
    reply->finish();
    EXPECT_FALSE(payload->device()->isOpen());
}

TEST_F(HttpTest, WithoutARuntimeContextARequestGivesNil)
{
    IoMRuntimeContext::detach(runtime.lua.state);
    EXPECT_TRUE(runtime.truth("return iom.http.request({hostname = 'h.test'}, nil, nil) == nil"));
    // Puts the context back, so the fixture is taken down in the state it was set up in.
    runtime.context.attach(runtime.lua.state);
}

// An attached reply makes the registry hold the response, so a collection does not free it as it
// does for one without a reply. releaseRepliesOf ends that for the given Lua state, and the reply
// goes with the next deferred deletion.
TEST_F(AttachedReplyTest, AnOutstandingResponseDroppedByTheScriptStaysUntilItsInstanceGoes)
{
    QPointer<FedReply> watched = reply;
    response.reset();
    runtime.run("r = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(http().heldCount(), 1u);
    http().releaseRepliesOf(runtime.lua.state);
    EXPECT_EQ(http().registrySize(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace HttpTestFile
