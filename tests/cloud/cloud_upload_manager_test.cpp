// The cloud upload manager against the fake remote-site service, the fake
// object store and the real node table: refusals, the queue, upload-only,
// transfer answers, cancelling, and one result per upload.

#include "cloud_test_support.h"
#include "fake_object_store.h"
#include "s3_test_support.h"
#include "sig_v4_check.h"

#include "cloud/cloud_upload_manager.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "pellin_aws/s3_endpoint.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using Op = FakeObjectStore::Operation;

namespace CloudUploadManagerTestFile {

// The type number is 7 for each key made here, so two keys differ by their serial alone. The local
// node in the refusal test is announced with the same type.
NodeKey keyOf(const char* serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QString::fromLatin1(serial));
}

// The buffer owns its bytes and is already open for reading when it is handed out. Size 0 gives an
// open, empty device, which the upload-only test uses.
QSharedPointer<QIODevice> dataOf(qint64 size, char fill = 'd')
{
    auto buffer = QSharedPointer<QBuffer>::create();
    buffer->setData(QByteArray(size, fill));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// One entry is added per success or failure signal, so the order in the vector is the order in
// which the manager reported.
struct Result
{
    NodeKey node;
    // Failures hold the UploadResult as an int; the tests expect 3 for a remote error and 5 for a
    // cancelled upload.
    int result; // -1 success
    std::size_t serviceRequests; // how many the service had seen when it came
    QString failure = {}; // the manager's reason of a failure
};

// Joins the logged-in connection, a node table with two cloud nodes and the manager under test,
// and collects what the manager's signals deliver. Tests then change single routes, permissions or
// hold switches.
class CloudUploadTest : public CloudServiceTest
{
protected:
    CloudUploadTest()
    {
        NodeControllerContext context;
        // A fixed uptime and an empty interface list keep the node table from depending on the
        // machine that runs the test.
        context.uptime = [] { return std::int64_t(1000); };
        context.interfaces = [] { return QList<HostInterface>{}; };
        nodes = std::make_unique<NodeController>(context);
        logIn();
        // The same site id stands in the records that addCloudNode makes.
        connection->setSite(QStringLiteral("s1"), QStringLiteral("Site"));
        // Plays the service's signing role: it signs the text from the query with the same secret
        // that the fake store verifies with, so a correctly built store request passes
        // allSignaturesValid(). Without to_sign, an empty text is signed.
        service.handle("GET", "/file_uploads/sign", [](const FakeCloudService::Request& request) {
            const QByteArray toSign = request.queryValues(QStringLiteral("to_sign")).value(0).toUtf8();
            const QJsonObject attributes{{QStringLiteral("signature"),
                                          QString::fromLatin1(SigV4Check::sign(SigV4Check::SecretKey, toSign))},
                                         {QStringLiteral("accessKeyId"), QString::fromLatin1(SigV4Check::AccessKeyId)}};
            return std::make_pair(200, QJsonDocument(QJsonObject{{QStringLiteral("data"),
                                                                  QJsonObject{{QStringLiteral("attributes"), attributes}}}})
                                           .toJson(QJsonDocument::Compact));
        });
        // Each device gets a place of its own in the store. For d1 the answer names bucket b and
        // path site/d1.tarnel, so the file ends up as the object /b/site/d1.tarnel. Tests that
        // need other answers overwrite these routes.
        for (const char* device : {"d1", "d2"}) {
            service.answer("POST", QByteArray("/logical_devices/") + device + "/file_uploads", 200,
                           QByteArray(R"({"data":{"attributes":{"files":[{"bucket":"b","path":"site/)") + device +
                               R"(.tarnel"}]}}})");
            service.answer("POST", QByteArray("/logical_devices/") + device + "/file_uploads/transfer", 200, "{}");
        }
        addCloudNode("A", "d1");
        addCloudNode("B", "d2");
        manager = std::make_unique<CloudUploadManager>(connection.get(), nodes.get());
        // Sends the store traffic to the loopback store; this has to be set before the first
        // upload.
        manager->setStoreEndpoint({QStringLiteral("http"), QStringLiteral("127.0.0.1"), store.port()});
        // The number of service requests is noted at the moment of the signal, so a test can later
        // tell which requests came before a result and which after.
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadSucceeded, [this](const NodeKey& node) {
            results.push_back({node, -1, service.requests().size()});
        });
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadFailed,
                         [this](const NodeKey& node, UploadResult result) {
                             // lastFailure() belongs to the manager and not to the signal, so it
                             // is copied together with the failure it explains.
                             results.push_back({node, int(result), service.requests().size(), manager->lastFailure()});
                         });
        // Just the totals are kept, to check that no progress is reported with a total of zero.
        QObject::connect(manager.get(), &CloudUploadManager::nodeUploadProgress,
                         [this](const NodeKey&, qint64, qint64 total) { totals.push_back(total); });
    }

    // Puts a node of site s1 into the table. The device id is the part that appears in the
    // service's paths, as in /logical_devices/d1/file_uploads, while results are compared by the
    // key made from the serial.
    void addCloudNode(const char* serial, const char* device)
    {
        CloudNodeRecord record;
        record.siteId = QStringLiteral("s1");
        record.deviceId = QString::fromLatin1(device);
        record.online = 1;
        nodes->addCloudNode(keyOf(serial), 0, {2, 1, 1, 0}, 512, record);
    }

    // The path must match exactly, so counting /logical_devices/d1/file_uploads leaves out the
    // requests to its /transfer path.
    int requestsTo(const QByteArray& method, const QByteArray& path) const
    {
        return int(service.requestsTo(method, path).size());
    }

    // Members are destroyed in reverse order: the manager goes before the node table it has a raw
    // pointer to and before the store. The connection and the service sit in the base class and
    // outlive all three.
    FakeObjectStore store;
    std::unique_ptr<NodeController> nodes;
    std::unique_ptr<CloudUploadManager> manager;
    std::vector<Result> results;
    std::vector<qint64> totals;
};

