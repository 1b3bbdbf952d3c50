// Uploads through the transfer executor to the fake store: single PUT or
// parts, at most six in flight, ordered completion, progress, failures,
// cancelling, and exactly one final signal on every path.

#include "s3_test_support.h"

#include "pellin_aws/multipart_upload_handle.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/transfer_executor.h"
#include "pellin_aws/upload_handle.h"

#include <QBuffer>
#include <QRandomGenerator>

using Op = FakeObjectStore::Operation;
using PellinS3::MultipartUploadHandle;

namespace S3UploadsTestFile {

const PellinS3::ObjectLocation Location{QStringLiteral("eu-west-2"), QStringLiteral("bucket"), QStringLiteral("p/x.tarnel")};
const QByteArray StoredPath = "/bucket/p/x.tarnel";

// The buffer is rounded up to whole 32-bit words, filled, then cut back: 5242881 bytes are filled
// as 5242884, which is 1310721 words. The size is also the seed, so one size yields the same bytes
// on every run and a failing case can be repeated.
QByteArray bytes(qint64 size)
{
    // Random words so that a part sent twice or in the wrong place shows.
    QByteArray data((size + 3) / 4 * 4, Qt::Uninitialized);
    QRandomGenerator generator{quint32(size)};
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
    data.truncate(size);
    return data;
}

// Reports `size` but holds only `actual` bytes of zeros.
class ShortDevice : public QIODevice
{
public:
    ShortDevice(qint64 size, qint64 actual) : m_size(size), m_actual(actual) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // With m_actual at 5242890 and pos() at 5242880, ten bytes are left whatever max asks for.
        // After them each read returns zero bytes, although size() still promises more.
        const qint64 n = std::max<qint64>(0, std::min(max, m_actual - pos()));
        std::fill_n(data, n, 0);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_size;
    qint64 m_actual;
};

// Runs uploads on the base fixture's store and network manager; as a member of the derived class,
// transfer is destroyed before either of them. Signals of handles made by start() are gathered in
// ends and progress.
class S3Uploads : public S3Test
{
protected:
    S3Uploads()
    {
        auto factory = std::make_unique<LocalSigV4SignerFactory>();
        signerFactory = factory.get();
        transfer = std::make_unique<PellinS3::TransferExecutor>(std::move(factory), &manager, nullptr,
                                                                std::make_unique<ImmediateBackoff>());
        transfer->requestExecutor()->setEndpoint(endpoint());
    }

    // The signals are connected only after upload() has returned, so the tests depend on an
    // upload, even one refused at once, reporting its end later from the event loop. A signal
    // emitted inside upload() would not be counted.
    PellinS3::UploadHandle* start(QIODevice* device)
    {
        PellinS3::UploadHandle* handle = transfer->upload(Location, device);
        QObject::connect(handle, &PellinS3::UploadHandle::finished, [this] { ++ends.finished; });
        QObject::connect(handle, &PellinS3::UploadHandle::failed, [this] { ++ends.failed; });
        QObject::connect(handle, &PellinS3::UploadHandle::progress,
                         [this](qint64 done, qint64 total) { progress.push_back({done, total}); });
        return handle;
    }

    std::vector<qint64> partSizes() const
    {
        std::vector<qint64> sizes;
        for (const auto& r : store.requestsOf(Op::UploadPart))
            sizes.push_back(r.bodySize);
        return sizes;
    }

