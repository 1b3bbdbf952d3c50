#pragma once

// PUT Object: sends the caller's device (from position 0, not owned) as the
// whole object.

#include "pellin_aws/s3_reply.h"

class HttpRequestExecutor;
class QIODevice;

namespace PellinS3 {

struct Endpoint;
struct ObjectLocation;

class PutObjectReply : public S3Reply
{
    Q_OBJECT

public:
    PutObjectReply(const ObjectLocation& location, QIODevice* body, const Endpoint& endpoint,
                   HttpRequestExecutor* executor, QObject* parent);

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);

protected:
    bool readResult(QNetworkReply*) override { return true; }
};

} // namespace PellinS3