// A refusal is the false return value with a text in error. The single result at the end belongs
// to the accepted upload, so it also shows that the two refused calls sent no signal.
TEST_F(CloudUploadTest, NodesOutsideTheSiteOrWithoutAddRightsAreRefused)
{
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress::LocalHost;
    info.port = 1;
    // This node is known through local discovery alone and has no cloud record.
    nodes->nodeDiscovered(keyOf("L"), info);
    QString error;
    EXPECT_FALSE(manager->upload(QStringLiteral("p.tarnel"), keyOf("L"), dataOf(10), false, &error));
    EXPECT_EQ(error, QStringLiteral("Controller is not present on Remote Site"));

    // The right to transfer files does not stand in for the right to add them.
    nodes->setCloudPermissions(keyOf("A"), std::uint32_t(Cloud::DevicePermission::FileTransfer));
    EXPECT_FALSE(manager->upload(QStringLiteral("p.tarnel"), keyOf("A"), dataOf(10), false, &error));
    EXPECT_EQ(error, QStringLiteral("Insufficient permissions to upload project"));

    nodes->setCloudPermissions(keyOf("A"), std::uint32_t(Cloud::DevicePermission::FileAdd)); // transfer not needed
    EXPECT_TRUE(manager->upload(QStringLiteral("p.tarnel"), keyOf("A"), dataOf(10), false, &error));
    ASSERT_TRUE(spinUntil([&] { return !results.empty(); }, 10000));
    // The condition never holds, so this just runs the event loop for 50 ms, in which a second
    // result would show up.
    spinUntil([] { return false; }, 50);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, -1);
}

