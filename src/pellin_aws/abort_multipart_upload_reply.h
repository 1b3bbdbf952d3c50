#pragma once

// Abort Multipart Upload: drops the parts sent under an upload id.

#include "pellin_aws/s3_reply.h"

class HttpRequestExecutor;

namespace PellinS3 {

struct AbortMultipartUploadRequest;
struct Endpoint;

class AbortMultipartUploadReply : public S3Reply
{
    Q_OBJECT

public:
    AbortMultipartUploadReply(const AbortMultipartUploadRequest& request, const Endpoint& endpoint,
                              HttpRequestExecutor* executor, QObject* parent);

protected:
    bool readResult(QNetworkReply*) override { return true; }
};

} // namespace PellinS3
