// The object store's request layer against the fake store: addresses, error
// documents, retry rules, clock-skew correction, results and cancelling.

#include "s3_test_support.h"

#include "pellin_aws/abort_multipart_upload_reply.h"
#include "pellin_aws/complete_multipart_upload_reply.h"
#include "pellin_aws/initiate_multipart_upload_reply.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/put_object_reply.h"
#include "pellin_aws/s3_error.h"
#include "pellin_aws/s3_requests.h"
#include "pellin_aws/upload_part_reply.h"

#include <QBuffer>
#include <QTimeZone>
#include <QUrl>

using Op = FakeObjectStore::Operation;

namespace S3RequestsTestFile {

// Counts success and failure separately in the caller's object. It is captured by reference, so it
// must live until the reply has sent its last signal, and watch() must run before the event loop
// does.
template <typename Reply>
void watch(Reply* reply, Ends& ends)
{
    QObject::connect(reply, &PellinS3::S3Reply::finished, [&ends] { ++ends.finished; });
    QObject::connect(reply, &PellinS3::S3Reply::error, [&ends] { ++ends.failed; });

}

// The key holds both a slash and a space, so requests built from it also exercise path encoding
// and its signature.
const PellinS3::ObjectLocation Location{QStringLiteral("eu-central-1"), QStringLiteral("bucket"),
                                        QStringLiteral("projects/a b.tarnel")};

TEST(S3Addresses, KeysArePercentEncodedOnceAndSlashesStay)
{
    struct Case
    {
        QString key;
        QByteArray path;
    };
    const Case cases[] = {{QStringLiteral("a/b c.txt"), "/a/b%20c.txt"},
                          {QString::fromUtf8("d\xC3\xA9j\xC3\xA0/\xE2\x82\xAC"), "/d%C3%A9j%C3%A0/%E2%82%AC"},
                          {QStringLiteral("100%+#?.txt"), "/100%25%2B%23%3F.txt"}};
    for (const Case& c : cases) {
        const QUrl url = PellinS3::objectUrl(QStringLiteral("eu-west-1"), QStringLiteral("bkt"), c.key);
        EXPECT_EQ(url.toEncoded(), "https://bkt.s3-eu-west-1.amazonaws.com" + c.path);
        // Decoding once must give back the key. A key encoded twice would fail here, since a space
        // would come back as %20.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QLatin1Char('/') + c.key);
    }
}

// For a remote host the http scheme is raised to https and the bucket becomes part of the host
// name. A loopback address keeps http and takes the bucket as the first path segment, which is the
// form the fake store understands. The port is kept in both cases.
TEST(S3Addresses, PlainHttpOnlyForALoopbackStore)
{
    const PellinS3::Endpoint remote{QStringLiteral("http"), QStringLiteral("example.net"), 8080};
    EXPECT_EQ(PellinS3::objectUrl(QStringLiteral("r"), QStringLiteral("b"), QStringLiteral("k"), remote).toEncoded(),
              "https://b.s3-r.example.net:8080/k");
    const PellinS3::Endpoint local{QStringLiteral("http"), QStringLiteral("127.0.0.1"), 9000};
    EXPECT_EQ(PellinS3::objectUrl(QStringLiteral("r"), QStringLiteral("b"), QStringLiteral("k/x y"), local).toEncoded(),
              "http://127.0.0.1:9000/b/k/x%20y");
}

// Children are read in order and reading ends at the first one not known. In the second case the
// code is already taken when RequestTime stops the parser, so the message after it stays empty;
// with HostId in front, nothing is read.
TEST(S3ErrorDocument, ReadsUpToTheFirstUnknownChildAndNothingElse)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        QByteArray code;
        QByteArray message;
    };
    const Case cases[] = {
        {"full", "<Error><Code>SlowDown</Code><Message>m</Message><Resource>/r</Resource><RequestId>1</RequestId></Error>",
         "SlowDown", "m"},
        {"code then RequestTime", "<Error><Code>RequestTimeTooSkewed</Code><RequestTime>x</RequestTime><Message>m</Message></Error>",
         "RequestTimeTooSkewed", ""},
        {"unknown first", "<Error><HostId>h</HostId><Code>SlowDown</Code></Error>", "", ""},
        {"other root", "<Result><Code>SlowDown</Code></Result>", "", ""},
        {"not XML", "Service Unavailable", "", ""},
        {"external entity is not read",
         "<?xml version=\"1.0\"?><!DOCTYPE Error [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
         "<Error><Code>&e;</Code></Error>",
         "", ""},
        {"oversized", "<Error><Code>SlowDown</Code><Message>" + QByteArray(300 * 1024, 'x') + "</Message></Error>", "", ""},
    };
    for (const Case& c : cases) {
        const PellinS3::S3Error error = PellinS3::parseS3Error(c.body);
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_EQ(error.message, c.message) << c.name;
    }
    // Every truncation of a full document ends without a crash.
    const QByteArray full = cases[0].body;
    // Starts from the empty document and stops one byte short of the full one. The result is
    // ignored, because a prefix has no single right answer.
    for (qsizetype n = 0; n < full.size(); ++n)
        (void)PellinS3::parseS3Error(full.left(n));
}

