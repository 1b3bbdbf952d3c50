// The HTTP layer: attempts signed afresh, retries by strategy and back-off,
// progress, body rewinding, per-attempt time-outs, and the percent-encoder.

#include "fake_object_store.h"

#include "pellin_aws/exponential_backoff_with_half_jitter.h"
#include "pellin_aws/http_get_reply.h"
#include "pellin_aws/http_post_reply.h"
#include "pellin_aws/http_put_reply.h"
#include "pellin_aws/http_request_executor.h"
#include "pellin_aws/http_request_signer.h"
#include "pellin_aws/http_request_signer_factory.h"
#include "pellin_aws/http_retry_strategy.h"
#include "pellin_aws/uri_encode.h"

#include "s3_test_support.h"

#include <QBuffer>
#include <QNetworkReply>

namespace HttpExecutorTestFile {

// Marks every attempt with its number, or fails (at once or later).
class CountingSigner : public HttpRequestSigner
{
public:
    // The request is held by reference, so it has to outlive the signer, and sign() writes
    // straight into the object the caller passed to the factory.
    CountingSigner(QNetworkRequest& request, int number, bool fail) : m_request(request), m_number(number), m_fail(fail) {}
    // Either signal is emitted before sign() returns, so a listener must be connected before the
    // call or it misses the outcome.
    void sign() override
    {
        if (m_fail) {
            emit signingFailed();
            return;
        }
        m_request.setRawHeader("X-Attempt", QByteArray::number(m_number));
        emit signingComplete();
    }

private:
    QNetworkRequest& m_request;
    int m_number;
    bool m_fail;
};

class CountingSignerFactory : public HttpRequestSignerFactory
{
public:
    HttpRequestSigner* createSigner(HttpMethod, QNetworkRequest& request) override
    {
        // The count goes up before it is used, so the first signer marks its request 1, not 0. The
        // value of fail is copied here, so a test has to set it before the signer is made.
        return new CountingSigner(request, ++made, fail);
    }
    int made = 0;
    bool fail = false;
};

class ScriptedRetry : public HttpRetryStrategy
{
public:
    // The reply is ignored: the answer is whatever the test set, and the counter shows how often
    // the executor consulted the strategy at all.
    bool shouldRetry(QNetworkReply*) override
    {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = true;
};

class HttpExecutorTest : public ::testing::Test
{
protected:
    HttpExecutorTest()
    {
        auto factory = std::make_unique<CountingSignerFactory>();
        // Both raw pointers are taken before ownership moves into the executor, and they stay
        // usable only while it holds the two objects.
        signers = factory.get();
        auto backoffOwned = std::make_unique<ImmediateBackoff>(10);
        backoff = backoffOwned.get();
        executor = std::make_unique<HttpRequestExecutor>(&manager, std::move(factory), &retry, std::move(backoffOwned));
    }

    QNetworkRequest request(const QByteArray& path = "/thing") const
    {
        return QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(store.port()).arg(QString::fromLatin1(path))));
    }

    // Waits for `finished` and returns how often it came and the last status.
    struct Result
    {
        int calls = 0;
        bool hadReply = false;
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
    };
    // Runs the event loop until the reply finishes or the timeout passes. On a timeout calls stays
    // 0 and status stays 0, which the callers' expectations then report.
    Result await(HttpReply* reply, int timeout = 10000)
    {
        // The lambda shares ownership of the result, so a signal that comes after this method has
        // returned still writes to live memory.
        auto result = std::make_shared<Result>();
        QObject::connect(reply, &HttpReply::finished, reply, [result](QNetworkReply* network) {
            ++result->calls;
            // A null reply means the request ended without any network answer, as when signing
            // fails.
            result->hadReply = network != nullptr;
            if (network) {
                result->status = network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                result->error = network->error();
            }
        });
        (void)spinUntil([&] { return result->calls > 0; }, timeout);
        // Keeps the loop running a little longer so that a second, unwanted finished signal is
        // counted too.
        QTest::qWait(30);
        return *result;
    }

