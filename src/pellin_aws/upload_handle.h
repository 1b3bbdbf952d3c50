#pragma once

// One upload of a device to one object, under way from construction: reports
// progress and exactly one of `finished()` or `failed()`. The caller deletes
// the handle after that.

#include <QObject>
#include <QString>

class QIODevice;

namespace PellinS3 {

class RequestExecutor;
struct ObjectLocation;

class UploadHandle : public QObject
{
    Q_OBJECT

public:
    // Asks the upload to stop; it then ends with `failed()` (or with the
    // outcome of a single PUT already in flight).
    virtual void cancel() = 0;

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);
    void finished();
    void failed();

protected:
    UploadHandle(const ObjectLocation& location, QIODevice* device, RequestExecutor* executor, QObject* parent);

    virtual void start() = 0;

    QString m_region;
    QString m_bucket;
    QString m_key;
    QIODevice* m_device;
    RequestExecutor* m_executor;
};

} // namespace PellinS3