// Parts go in as 3, 1, 2 to show that the document is ordered by part number and not by insertion.
// The quotation marks belong to the ETag, so they are escaped and kept rather than stripped.
TEST(S3Completion, PartsAreListedAscendingWithTheirETagsEscaped)
{
    PellinS3::CompleteMultipartUploadRequest request;
    request.partETags.insert(3, QStringLiteral("\"c\""));
    request.partETags.insert(1, QStringLiteral("\"a&<\""));
    request.partETags.insert(2, QStringLiteral("\"b\""));
    EXPECT_EQ(PellinS3::CompleteMultipartUploadReply::completionDocument(request),
              "<CompleteMultipartUpload><Part><PartNumber>1</PartNumber><ETag>&quot;a&amp;&lt;&quot;</ETag></Part>"
              "<Part><PartNumber>2</PartNumber><ETag>&quot;b&quot;</ETag></Part>"
              "<Part><PartNumber>3</PartNumber><ETag>&quot;c&quot;</ETag></Part></CompleteMultipartUpload>");
}

// Runs the operations one after another, since later steps use the upload id and the ETag from
// earlier ones. Waiting for each end also fixes the order in which the store records the requests,
// on which the indexes below depend.
TEST_F(S3Test, EveryOperationIsSignedSoTheStoreAcceptsIt)
{
    auto executor = makeExecutor();
    QBuffer body;
    body.setData("hello");
    body.open(QIODevice::ReadOnly);
    Ends put;
    watch(executor->putObject(Location, &body), put);
    ASSERT_TRUE(put.waitForEnd());
    EXPECT_EQ(put.finished, 1);

    Ends initiated;
    // The reply is kept in a variable because its result is read after finished, so it must still
    // exist then.
    auto* initiate = executor->initiateMultipartUpload(Location);
    watch(initiate, initiated);
    ASSERT_TRUE(initiated.waitForEnd());
    EXPECT_EQ(initiate->uploadId(), QStringLiteral("upload-1"));

    Ends part;
    // The same buffer was read to its end by the PUT, so the part arrives whole only if the device
    // is rewound.
    auto* upload = executor->uploadPart({Location.region, Location.bucket, Location.key, QStringLiteral("upload-1"), 1}, &body);
    watch(upload, part);
    ASSERT_TRUE(part.waitForEnd());
    EXPECT_EQ(upload->etag(), QStringLiteral("\"etag-1\""));
    EXPECT_EQ(upload->partNumber(), 1);

    Ends completed;
    // The ETag is handed on exactly as received, quotation marks included.
    PellinS3::CompleteMultipartUploadRequest complete{Location.region, Location.bucket, Location.key,
                                                      QStringLiteral("upload-1"), {{1, *upload->etag()}}};
    watch(executor->completeMultipartUpload(complete), completed);
    ASSERT_TRUE(completed.waitForEnd());
    EXPECT_EQ(completed.finished, 1);

    Ends aborted;
    // This id differs from the one completed above, so the abort does not concern that upload.
    watch(executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, QStringLiteral("u2")}), aborted);
    ASSERT_TRUE(aborted.waitForEnd());
    EXPECT_EQ(aborted.finished, 1);

    QString problem;
    EXPECT_TRUE(store.allSignaturesValid(&problem)) << problem.toStdString();
    // Five operations and five requests: none was retried. The check must stop the test on
    // failure, as the lines below index into the list.
    ASSERT_EQ(store.requests().size(), 5u);
    EXPECT_EQ(store.requests()[0].rawPath, "/bucket/projects/a%20b.tarnel");
    EXPECT_EQ(store.requests()[1].rawQuery, "uploads");
    // Parameters appear in name order, as the canonical query of Signature Version 4 requires.
    EXPECT_EQ(store.requests()[2].rawQuery, "partNumber=1&uploadId=upload-1");
    EXPECT_EQ(store.requests()[3].headers.value("content-type"), "text/xml");
    EXPECT_EQ(store.requests()[3].body,
              "<CompleteMultipartUpload><Part><PartNumber>1</PartNumber><ETag>&quot;etag-1&quot;</ETag></Part></CompleteMultipartUpload>");
    EXPECT_EQ(store.requests()[4].method, "DELETE");
    EXPECT_EQ(store.objects.value("/bucket/projects/a%20b.tarnel"), "hello");
}