    std::unique_ptr<PellinS3::TransferExecutor> transfer;
    Ends ends;
    std::vector<std::pair<qint64, qint64>> progress;
};

TEST_F(S3Uploads, FiveMebibytesGoAsOnePutAndOneByteMoreAsTwoParts)
{
    struct Case
    {
        qint64 size;
        int puts;
        std::vector<qint64> parts;
    };
    // Up to and including 5242880 bytes one PUT is expected, even for an empty object. Above that,
    // all parts but the last are full: 12582912 - 2 x 5242880 = 2097152.
    const Case cases[] = {{0, 1, {}}, {5242880, 1, {}}, {5242881, 0, {5242880, 1}}, {12582912, 0, {5242880, 5242880, 2097152}}};
    for (const Case& c : cases) {
        // A store for each size lets the counts and the stored objects start from nothing.
        FakeObjectStore local;
        QNetworkAccessManager network;
        PellinS3::TransferExecutor executor(std::make_unique<LocalSigV4SignerFactory>(), &network, nullptr,
                                            std::make_unique<ImmediateBackoff>());
        executor.requestExecutor()->setEndpoint({QStringLiteral("http"), QStringLiteral("127.0.0.1"), local.port()});
        Ends caseEnds;
        std::vector<std::pair<qint64, qint64>> caseProgress;

        QBuffer device;
        device.setData(bytes(c.size));
        device.open(QIODevice::ReadOnly);
        PellinS3::UploadHandle* handle = executor.upload(Location, &device);
        QObject::connect(handle, &PellinS3::UploadHandle::finished, [&] { ++caseEnds.finished; });
        QObject::connect(handle, &PellinS3::UploadHandle::failed, [&] { ++caseEnds.failed; });
        QObject::connect(handle, &PellinS3::UploadHandle::progress,
                         [&](qint64 done, qint64 total) { caseProgress.push_back({done, total}); });
        ASSERT_TRUE(caseEnds.waitForEnd(30000)) << c.size;
        EXPECT_EQ(caseEnds.finished, 1) << c.size;
        EXPECT_EQ(caseEnds.total(), 1) << c.size;
        EXPECT_EQ(local.count(Op::PutObject), c.puts) << c.size;
        // Parts may arrive in any order, so each size is placed by its part number. The range
        // check keeps an unexpected number from writing outside the vector, and a part that never
        // came leaves a zero that fails the comparison.
        std::vector<qint64> sizes(c.parts.size());
        for (const auto& r : local.requestsOf(Op::UploadPart)) {
            if (r.partNumber >= 1 && r.partNumber <= qint64(sizes.size()))
                sizes[std::size_t(r.partNumber - 1)] = r.bodySize;
        }
        EXPECT_EQ(sizes, c.parts) << c.size;
        EXPECT_EQ(local.count(Op::Complete), c.parts.empty() ? 0 : 1) << c.size;
        EXPECT_EQ(local.objects.value(StoredPath), device.data()) << c.size;
        QString problem;
        EXPECT_TRUE(local.allSignaturesValid(&problem)) << problem.toStdString();
        if (!c.parts.empty()) {
            ASSERT_FALSE(caseProgress.empty());
            EXPECT_EQ(caseProgress.back(), std::make_pair(c.size, c.size));
        }
    }
}

TEST_F(S3Uploads, SixPartsFlyAtOnceAndTheCompletionListsThemInOrder)
{
    const qint64 size = 40 * 1024 * 1024; // eight parts
    QBuffer device;
    device.setData(bytes(size));
    device.open(QIODevice::ReadOnly);
    store.setHoldParts(true);
    start(&device);
    // The store withholds its answers, so the upload comes to rest with six parts out. The pause
    // after this gives a seventh request time to show itself before the count is checked.
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 6; }, 20000));
    QTest::qWait(50);
    EXPECT_EQ(store.count(Op::UploadPart), 6);
    // Answers go out in the order 3, 1, 6, then 8, 2, 5, 4, 7, while the completion must still
    // list 1 to 8.
    for (const qint64 n : {3, 1, 6}) {
        ASSERT_TRUE(store.releasePart(n));
        QTest::qWait(20);
    }
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 5; }, 20000)); // 7 and 8 started
    for (const qint64 n : {8, 2, 5, 4, 7})
        ASSERT_TRUE(spinUntil([&] { return store.releasePart(n); }, 20000)) << n;
    ASSERT_TRUE(ends.waitForEnd(30000));
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(store.maxPartsInFlight(), 6);
    const auto completes = store.requestsOf(Op::Complete);
    ASSERT_EQ(completes.size(), 1u);
    QByteArray expected = "<CompleteMultipartUpload>";
    for (int n = 1; n <= 8; ++n)
        expected += "<Part><PartNumber>" + QByteArray::number(n) + "</PartNumber><ETag>&quot;etag-" +
                    QByteArray::number(n) + "&quot;</ETag></Part>";
    EXPECT_EQ(completes[0].body, expected + "</CompleteMultipartUpload>");
    EXPECT_EQ(store.objects.value(StoredPath), device.data());
    EXPECT_EQ(progress.back(), std::make_pair(size, size));
}

TEST_F(S3Uploads, CancellingDuringInitiationAbortsUnderTheReturnedId)
{
    QBuffer device;
    device.setData(bytes(6 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    // cancel() comes before the event loop has run, so the initiation's answer cannot have been
    // handled and no upload id is known. The handle has to wait for that answer, because an abort
    // needs the id.
    start(&device)->cancel();
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(ends.total(), 1);
    EXPECT_EQ(store.count(Op::UploadPart), 0);
    const auto aborts = store.requestsOf(Op::Abort);
    ASSERT_EQ(aborts.size(), 1u);
    EXPECT_EQ(aborts[0].rawQuery, "uploadId=upload-1");
}

TEST_F(S3Uploads, CancellingWithPartsInFlightSendsNoMoreAndAbortsAfterThem)
{
    QBuffer device;
    device.setData(bytes(40 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    store.setHoldParts(true);
    PellinS3::UploadHandle* handle = start(&device);
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 6; }, 20000));
    ASSERT_TRUE(store.releasePart(1));
    ASSERT_TRUE(store.releasePart(2));
    ASSERT_TRUE(store.releasePart(3));
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 5; }, 20000)); // 7 and 8 started
    // All eight parts have been sent by now: three are answered and five are held. A part still
    // travelling during an abort could land afterwards and stay stored, so the abort is due only
    // once the last of the five is answered.
    handle->cancel();
    QTest::qWait(50);
    EXPECT_EQ(store.count(Op::Abort), 0); // waits for the parts in flight
    for (const qint64 n : {4, 5, 6, 7, 8})
        ASSERT_TRUE(store.releasePart(n));
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(ends.total(), 1);
    EXPECT_EQ(store.count(Op::UploadPart), 8);
    EXPECT_EQ(store.count(Op::Abort), 1);
    EXPECT_EQ(store.count(Op::Complete), 0);
}

