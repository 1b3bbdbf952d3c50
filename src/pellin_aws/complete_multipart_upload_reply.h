#pragma once

// Complete Multipart Upload: lists every part with its ETag, ascending.

#include "pellin_aws/s3_reply.h"

#include <QBuffer>

class HttpRequestExecutor;

namespace PellinS3 {

struct CompleteMultipartUploadRequest;
struct Endpoint;

class CompleteMultipartUploadReply : public S3Reply
{
    Q_OBJECT

public:
    CompleteMultipartUploadReply(const CompleteMultipartUploadRequest& request, const Endpoint& endpoint,
                                 HttpRequestExecutor* executor, QObject* parent);

    // The completion document: no declaration, no namespace, no indentation.
    static QByteArray completionDocument(const CompleteMultipartUploadRequest& request);

protected:
    bool readResult(QNetworkReply*) override { return true; }

private:
    QBuffer m_body;
};

} // namespace PellinS3
