#pragma once

// Upload Part: sends one part of a multipart upload; the answer's "ETag"
// names the part in the completion.

#include "pellin_aws/s3_reply.h"

#include <QString>

#include <optional>

class HttpRequestExecutor;
class QIODevice;

namespace PellinS3 {

struct Endpoint;
struct UploadPartRequest;

class UploadPartReply : public S3Reply
{
    Q_OBJECT

public:
    UploadPartReply(const UploadPartRequest& request, QIODevice* body, const Endpoint& endpoint,
                    HttpRequestExecutor* executor, QObject* parent);

    const std::optional<QString>& etag() const { return m_etag; }
    qint64 partNumber() const { return m_partNumber; }

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);

protected:
    // An answer without a usable "ETag" cannot be completed later: an error.
    bool readResult(QNetworkReply* reply) override;

private:
    std::optional<QString> m_etag;
    qint64 m_partNumber;
};

} // namespace PellinS3
