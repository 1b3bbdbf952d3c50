#pragma once

// An upload of up to 5 MiB as one PUT Object, streamed from the device.

#include "pellin_aws/upload_handle.h"

#include <QPointer>

namespace PellinS3 {

class PutObjectReply;

class SinglePartUploadHandle : public UploadHandle
{
    Q_OBJECT

public:
    SinglePartUploadHandle(const ObjectLocation& location, QIODevice* device, RequestExecutor* executor,
                           QObject* parent);

    // Deleted before its end, it stops its requests (they read its buffers).
    ~SinglePartUploadHandle() override;

    void cancel() override;

protected:
    void start() override;

private:
    QPointer<PutObjectReply> m_reply;
};

} // namespace PellinS3