// Each row queues a number of equal failures and states how many requests must arrive. Three
// failures and a success make 4; twenty failures end at 11, the first attempt plus ten retries.
TEST_F(S3Test, RetryRulesFollowTheStoresErrorCodes)
{
    struct Case
    {
        const char* name;
        FakeObjectStore::Canned answer;
        int queued;
        int requests;
        bool finished;
    };
    const Case cases[] = {
        {"plain 503 without document", {503, "busy", {}, false, 0}, 1, 1, false},
        {"ServiceUnavailable then success", FakeObjectStore::errorDocument(503, "ServiceUnavailable"), 3, 4, true},
        {"ServiceUnavailable ten retries at most", FakeObjectStore::errorDocument(503, "ServiceUnavailable"), 20, 11, false},
        {"SlowDown", FakeObjectStore::errorDocument(503, "SlowDown"), 2, 3, true},
        {"AccessDenied", FakeObjectStore::errorDocument(403, "AccessDenied"), 1, 1, false},
        {"code in another case", FakeObjectStore::errorDocument(503, "slowdown"), 1, 1, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own store, so the request count starts at 0 and failures left in the
        // queue, nine of the twenty in one row, cannot reach the next row.
        FakeObjectStore local;
        QNetworkAccessManager network;
        auto executor = std::make_unique<PellinS3::RequestExecutor>(std::make_unique<LocalSigV4SignerFactory>(), &network,
                                                                    nullptr, std::make_unique<ImmediateBackoff>());
        executor->setEndpoint({QStringLiteral("http"), QStringLiteral("127.0.0.1"), local.port()});
        local.queue(Op::Abort, c.answer, c.queued);
        Ends ends;
        watch(executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, QStringLiteral("u")}), ends);
        ASSERT_TRUE(ends.waitForEnd()) << c.name;
        // Exactly one of the two signals may come, however many attempts were made.
        EXPECT_EQ(ends.total(), 1) << c.name;
        EXPECT_EQ(ends.finished, c.finished ? 1 : 0) << c.name;
        EXPECT_EQ(int(local.requests().size()), c.requests) << c.name;
    }
}

