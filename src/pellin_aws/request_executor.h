#pragma once

// The object store's five upload operations over the HTTP layer: every
// attempt signed with Signature Version 4 (region "eu-west-2", service "s3"),
// retried by the store's error codes with half-jitter back-off from 50 ms,
// and the signing clock corrected when the store reports a skew.

#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/s3_endpoint.h"
#include "pellin_aws/s3_http_retry_strategy.h"

#include <QObject>

#include <memory>

class HttpRequestExecutor;
class QIODevice;
class QNetworkAccessManager;

namespace PellinAws {
class SigV4SignerFactory;
}

namespace PellinS3 {

class AbortMultipartUploadReply;
class CompleteMultipartUploadReply;
class InitiateMultipartUploadReply;
class PutObjectReply;
class UploadPartReply;
struct AbortMultipartUploadRequest;
struct CompleteMultipartUploadRequest;
struct ObjectLocation;
struct UploadPartRequest;

class RequestExecutor : public QObject
{
    Q_OBJECT

public:
    // Without a back-off strategy: half-jitter exponential from 50 ms, ten retries.
    RequestExecutor(std::unique_ptr<PellinAws::SigV4SignerFactory> signerFactory, QNetworkAccessManager* manager,
                    QObject* parent = nullptr, std::unique_ptr<BackoffStrategy> backoff = {});
    ~RequestExecutor() override;

    PutObjectReply* putObject(const ObjectLocation& location, QIODevice* body);
    InitiateMultipartUploadReply* initiateMultipartUpload(const ObjectLocation& location);
    UploadPartReply* uploadPart(const UploadPartRequest& request, QIODevice* body);
    CompleteMultipartUploadReply* completeMultipartUpload(const CompleteMultipartUploadRequest& request);
    AbortMultipartUploadReply* abortMultipartUpload(const AbortMultipartUploadRequest& request);

    // The store's clock minus ours, in seconds; signers made afterwards use it.
    void setClockOffset(qint64 seconds);
    qint64 clockOffset() const { return m_clockOffset; }

    void setEndpoint(const Endpoint& endpoint) { m_endpoint = endpoint; }
    const Endpoint& endpoint() const { return m_endpoint; }
    // See HttpRequestExecutor::setAttemptTimeout.
    void setAttemptTimeout(int milliseconds);

    HttpRequestExecutor* httpExecutor() const { return m_http; }
    PellinAws::SigV4SignerFactory* signerFactory() const { return m_signerFactory.get(); }

private:
    std::unique_ptr<PellinAws::SigV4SignerFactory> m_signerFactory;
    S3HttpRetryStrategy m_retryStrategy;
    HttpRequestExecutor* m_http = nullptr;
    qint64 m_clockOffset = 0;
    Endpoint m_endpoint;
};

} // namespace PellinS3