    QNetworkAccessManager manager;
    FakeObjectStore store;
    ScriptedRetry retry;
    CountingSignerFactory* signers = nullptr;
    ImmediateBackoff* backoff = nullptr;
    // Declared last and therefore destroyed first, while the manager and the retry strategy it
    // points to still exist.
    std::unique_ptr<HttpRequestExecutor> executor;
};

FakeObjectStore::Canned status(int code)
{
    // The body is plain text, not an error document, so only the status tells the executor about
    // the failure.
    return {code, "failed", {}, false, 0};
}

TEST(UriEncode, KeepsUnreservedBytesAndEncodesTheRestInUpperCase)
{
    EXPECT_EQ(uriEncode(QStringLiteral("a b/c~"), false), "a%20b/c~");
    EXPECT_EQ(uriEncode(QStringLiteral("a b/c~"), true), "a%20b%2Fc~");
    // The letter is encoded per UTF-8 byte, two bytes giving %C3%A9, and an existing percent sign
    // becomes %25.
    EXPECT_EQ(uriEncode(QString::fromUtf8("\xC3\xA9-._+%"), true), "%C3%A9-._%2B%25");
}

// The step is the base doubled once per attempt: base 50 at attempt 5 gives 50 * 32 = 1600, so
// delays run from 800 up to but not including 1600.
TEST(HalfJitterBackoff, DelaysLieBetweenHalfAndAllOfTheExponentialStep)
{
    struct Case
    {
        quint64 base;
        qint32 attempt;
        qint64 low;
        qint64 high; // excluded
    };
    const Case cases[] = {{50, 0, 25, 50},      {50, 1, 50, 100},      {50, 2, 100, 200},  {50, 5, 800, 1600},
                          {50, 9, 12800, 25600}, {100, 0, 50, 100},    {100, 9, 25600, 51200}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        ExponentialBackoffWithHalfJitter lowest(c.base, 10, [] { return 0.0; });
        // A random value just below 1 shows that the upper bound is excluded: for base 50 at
        // attempt 0 the result is 25 + 24.99..., cut to 49.
        ExponentialBackoffWithHalfJitter highest(c.base, 10, [] { return 0.9999999; });
        ExponentialBackoffWithHalfJitter random(c.base, 10);
        EXPECT_EQ(lowest.delay(c.attempt), c.low) << c.base << " " << c.attempt;
        EXPECT_EQ(highest.delay(c.attempt), c.high - 1) << c.base << " " << c.attempt;
        for (int i = 0; i < 50; ++i) {
            const qint64 d = random.delay(c.attempt);
            EXPECT_GE(d, c.low);
            // With base 1 the range shrinks to the single value 0, and the bound stays at least
            // one above low.
            EXPECT_LT(d, std::max(c.high, c.low + 1));
        }
    }
}

TEST_F(HttpExecutorTest, AFirstAttemptThatSucceedsNeverAsksTheRetryStrategy)
{
    const Result result = await(executor->get(request()));
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(retry.asked, 0);
    EXPECT_EQ(signers->made, 1);
}