// Queues a large and a small file for different nodes and checks the order of results, the order
// of requests and the stored bytes.
TEST_F(CloudUploadTest, UploadsRunOneAfterAnotherAndEachIsTransferred)
{
    QString error;
    const QSharedPointer<QIODevice> first = dataOf(6 * 1024 * 1024, 'x');
    ASSERT_TRUE(manager->upload(QStringLiteral("one.tarnel"), keyOf("A"), first, false, &error));
    ASSERT_TRUE(manager->upload(QStringLiteral("two.tarnel"), keyOf("B"), dataOf(1000, 'y'), false, &error));
    ASSERT_TRUE(spinUntil([&] { return results.size() == 2; }, 20000));
    spinUntil([] { return false; }, 50);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].node, keyOf("A"));
    EXPECT_EQ(results[0].result, -1);
    EXPECT_EQ(results[1].node, keyOf("B"));
    EXPECT_EQ(results[1].result, -1);
    // The second slot request went out only after the first result.
    const auto slotRequests = service.requestsTo("POST", "/logical_devices/d2/file_uploads");
    ASSERT_EQ(slotRequests.size(), 1u);
    // Requests are numbered from 0, so if 7 had been seen when the first result came, they are 0
    // to 6 and the slot request for d2 must have index 7 or more.
    std::size_t index = 0;
    for (; index < service.requests().size(); ++index) {
        if (service.requests()[index].rawPath == "/logical_devices/d2/file_uploads")
            break;
    }
    EXPECT_GE(index, results[0].serviceRequests);
    EXPECT_EQ(requestsTo("POST", "/logical_devices/d1/file_uploads/transfer"), 1);
    // The object's key is the request path, that is the bucket followed by the path from the slot
    // answer.
    EXPECT_EQ(store.objects.value("/b/site/d1.tarnel"), QByteArray(6 * 1024 * 1024, 'x'));
    QString problem;
    EXPECT_TRUE(store.allSignaturesValid(&problem)) << problem.toStdString();
    for (const qint64 total : totals)
        EXPECT_GT(total, 0);
    EXPECT_FALSE(totals.empty());
    EXPECT_TRUE(manager->isIdle());
}

// The fourth argument set to true asks for upload only: success comes without a transfer request.
// The file is empty, and still one plain PUT reaches the store.
TEST_F(CloudUploadTest, UploadOnlyEndsWhenTheStoreHasTheFile)
{
    QString error;
    ASSERT_TRUE(manager->upload(QStringLiteral("p.tarnel"), keyOf("A"), dataOf(0), true, &error));
    ASSERT_TRUE(spinUntil([&] { return !results.empty(); }, 10000));
    spinUntil([] { return false; }, 50);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, -1);
    EXPECT_EQ(requestsTo("POST", "/logical_devices/d1/file_uploads/transfer"), 0);
    EXPECT_EQ(store.count(Op::PutObject), 1);
    EXPECT_TRUE(totals.empty()); // a zero total is never reported
}

// Each case spoils one step of the first upload and queues a second one behind it, which shows
// that a failure does not stop the queue.
TEST_F(CloudUploadTest, UnusableSlotAnswersAndFailedTransfersEndWithARemoteError)
{
    struct Case
    {
        const char* name;
        QByteArray slotBody;
        int slotStatus;
        int transferStatus;
        const char* failure; // why, in words
    };
    // No file, two files and a missing data member share this text, since the manager accepts
    // exactly one target.
    const char* const noPlace = "The Remote Site service did not name one place to store the project. Try again later.";
    const Case cases[] = {
        {"no target", R"({"data":{"attributes":{"files":[]}}})", 200, 200, noPlace},
        {"two targets", R"({"data":{"attributes":{"files":[{"bucket":"b","path":"x"},{"bucket":"b","path":"y"}]}}})",
         200, 200, noPlace},
        {"no data member", R"({})", 200, 200, noPlace},
        {"refused slot", R"({"errors":[{"detail":"No"}]})", 403, 200, "The Remote Site service refused the upload: No"},
        {"failed transfer", R"({"data":{"attributes":{"files":[{"bucket":"b","path":"z"}]}}})", 200, 500,
         "The project was stored, but the Remote Site service did not pass it on to the controller: Connection error: "
         "The server failed while answering. Try again later."},
    };
    for (const Case& c : cases) {
        // The fixture lives on through the loop, so old results must go before the count of two
        // means anything. Answering the same method and path again replaces the route of the
        // previous case.
        results.clear();
        service.answer("POST", "/logical_devices/d1/file_uploads", c.slotStatus, c.slotBody);
        service.answer("POST", "/logical_devices/d1/file_uploads/transfer", c.transferStatus, "{}");
        QString error;
        ASSERT_TRUE(manager->upload(QStringLiteral("p.tarnel"), keyOf("A"), dataOf(10), false, &error));
        // Goes to the other device and is upload-only, so the spoiled d1 routes cannot affect it.
        ASSERT_TRUE(manager->upload(QStringLiteral("q.tarnel"), keyOf("B"), dataOf(10), true, &error));
        ASSERT_TRUE(spinUntil([&] { return results.size() == 2; }, 10000)) << c.name;
        spinUntil([] { return false; }, 50);
        ASSERT_EQ(results.size(), 2u) << c.name;
        EXPECT_EQ(results[0].result, 3) << c.name;
        EXPECT_EQ(results[0].failure, QString::fromUtf8(c.failure)) << c.name;
        EXPECT_EQ(results[1].result, -1) << c.name; // the next one still ran
    }
}

