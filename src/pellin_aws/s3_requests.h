#pragma once

// The request records of the multipart operations, plain values naming the
// object and the upload they act on.

#include <QMap>
#include <QString>

namespace PellinS3 {

struct UploadPartRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
    qint64 partNumber = 1; // counted from 1
};

struct CompleteMultipartUploadRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
    // Ascending part number, so the completion lists the parts in order
    // whatever order they finished in.
    QMap<qint64, QString> partETags;
};

struct AbortMultipartUploadRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
};

} // namespace PellinS3
