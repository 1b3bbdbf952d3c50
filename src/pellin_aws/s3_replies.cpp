#include "pellin_aws/abort_multipart_upload_reply.h"
#include "pellin_aws/complete_multipart_upload_reply.h"
#include "pellin_aws/initiate_multipart_upload_reply.h"
#include "pellin_aws/put_object_reply.h"
#include "pellin_aws/upload_part_reply.h"

#include "pellin_aws/http_delete_reply.h"
#include "pellin_aws/http_post_reply.h"
#include "pellin_aws/http_put_reply.h"
#include "pellin_aws/http_request_executor.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/s3_error.h"
#include "pellin_aws/s3_requests.h"
#include "pellin_aws/uri_encode.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <utility>

namespace PellinS3 {

namespace {

// Query items in the given order, encoded as the signer encodes them, so the
// text on the wire is the canonical one; an item without value is "name".
QNetworkRequest requestFor(const QString& region, const QString& bucket, const QString& key,
                           const Endpoint& endpoint,
                           std::initializer_list<std::pair<QString, std::optional<QString>>> query = {})
{
    QUrl url = objectUrl(region, bucket, key, endpoint);
    QList<QByteArray> items;
    for (const auto& [name, value] : query)
        items.append(value ? uriEncode(name, true) + '=' + uriEncode(*value, true) : uriEncode(name, true));
    if (!items.isEmpty())
        url.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    QNetworkRequest request(url);
    // Redirects would send a signed request somewhere it was not signed for.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace

S3Reply::~S3Reply()
{
    delete m_httpReply.data();
}

void S3Reply::cancel()
{
    if (m_httpReply)
        m_httpReply->stopRetrying();
}

void S3Reply::watch(HttpReply* reply)
{
    m_httpReply = reply;
    connect(reply, &HttpReply::finished, this, &S3Reply::onHttpFinished);
}

void S3Reply::onHttpFinished(QNetworkReply* reply)
{
    HttpReply* http = m_httpReply;
    m_httpReply = nullptr;
    if (http)
        http->deleteLater();
    if (!reply || reply->error() != QNetworkReply::NoError || !readResult(reply))
        emit error();
    else
        emit finished();
}

PutObjectReply::PutObjectReply(const ObjectLocation& location, QIODevice* body, const Endpoint& endpoint,
                               HttpRequestExecutor* executor, QObject* parent)
    : S3Reply(parent)
{
    HttpPutReply* reply = executor->put(requestFor(location.region, location.bucket, location.key, endpoint), body);
    connect(reply, &HttpReply::uploadProgress, this, &PutObjectReply::progress);
    watch(reply);
}

InitiateMultipartUploadReply::InitiateMultipartUploadReply(const ObjectLocation& location, const Endpoint& endpoint,
                                                           HttpRequestExecutor* executor, QObject* parent)
    : S3Reply(parent)
{
    watch(executor->post(
        requestFor(location.region, location.bucket, location.key, endpoint, {{QStringLiteral("uploads"), {}}}),
        nullptr));
}

bool InitiateMultipartUploadReply::readResult(QNetworkReply* reply)
{
    if (reply->bytesAvailable() > MaxDocumentSize)
        return false;
    QXmlStreamReader reader(reply->read(MaxDocumentSize + 1));
    QString uploadId;
    bool found = false;
    if (reader.readNextStartElement() && reader.name() == QLatin1String("InitiateMultipartUploadResult")) {
        while (reader.readNextStartElement()) {
            const bool isId = reader.name() == QLatin1String("UploadId");
            const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            if (reader.hasError())
                break;
            if (isId) {
                uploadId = text;
                found = true;
            }
        }
    }
    m_uploadId = uploadId;
    return found && !uploadId.isEmpty() && isSafeToken(uploadId);
}

UploadPartReply::UploadPartReply(const UploadPartRequest& request, QIODevice* body, const Endpoint& endpoint,
                                 HttpRequestExecutor* executor, QObject* parent)
    : S3Reply(parent), m_partNumber(request.partNumber)
{
    HttpPutReply* reply =
        executor->put(requestFor(request.region, request.bucket, request.key, endpoint,
                                 {{QStringLiteral("partNumber"), QString::number(request.partNumber)},
                                  {QStringLiteral("uploadId"), request.uploadId}}),
                      body);
    connect(reply, &HttpReply::uploadProgress, this, &UploadPartReply::progress);
    watch(reply);
}

bool UploadPartReply::readResult(QNetworkReply* reply)
{
    const QString etag = QString::fromUtf8(reply->rawHeader("ETag"));
    m_etag = etag;
    return !etag.isEmpty() && isSafeToken(etag);
}

QByteArray CompleteMultipartUploadReply::completionDocument(const CompleteMultipartUploadRequest& request)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartElement(QStringLiteral("CompleteMultipartUpload"));
    for (auto it = request.partETags.cbegin(); it != request.partETags.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("Part"));
        writer.writeTextElement(QStringLiteral("PartNumber"), QString::number(it.key()));
        writer.writeTextElement(QStringLiteral("ETag"), it.value());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return document;
}

CompleteMultipartUploadReply::CompleteMultipartUploadReply(const CompleteMultipartUploadRequest& request,
                                                           const Endpoint& endpoint, HttpRequestExecutor* executor,
                                                           QObject* parent)
    : S3Reply(parent)
{
    m_body.setData(completionDocument(request));
    m_body.open(QIODevice::ReadOnly);
    QNetworkRequest http = requestFor(request.region, request.bucket, request.key, endpoint,
                                      {{QStringLiteral("uploadId"), request.uploadId}});
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    watch(executor->post(http, &m_body));
}

AbortMultipartUploadReply::AbortMultipartUploadReply(const AbortMultipartUploadRequest& request,
                                                     const Endpoint& endpoint, HttpRequestExecutor* executor,
                                                     QObject* parent)
    : S3Reply(parent)
{
    watch(executor->deleteResource(requestFor(request.region, request.bucket, request.key, endpoint,
                                              {{QStringLiteral("uploadId"), request.uploadId}})));
}

} // namespace PellinS3