// One upload is caught with its parts in flight and two more wait in the queue. The results must
// arrive at once, while tidying up the store goes on afterwards until woundDown.
TEST_F(CloudUploadTest, CancelAllReportsEachUploadOnce)
{
    store.setHoldParts(true);
    QString error;
    ASSERT_TRUE(manager->upload(QStringLiteral("big.tarnel"), keyOf("A"), dataOf(12 * 1024 * 1024), false, &error));
    ASSERT_TRUE(manager->upload(QStringLiteral("b.tarnel"), keyOf("B"), dataOf(10), false, &error));
    ASSERT_TRUE(manager->upload(QStringLiteral("c.tarnel"), keyOf("B"), dataOf(10), false, &error));
    // The 12 MiB file goes out as three parts. Waiting until the store holds all of them makes
    // sure the cancel meets a running multipart upload.
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 3; }, 20000));
    // No event loop runs between this call and the checks below, so the three signals have to be
    // sent from within cancelAll() itself.
    manager->cancelAll();
    // Every upload at once, the running one first, though its parts are
    // still on their way.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].node, keyOf("A"));
    for (const auto& reported : results)
        EXPECT_EQ(reported.result, 5);
    EXPECT_TRUE(results[0].failure.isEmpty()); // the user's choice needs no reason
    EXPECT_TRUE(manager->isWindingDown());
    // The spy is attached after cancelAll() and before the parts are released, so it counts the
    // signal that the released parts lead to.
    QSignalSpy woundDown(manager.get(), &CloudUploadManager::woundDown);
    // Once its parts have ended, the store is told to drop them; nothing more
    // is reported.
    for (const qint64 n : {1, 2, 3})
        store.releasePart(n);
    ASSERT_TRUE(spinUntil([&] { return woundDown.count() == 1; }, 10000));
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_FALSE(manager->isWindingDown());
    EXPECT_EQ(store.count(Op::Abort), 1);
    // Neither queued upload for B got as far as asking for a slot.
    EXPECT_EQ(requestsTo("POST", "/logical_devices/d2/file_uploads"), 0);
    EXPECT_TRUE(manager->isIdle());
}

// The cancel falls between the slot request and its answer, when nothing has been sent to the
// store yet.
TEST_F(CloudUploadTest, CancellingBeforeTheServiceAnswersEndsAtOnce)
{
    service.stall("POST", "/logical_devices/d1/file_uploads");
    QString error;
    ASSERT_TRUE(manager->upload(QStringLiteral("p.tarnel"), keyOf("A"), dataOf(10), false, &error));
    // Cancelling earlier could hit an upload whose request has not arrived, which would be a
    // different case.
    ASSERT_TRUE(spinUntil([&] { return requestsTo("POST", "/logical_devices/d1/file_uploads") == 1; }, 5000));
    manager->cancelAll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, 5);
    // The late answer names a usable target. It must neither start an upload to the store nor
    // produce a second result.
    service.finishStalled(200, R"({"data":{"attributes":{"files":[{"bucket":"b","path":"x"}]}}})");
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(store.requests().size(), 0u);
}

} // namespace CloudUploadManagerTestFile