TEST_F(S3Test, AClockSkewAnswerCorrectsTheSigningClock)
{
    auto executor = makeExecutor();
    const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0), QTimeZone::utc());
    // A fixed clock makes the offset exact: the store's Date is five minutes ahead, so 300 seconds
    // are added and the retry is signed for 10:05:00.
    signerFactory->setClock([now] { return now; });
    store.queue(Op::Abort, FakeObjectStore::errorDocument(403, "RequestTimeTooSkewed",
                                                          {{"Date", "Wed, 16 Dec 2026 10:05:00 GMT"}}));
    Ends ends;
    watch(executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, QStringLiteral("u")}), ends);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(executor->clockOffset(), 300);
    ASSERT_EQ(store.requests().size(), 2u);
    EXPECT_EQ(store.requests()[0].headers.value("x-amz-date"), "20261216T100000Z");
    EXPECT_EQ(store.requests()[1].headers.value("x-amz-date"), "20261216T100500Z");

    // This answer is given no Date, so there is nothing to measure the skew against. The earlier
    // correction is dropped, from 300 back to 0, and the last request carries the uncorrected time
    // again.
    store.queue(Op::Abort, FakeObjectStore::errorDocument(403, "RequestTimeTooSkewed"));
    Ends again;
    watch(executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, QStringLiteral("u")}), again);
    ASSERT_TRUE(again.waitForEnd());
    EXPECT_EQ(executor->clockOffset(), 0);
    EXPECT_EQ(store.requests().back().headers.value("x-amz-date"), "20261216T100000Z");
}

// SlowDown is normally retried, and enough failures are queued for several attempts, so the single
// request shows that cancelling ended the retries.
TEST_F(S3Test, ACancelledReplyDeliversTheAttemptInFlightAndRetriesNoMore)
{
    auto executor = makeExecutor();
    store.queue(Op::Abort, FakeObjectStore::errorDocument(503, "SlowDown"), 5);
    auto* reply = executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, QStringLiteral("u")});
    Ends ends;
    watch(reply, ends);
    // Called before the event loop has run again. The caller still gets its one ending, here as an
    // error, so code waiting for the reply does not hang.
    reply->cancel();
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(store.requests().size(), 1u);
}

// A success status is not enough: the reply must also carry a value the next step can use. The
// last row is the counter-check that a plain id passes through the same path.
TEST_F(S3Test, AnswersWithoutAUsableUploadIdOrETagAreFailures)
{
    auto executor = makeExecutor();
    struct Case
    {
        bool present;
        QString text;
        bool finished;
    };
    const Case cases[] = {{false, {}, false},
                          {true, QString(), false},
                          {true, QStringLiteral("a&#13;&#10;X-Injected: 1"), false},
                          {true, QStringLiteral("ok-id"), true}};
    for (const Case& c : cases) {
        // The text goes into the XML as it stands, so it has to be escaped already.
        store.setUploadIdElement(c.present, c.text);
        Ends ends;
        watch(executor->initiateMultipartUpload(Location), ends);
        ASSERT_TRUE(ends.waitForEnd());
        EXPECT_EQ(ends.finished, c.finished ? 1 : 0) << c.text.toStdString();
    }

    // Completing an upload lists an ETag for each part, so a part answered without one counts as
    // failed even though the store accepted it.
    store.setOmitETag(true);
    QBuffer body;
    body.setData("x");
    body.open(QIODevice::ReadOnly);
    Ends part;
    watch(executor->uploadPart({Location.region, Location.bucket, Location.key, QStringLiteral("ok-id"), 1}, &body), part);
    ASSERT_TRUE(part.waitForEnd());
    EXPECT_EQ(part.failed, 1);
}

// The query must be encoded once, and the same form must be both signed and sent; otherwise the
// store computes a different signature.
TEST_F(S3Test, UploadIdsWithReservedCharactersAreSignedAsTheStoreReadsThem)
{
    auto executor = makeExecutor();
    const QString id = QStringLiteral("a%b&c=d+e/f g");
    Ends ends;
    watch(executor->abortMultipartUpload({Location.region, Location.bucket, Location.key, id}), ends);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.finished, 1);
    QString problem;
    EXPECT_TRUE(store.allSignaturesValid(&problem)) << problem.toStdString();
    // Unlike in a key, the slash is encoded here, as %2F. The space becomes %20 and not a plus
    // sign, while a real plus becomes %2B.
    EXPECT_EQ(store.requests().back().rawQuery, "uploadId=a%25b%26c%3Dd%2Be%2Ff%20g");
}

} // namespace S3RequestsTestFile
