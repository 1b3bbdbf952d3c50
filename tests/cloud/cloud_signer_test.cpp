// The service-signed Signature Version 4 signer: the signing request, its
// failures, an early destruction, the clock offset, and a whole upload signed
// by the fake service and checked by the fake store.

#include "cloud_test_support.h"
#include "fake_object_store.h"
#include "s3_test_support.h"
#include "sig_v4_check.h"

#include "cloud/cloud_sig_v4_signer.h"
#include "cloud/cloud_sig_v4_signer_factory.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/request_executor.h"
#include "pellin_aws/transfer_executor.h"
#include "pellin_aws/upload_handle.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTimeZone>
#include <QUrl>

namespace CloudSignerTestFile {

class CloudSigner : public CloudServiceTest
{
protected:
    CloudSigner()
    {
        logIn();
        // The service holds the secret: it signs what it is sent.
        service.handle("GET", "/file_uploads/sign", [this](const FakeCloudService::Request& request) {
            ++signatures;
            const QByteArray toSign = request.queryValues(QStringLiteral("to_sign")).value(0).toUtf8();
            const QJsonObject attributes{{QStringLiteral("signature"),
                                          QString::fromLatin1(SigV4Check::sign(SigV4Check::SecretKey, toSign))},
                                         {QStringLiteral("accessKeyId"), QString::fromLatin1(SigV4Check::AccessKeyId)}};
            return std::make_pair(
                200, QJsonDocument(QJsonObject{{QStringLiteral("data"),
                                                QJsonObject{{QStringLiteral("attributes"), attributes}}}})
                         .toJson(QJsonDocument::Compact));
        });
    }

    int signatures = 0;
};

struct Signals
{
    int complete = 0;
    int failed = 0;
};

void count(PellinAws::SigV4Signer* signer, Signals& s)
{
    QObject::connect(signer, &PellinAws::SigV4Signer::signingComplete, [&s] { ++s.complete; });
    QObject::connect(signer, &PellinAws::SigV4Signer::signingFailed, [&s] { ++s.failed; });
}

TEST_F(CloudSigner, TheServiceGetsTheTimeStampAndTheWholeStringToSign)
{
    CloudSigV4SignerFactory factory(connection.get());
    QNetworkRequest request(QUrl(QStringLiteral("https://b.s3-eu-west-2.amazonaws.com/k?uploads")));
    std::unique_ptr<PellinAws::SigV4Signer> signer(factory.createSigner(HttpMethod::POST, request, "eu-west-2", "s3"));
    Signals s;
    count(signer.get(), s);
    signer->sign();
    ASSERT_TRUE(spinUntil([&] { return s.complete + s.failed > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(s.complete, 1);
    EXPECT_EQ(s.failed, 0);
    const auto requests = service.requestsTo("GET", "/file_uploads/sign");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValues(QStringLiteral("datetime")).value(0).toUtf8(), signer->timeStamp());
    const QByteArray toSign = requests[0].queryValues(QStringLiteral("to_sign")).value(0).toUtf8();
    EXPECT_EQ(toSign, signer->stringToSign());
    EXPECT_EQ(toSign.count('\n'), 3);
    EXPECT_TRUE(request.rawHeader("Authorization").startsWith("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/"));
    EXPECT_TRUE(request.rawHeader("Authorization").endsWith(SigV4Check::sign(SigV4Check::SecretKey, toSign)));
}

TEST_F(CloudSigner, AServiceErrorFailsTheSigningOnce)
{
    service.answer("GET", "/file_uploads/sign", 403, R"({"errors":[{"detail":"No permission"}]})");
    CloudSigV4SignerFactory factory(connection.get());
    QNetworkRequest request(QUrl(QStringLiteral("https://h/k")));
    std::unique_ptr<PellinAws::SigV4Signer> signer(factory.createSigner(HttpMethod::PUT, request, "eu-west-2", "s3"));
    Signals s;
    count(signer.get(), s);
    signer->sign();
    ASSERT_TRUE(spinUntil([&] { return s.failed > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(s.failed, 1);
    EXPECT_EQ(s.complete, 0);
    EXPECT_FALSE(request.hasRawHeader("Authorization"));
}

TEST_F(CloudSigner, ASignerDestroyedBeforeTheAnswerAbortsAndSaysNothing)
{
    service.stall("GET", "/file_uploads/sign");
    CloudSigV4SignerFactory factory(connection.get());
    QNetworkRequest request(QUrl(QStringLiteral("https://h/k")));
    auto signer = std::unique_ptr<PellinAws::SigV4Signer>(factory.createSigner(HttpMethod::PUT, request, "eu-west-2", "s3"));
    Signals s;
    count(signer.get(), s);
    signer->sign();
    ASSERT_TRUE(spinUntil([&] { return !service.requestsTo("GET", "/file_uploads/sign").empty(); }, 5000));
    signer.reset();
    EXPECT_TRUE(spinUntil([&] { return service.abortedConnections() > 0; }, 5000));
    service.finishStalled(200, "{}");
    QTest::qWait(50);
    EXPECT_EQ(s.complete + s.failed, 0);
}

TEST_F(CloudSigner, SignersKeepTheClockOffsetOfTheirCreation)
{
    CloudSigV4SignerFactory factory(connection.get());
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0, 0), QTimeZone::utc());
    factory.setClock([now] { return now; });
    QNetworkRequest first(QUrl(QStringLiteral("https://h/1")));
    QNetworkRequest second(QUrl(QStringLiteral("https://h/2")));
    std::unique_ptr<PellinAws::SigV4Signer> early(factory.createSigner(HttpMethod::PUT, first, "eu-west-2", "s3"));
    factory.setClockOffset(300);
    std::unique_ptr<PellinAws::SigV4Signer> late(factory.createSigner(HttpMethod::PUT, second, "eu-west-2", "s3"));
    early->sign();
    late->sign();
    EXPECT_EQ(early->timeStamp(), "20261216T100000Z");
    EXPECT_EQ(late->timeStamp(), "20261216T100500Z");
}

TEST_F(CloudSigner, AnUploadSignedByTheServicePassesTheStoresCheck)
{
    FakeObjectStore store;
    QNetworkAccessManager network;
    PellinS3::TransferExecutor transfer(std::make_unique<CloudSigV4SignerFactory>(connection.get()), &network);
    transfer.requestExecutor()->setEndpoint({QStringLiteral("http"), QStringLiteral("127.0.0.1"), store.port()});
    QBuffer device;
    device.setData(QByteArray(6 * 1024 * 1024, 'q'));
    device.open(QIODevice::ReadOnly);
    PellinS3::UploadHandle* handle =
        transfer.upload({QStringLiteral("eu-west-2"), QStringLiteral("b"), QStringLiteral("site/project.tarnel")}, &device);
    int finished = 0;
    int failed = 0;
    QObject::connect(handle, &PellinS3::UploadHandle::finished, [&] { ++finished; });
    QObject::connect(handle, &PellinS3::UploadHandle::failed, [&] { ++failed; });
    ASSERT_TRUE(spinUntil([&] { return finished + failed > 0; }, 20000));
    EXPECT_EQ(finished, 1);
    QString problem;
    EXPECT_TRUE(store.allSignaturesValid(&problem)) << problem.toStdString();
    EXPECT_EQ(signatures, 4); // initiate, two parts, complete
    EXPECT_EQ(store.objects.value("/b/site/project.tarnel"), device.data());
}

} // namespace CloudSignerTestFile
