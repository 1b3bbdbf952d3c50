/*
 * Checks the connection's upload calls one by one: asking for slots, scheduling a transfer and
 * getting a signature. Each test sets a canned answer, awaits the promise and compares both the
 * parsed result and the request the service recorded. The upload manager takes no part.
 */
#include "cloud_test_support.h"

namespace CloudUploadsTestFile {

using Files = std::vector<CloudConnection::FileToUpload>;
using Targets = std::vector<CloudConnection::FileUploadTarget>;

// The login runs in the constructor, so its requests are already recorded when a test body starts.
class CloudUploads : public CloudServiceTest
{
protected:
    CloudUploads() { logIn(); }
};

// Type 1 becomes "fw", while 0, 2 and -1 become "proj". The ids are the positions in the list,
// written as strings.
TEST_F(CloudUploads, ASlotRequestNumbersTheFilesAndNamesTheirTypes)
{
    // The second file has no bucket; it comes back as a target with an empty bucket, not as an
    // error.
    service.answer("POST", "/logical_devices/d1/file_uploads", 200,
                   R"({"data":{"attributes":{"files":[{"bucket":"b","path":"p/1"},{"path":"p/2"}]}}})");
    const Files files{{"a.proj", 0}, {"fw.bin", 1}, {"b.proj", 2}, {"c.proj", -1}};
    const auto outcome = await(connection->fileUpload(QStringLiteral("d1"), files));
    EXPECT_EQ(outcome.value, (Targets{{"b", "p/1"}, {"", "p/2"}}));
    EXPECT_EQ(outcome.error, QString());
    EXPECT_EQ(service.last().body,
              R"({"data":[{"fileName":"a.proj","fileTypeId":"proj","id":"0"},)"
              R"({"fileName":"fw.bin","fileTypeId":"fw","id":"1"},)"
              R"({"fileName":"b.proj","fileTypeId":"proj","id":"2"},)"
              R"({"fileName":"c.proj","fileTypeId":"proj","id":"3"}]})");
}

TEST_F(CloudUploads, ATransferNamesEachFileAndAnEmptyListSendsAnEmptyArray)
{
    // The answer is not JSON, so success rests on the status alone.
    service.answer("POST", "/logical_devices/d1/file_uploads/transfer", 200, "whatever");
    auto outcome = await(connection->scheduleFileTransfer(QStringLiteral("d1"), Files{{"a.proj", 0}, {"f", 1}}));
    EXPECT_TRUE(outcome.value);
    EXPECT_EQ(service.last().body,
              R"({"data":[{"attributes":{"fileName":"a.proj","fileTypeId":"proj"},"type":"fileUploads"},)"
              R"({"attributes":{"fileName":"f","fileTypeId":"fw"},"type":"fileUploads"}]})");
    outcome = await(connection->scheduleFileTransfer(QStringLiteral("d1"), Files{}));
    EXPECT_TRUE(outcome.value);
    EXPECT_EQ(service.last().body, R"({"data":[]})");

    service.answer("POST", "/logical_devices/d1/file_uploads/transfer", 500, "");
    outcome = await(connection->scheduleFileTransfer(QStringLiteral("d1"), Files{}));
    EXPECT_FALSE(outcome.value);
    EXPECT_EQ(outcome.error, QStringLiteral("Connection error: The server failed while answering. Try again later."));
}

TEST_F(CloudUploads, ASignatureRequestPassesItsTextsUnchanged)
{
    // The text holds a newline and the characters & = + and %, which would split or change the
    // query if they were not encoded.
    const QByteArray toSign = "AWS4-HMAC-SHA256\n20260101T000000Z\nscope/a&b=c+d%\nhash";
    service.answer("GET", "/file_uploads/sign", 200,
                   R"({"data":{"attributes":{"signature":"abc123","accessKeyId":"AKID"}}})");
    auto outcome = await(connection->fileUploadSign("20260101T000000Z", toSign));
    EXPECT_EQ(outcome.value, (CloudConnection::SignerResponse{"abc123", "AKID"}));
    EXPECT_EQ(service.last().query,
              (QList<QPair<QString, QString>>{{"to_sign", QString::fromUtf8(toSign)}, {"datetime", "20260101T000000Z"}}));

    // A missing signature arrives as an empty one, without an error.
    service.answer("GET", "/file_uploads/sign", 200, R"({"data":{"attributes":{"accessKeyId":"AKID"}}})");
    outcome = await(connection->fileUploadSign("d", "t"));
    EXPECT_EQ(outcome.value, (CloudConnection::SignerResponse{"", "AKID"}));
    EXPECT_EQ(outcome.error, QString());
}

TEST_F(CloudUploads, AnEmptyDeviceIdIsRefused)
{
    // The refusal comes through the promise, and the unchanged count shows that nothing was sent.
    const auto before = service.requests().size();
    EXPECT_EQ(await(connection->fileUpload(QString(), Files{{"a", 0}})).error, QStringLiteral("No device given"));
    EXPECT_FALSE(await(connection->scheduleFileTransfer(QString(), Files{})).value);
    EXPECT_EQ(service.requests().size(), before);
}

} // namespace CloudUploadsTestFile
