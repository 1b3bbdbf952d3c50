#pragma once

// Initiate Multipart Upload: the answer names the upload the parts belong to.

#include "pellin_aws/s3_reply.h"

#include <QString>

#include <optional>

class HttpRequestExecutor;

namespace PellinS3 {

struct Endpoint;
struct ObjectLocation;

class InitiateMultipartUploadReply : public S3Reply
{
    Q_OBJECT

public:
    InitiateMultipartUploadReply(const ObjectLocation& location, const Endpoint& endpoint,
                                 HttpRequestExecutor* executor, QObject* parent);

    const std::optional<QString>& uploadId() const { return m_uploadId; }

protected:
    // An answer without a usable "UploadId" gives no upload to send parts
    // to: an error.
    bool readResult(QNetworkReply* reply) override;

private:
    std::optional<QString> m_uploadId;
};

} // namespace PellinS3