TEST_F(HttpExecutorTest, APermanentFailureIsTriedElevenTimesEachSignedAfresh)
{
    // More failures are queued than the executor may use, so it is the retry limit that ends the
    // run and not a default 200 from an empty queue.
    store.queue(FakeObjectStore::Operation::Other, status(500), 20);
    const Result result = await(executor->get(request()));
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.status, 500);
    ASSERT_EQ(store.requests().size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(store.requests()[std::size_t(i)].headers.value("x-attempt"), QByteArray::number(i + 1)) << i;
    // The back-off is given the number of the retry, counted from 0, once for each of the ten
    // retries.
    EXPECT_EQ(backoff->delays, (std::vector<qint32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Ten questions for eleven attempts: after the last one no retry is left, so the strategy is
    // not asked.
    EXPECT_EQ(retry.asked, 10);
}

TEST_F(HttpExecutorTest, AFailureTheStrategyRefusesIsDeliveredAtOnce)
{
    retry.answer = false;
    store.queue(FakeObjectStore::Operation::Other, status(404), 5);
    const Result result = await(executor->get(request()));
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(store.requests().size(), 1u);
}

TEST_F(HttpExecutorTest, StopRetryingLetsAWaitingRetryRunButNotAnother)
{
    auto factory = std::make_unique<CountingSignerFactory>();
    // The second back-off argument leaves a pause before the retry, in which the test can call
    // stopRetrying().
    HttpRequestExecutor slow(&manager, std::move(factory), &retry, std::make_unique<ImmediateBackoff>(10, 300));
    store.queue(FakeObjectStore::Operation::Other, status(500), 5);
    HttpReply* reply = slow.get(request());
    ASSERT_TRUE(spinUntil([&] { return reply->attempt() == 1; }, 5000)); // a retry is waiting
    reply->stopRetrying();
    const Result result = await(reply);
    EXPECT_EQ(result.status, 500);
    // The first attempt and the retry already waiting. Three queued failures remain, so a further
    // retry would show up as a third request.
    EXPECT_EQ(store.requests().size(), 2u);
}

// One device serves all attempts, and each reads it to the end. Without a rewind the next attempt
// would send nothing or only a remainder.
TEST_F(HttpExecutorTest, BodiesAreRewoundForEveryAttemptAndAPostWithoutDeviceIsEmpty)
{
    QBuffer body;
    body.setData(QByteArray(70000, 'x'));
    body.open(QIODevice::ReadOnly);
    // Two failures and then the store's default success make three requests, whose bodies are
    // compared in full.
    store.queue(FakeObjectStore::Operation::Other, status(500), 2);
    EXPECT_EQ(await(executor->post(request(), &body)).status, 200);
    ASSERT_EQ(store.requests().size(), 3u);
    for (const auto& r : store.requests())
        EXPECT_EQ(r.body, body.data());

    EXPECT_EQ(await(executor->post(request(), nullptr)).status, 200);
    EXPECT_EQ(store.requests().back().headers.value("content-length"), "0");

    store.queue(FakeObjectStore::Operation::PutObject, status(500), 1);
    store.queue(FakeObjectStore::Operation::PutObject, status(200), 1);
    EXPECT_EQ(await(executor->put(request("/object"), &body)).status, 200);
    const auto puts = store.requestsOf(FakeObjectStore::Operation::PutObject);
    ASSERT_EQ(puts.size(), 2u);
    // The store keeps no bytes of a PUT Object in its request record, so only the size can be
    // compared here.
    EXPECT_EQ(puts[0].bodySize, 70000);
    EXPECT_EQ(puts[1].bodySize, 70000);
}

// The signer emits its failure inside sign(), possibly before get() has returned the reply. The
// executor has to defer finished to the event loop, or the caller could not connect in time.
TEST_F(HttpExecutorTest, ASignerFailingInsideSignIsReportedThroughTheEventLoop)
{
    signers->fail = true;
    HttpReply* reply = executor->get(request());
    // Connected after the call returned, and still told.
    const Result result = await(reply);
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.hadReply);
    EXPECT_TRUE(store.requests().empty());
}

TEST_F(HttpExecutorTest, AStalledAttemptIsAbandonedAndRetriedWhateverTheStrategySays)
{
    // The strategy refuses everything, so the second request can only come from the time-out rule.
    retry.answer = false;
    executor->setAttemptTimeout(200);
    FakeObjectStore::Canned stall;
    stall.stall = true;
    // Only one request stalls; the retry gets the default 200 well within its own time-out.
    store.queue(FakeObjectStore::Operation::Other, stall, 1);
    const Result result = await(executor->get(request()));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(store.requests().size(), 2u);
}

TEST_F(HttpExecutorTest, ProgressIsForwardedFromEveryAttempt)
{
    QBuffer body;
    body.setData(QByteArray(200000, 'p'));
    body.open(QIODevice::ReadOnly);
    store.queue(FakeObjectStore::Operation::Other, status(500), 1);
    HttpReply* reply = executor->post(request(), &body);
    std::vector<qint64> sent;
    QObject::connect(reply, &HttpReply::uploadProgress, [&](qint64 done, qint64) { sent.push_back(done); });
    // Progress starts again with each attempt, so a listener can see the byte count fall back
    // after a failure.
    EXPECT_EQ(await(reply).status, 200);
    // Two attempts, each reaching the whole body.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 200000), 2);
}

} // namespace HttpExecutorTestFile