TEST_F(S3Uploads, AFailedPartStopsTheUploadAndAbortsIt)
{
    QBuffer device;
    device.setData(bytes(12 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    // One refusal is queued, and the back-off would allow retries. The upload fails only because a
    // 403 counts as final; a second attempt would get the store's normal answer.
    store.queue(Op::UploadPart, FakeObjectStore::errorDocument(403, "AccessDenied"));
    start(&device);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(ends.total(), 1);
    EXPECT_EQ(store.count(Op::Abort), 1);
    EXPECT_EQ(store.count(Op::Complete), 0);
}

TEST_F(S3Uploads, AnInitiationWithoutUploadIdFailsWithoutParts)
{
    QBuffer device;
    device.setData(bytes(6 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    store.setUploadIdElement(false);
    start(&device);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(store.count(Op::UploadPart), 0);
}

TEST_F(S3Uploads, TooManyPartsOrAShortDeviceAreRefusedBeforeTheirRequests)
{
    // One byte more than MaxPartCount full parts needs one part too many. The device holds no
    // data, since the size alone must decide: not even the initiation is sent.
    ShortDevice huge(MultipartUploadHandle::PartSize * MultipartUploadHandle::MaxPartCount + 1, 0);
    start(&huge);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_TRUE(store.requests().empty());

    // Without this reset waitForEnd() would be satisfied by the first upload's failure.
    ends = {};
    // The device promises three parts but runs dry ten bytes into the second. The upload has been
    // initiated by then, hence the one abort.
    ShortDevice shortDevice(3 * MultipartUploadHandle::PartSize, MultipartUploadHandle::PartSize + 10);
    start(&shortDevice);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.failed, 1);
    EXPECT_EQ(partSizes(), std::vector<qint64>{MultipartUploadHandle::PartSize}); // never the short part
    EXPECT_EQ(store.count(Op::Abort), 1);
}

TEST_F(S3Uploads, ACancelDuringTheCompletionLeavesOneFinalSignal)
{
    QBuffer device;
    device.setData(bytes(6 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    // The slow answer keeps the completion open while cancel() is called. The store may already
    // have joined the parts at that point, so the answer decides: the upload finishes and no abort
    // follows.
    FakeObjectStore::Canned slow{200, "<CompleteMultipartUploadResult/>", {}, false, 300};
    store.queue(Op::Complete, slow);
    PellinS3::UploadHandle* handle = start(&device);
    ASSERT_TRUE(spinUntil([&] { return store.count(Op::Complete) == 1; }, 20000));
    handle->cancel();
    ASSERT_TRUE(ends.waitForEnd());
    QTest::qWait(300);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(ends.total(), 1);
    EXPECT_EQ(store.count(Op::Abort), 0);
}

TEST_F(S3Uploads, AStalledPutIsRetriedAfterTheAttemptTimeOut)
{
    transfer->requestExecutor()->setAttemptTimeout(200);
    FakeObjectStore::Canned stall;
    // Only the first PUT stalls. The attempt is given up and the retry gets a normal answer, which
    // makes two PUTs for one finished upload.
    stall.stall = true;
    store.queue(Op::PutObject, stall);
    QBuffer device;
    device.setData(bytes(1000));
    device.open(QIODevice::ReadOnly);
    start(&device);
    ASSERT_TRUE(ends.waitForEnd());
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(store.count(Op::PutObject), 2);
}

TEST_F(S3Uploads, AHandleDeletedMidUploadStopsItsRequests)
{
    QBuffer device;
    device.setData(bytes(20 * 1024 * 1024));
    device.open(QIODevice::ReadOnly);
    store.setHoldParts(true);
    PellinS3::UploadHandle* handle = start(&device);
    ASSERT_TRUE(spinUntil([&] { return store.heldParts() == 4; }, 20000));
    delete handle; // its part buffers go with it
    for (const qint64 n : {1, 2, 3, 4})
        store.releasePart(n);
    // A predicate that never holds turns this into a plain wait with the event loop running, time
    // for a stray signal to arrive. A deleted handle reports neither finished nor failed.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(ends.total(), 0);
    EXPECT_EQ(store.count(Op::UploadPart), 4);
    EXPECT_EQ(store.count(Op::Complete), 0);
}

} // namespace S3UploadsTestFile
