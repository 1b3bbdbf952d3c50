/*
 * Builds the service requests behind sending files to a device: asking for storage slots, having
 * an upload signed and scheduling the transfer of the stored files. CloudUploadManager asks for a
 * slot first, the signer asks for a signature while the object goes to the store, and the transfer
 * is scheduled after the store has taken it. Nothing is remembered between these calls, so the
 * caller passes the same names and types again for the transfer.
 */
#include "cloud/cloud_connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// Upload slots in object storage, the signatures the service computes for
// them, and the transfer of uploaded files to a device.

namespace {

QString fileTypeId(std::int32_t fileType)
{
    // Only 1 selects firmware; any other number, 0 and negatives included, is sent as a project.
    return fileType == 1 ? QStringLiteral("fw") : QStringLiteral("proj");
}

QString filesPath(const QString& deviceId, const char* tail)
{
    return QStringLiteral("/logical_devices/") + Cloud::pathSegment(deviceId) + QLatin1String(tail);
}

} // namespace

Cloud::PromisePtr<std::vector<CloudConnection::FileUploadTarget>> CloudConnection::fileUpload(
    const QString& deviceId, const std::vector<FileToUpload>& files)
{
    using Targets = std::vector<FileUploadTarget>;
    // An empty id would leave a hole in the request path, so the refusal goes through the same
    // promise as a real request and callers need one error path only.
    if (deviceId.isEmpty())
        return sendRequest<Targets>(refuse(QStringLiteral("No device given")), [](auto&&, auto&&) {});
    QJsonArray data;
    for (size_t i = 0; i < files.size(); ++i) {
        // The id is the file's position in the list as text: two files get "0" and "1".
        data.append(QJsonObject{{QStringLiteral("id"), QString::number(i)},
                                {QStringLiteral("fileName"), files[i].fileName},
                                {QStringLiteral("fileTypeId"), fileTypeId(files[i].fileType)}});
    }
    return sendRequest<Targets>(
        post(filesPath(deviceId, "/file_uploads"), QJsonDocument(QJsonObject{{QStringLiteral("data"), data}})),
        [](const QJsonObject& answer, const Cloud::PromisePtr<Targets>& promise) {
            Targets targets;
            // A missing or mistyped level turns into an empty object or array here, so an answer
            // of another shape yields no targets with an empty error text. Callers must therefore
            // check the number of targets as well as the error.
            const QJsonArray answered = answer.value(QLatin1String("data"))
                                         .toObject()
                                         .value(QLatin1String("attributes"))
                                         .toObject()
                                         .value(QLatin1String("files"))
                                         .toArray();
            for (const QJsonValue& value : answered) {
                const QJsonObject slot = value.toObject();
                targets.push_back({slot.value(QLatin1String("bucket")).toString(),
                                   slot.value(QLatin1String("path")).toString()});
            }
            promise->deliver(targets, QString());
        });
}

Cloud::PromisePtr<CloudConnection::SignerResponse> CloudConnection::fileUploadSign(const QByteArray& dateTime,
                                                                                   const QByteArray& toSign)
{
    QUrlQuery query;
    Cloud::addQueryItem(query, QStringLiteral("to_sign"), QString::fromUtf8(toSign));
    Cloud::addQueryItem(query, QStringLiteral("datetime"), QString::fromUtf8(dateTime));
    return sendRequest<SignerResponse>(
        get(QStringLiteral("/file_uploads/sign"), query),
        [](const QJsonObject& answer, const Cloud::PromisePtr<SignerResponse>& promise) {
            const QJsonObject attributes =
                answer.value(QLatin1String("data")).toObject().value(QLatin1String("attributes")).toObject();
            // The braces fill the struct by position: signature first, access key id second.
            promise->deliver({attributes.value(QLatin1String("signature")).toString().toUtf8(),
                              attributes.value(QLatin1String("accessKeyId")).toString().toUtf8()},
                             QString());
        });
}

Cloud::PromisePtr<bool> CloudConnection::scheduleFileTransfer(const QString& deviceId,
                                                              const std::vector<FileToUpload>& files)
{
    if (deviceId.isEmpty())
        return sendRequest<bool>(refuse(QStringLiteral("No device given")), [](auto&&, auto&&) {});
    QJsonArray data;
    for (const FileToUpload& file : files) {
        // Unlike the flat entries of fileUpload, each file here is a typed entry with its fields
        // under "attributes" and without an id.
        data.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("fileUploads")},
                                {QStringLiteral("attributes"),
                                 QJsonObject{{QStringLiteral("fileName"), file.fileName},
                                             {QStringLiteral("fileTypeId"), fileTypeId(file.fileType)}}}});
    }
    return sendRequest<bool>(
        post(filesPath(deviceId, "/file_uploads/transfer"),
             QJsonDocument(QJsonObject{{QStringLiteral("data"), data}})),
        [](const QJsonObject&, const Cloud::PromisePtr<bool>& promise) { promise->deliver(true, QString()); });
}
