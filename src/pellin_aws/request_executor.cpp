#include "pellin_aws/request_executor.h"

#include "pellin_aws/abort_multipart_upload_reply.h"
#include "pellin_aws/complete_multipart_upload_reply.h"
#include "pellin_aws/exponential_backoff_with_half_jitter.h"
#include "pellin_aws/http_request_executor.h"
#include "pellin_aws/initiate_multipart_upload_reply.h"
#include "pellin_aws/put_object_reply.h"
#include "pellin_aws/s3_error.h"
#include "pellin_aws/s3_http_request_signer.h"
#include "pellin_aws/s3_http_request_signer_factory.h"
#include "pellin_aws/sig_v4_signer_factory.h"
#include "pellin_aws/upload_part_reply.h"

#include <QLocale>
#include <QTimeZone>
#include <QNetworkReply>

namespace PellinS3 {

namespace {

// HTTP dates are RFC 1123 ("Wed, 16 Dec 2026 16:00:00 GMT"); RFC 2822 forms
// with a numeric zone are read too.
QDateTime parseHttpDate(const QByteArray& text)
{
    const QString value = QString::fromUtf8(text).trimmed();
    QDateTime date = QDateTime::fromString(value, Qt::RFC2822Date);
    if (!date.isValid()) {
        date = QLocale::c().toDateTime(value, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
        if (date.isValid())
            date.setTimeZone(QTimeZone::utc());
    }
    return date;
}

} // namespace

S3HttpRequestSigner::S3HttpRequestSigner(PellinAws::SigV4Signer* signer) : m_signer(signer)
{
    if (m_signer) {
        connect(m_signer.get(), &PellinAws::SigV4Signer::signingComplete, this,
                &S3HttpRequestSigner::signingComplete);
        connect(m_signer.get(), &PellinAws::SigV4Signer::signingFailed, this, &S3HttpRequestSigner::signingFailed);
    }
}

S3HttpRequestSigner::~S3HttpRequestSigner() = default;

void S3HttpRequestSigner::sign()
{
    if (!m_signer) {
        emit signingFailed();
        return;
    }
    m_signer->sign();
}

S3HttpRequestSignerFactory::S3HttpRequestSignerFactory(PellinAws::SigV4SignerFactory* factory, QByteArray region,
                                                       QByteArray service)
    : m_factory(factory), m_region(std::move(region)), m_service(std::move(service))
{
}

HttpRequestSigner* S3HttpRequestSignerFactory::createSigner(HttpMethod method, QNetworkRequest& request)
{
    return new S3HttpRequestSigner(m_factory->createSigner(method, request, m_region, m_service));
}

bool S3HttpRetryStrategy::shouldRetry(QNetworkReply* reply)
{
    if (!reply || reply->error() == QNetworkReply::NoError)
        return false;
    if (reply->bytesAvailable() > MaxDocumentSize)
        return false;
    const S3Error error = parseS3Error(reply->read(MaxDocumentSize + 1));
    if (error.code == "SlowDown" || error.code == "ServiceUnavailable")
        return true;
    if (error.code == "RequestTimeTooSkewed") {
        qint64 offset = 0;
        const QDateTime storeTime = parseHttpDate(reply->rawHeader("Date"));
        if (storeTime.isValid()) {
            const auto& clock = m_executor->signerFactory()->clock();
            const QDateTime now = clock ? clock() : QDateTime::currentDateTimeUtc();
            offset = now.secsTo(storeTime);
        }
        m_executor->setClockOffset(offset);
        return true;
    }
    return false;
}

RequestExecutor::RequestExecutor(std::unique_ptr<PellinAws::SigV4SignerFactory> signerFactory,
                                 QNetworkAccessManager* manager, QObject* parent,
                                 std::unique_ptr<BackoffStrategy> backoff)
    : QObject(parent), m_signerFactory(std::move(signerFactory)), m_retryStrategy(this)
{
    if (!backoff)
        backoff = std::make_unique<ExponentialBackoffWithHalfJitter>(50, 10);
    m_http = new HttpRequestExecutor(
        manager, std::make_unique<S3HttpRequestSignerFactory>(m_signerFactory.get(), "eu-west-2", "s3"),
        &m_retryStrategy, std::move(backoff), this);
}

RequestExecutor::~RequestExecutor()
{
    // Replies first: their HTTP replies belong to the HTTP executor.
    qDeleteAll(findChildren<S3Reply*>(Qt::FindDirectChildrenOnly));
    delete m_http;
}

void RequestExecutor::setClockOffset(qint64 seconds)
{
    m_clockOffset = seconds;
    m_signerFactory->setClockOffset(seconds);
}

void RequestExecutor::setAttemptTimeout(int milliseconds)
{
    m_http->setAttemptTimeout(milliseconds);
}

PutObjectReply* RequestExecutor::putObject(const ObjectLocation& location, QIODevice* body)
{
    return new PutObjectReply(location, body, m_endpoint, m_http, this);
}

InitiateMultipartUploadReply* RequestExecutor::initiateMultipartUpload(const ObjectLocation& location)
{
    return new InitiateMultipartUploadReply(location, m_endpoint, m_http, this);
}

UploadPartReply* RequestExecutor::uploadPart(const UploadPartRequest& request, QIODevice* body)
{
    return new UploadPartReply(request, body, m_endpoint, m_http, this);
}

CompleteMultipartUploadReply* RequestExecutor::completeMultipartUpload(const CompleteMultipartUploadRequest& request)
{
    return new CompleteMultipartUploadReply(request, m_endpoint, m_http, this);
}

AbortMultipartUploadReply* RequestExecutor::abortMultipartUpload(const AbortMultipartUploadRequest& request)
{
    return new AbortMultipartUploadReply(request, m_endpoint, m_http, this);
}

} // namespace PellinS3
