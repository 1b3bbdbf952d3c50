#pragma once

// An upload of more than 5 MiB through the multipart operations: parts of
// 5 MiB, at most six in flight (so at most six part buffers in memory), the
// completion listing the parts in order, and an abort after a failed part or
// a cancel. Every path ends in exactly one final signal.

#include "pellin_aws/upload_handle.h"

#include <QBuffer>
#include <QPointer>

#include <memory>
#include <vector>

namespace PellinS3 {

class AbortMultipartUploadReply;
class CompleteMultipartUploadReply;
class InitiateMultipartUploadReply;
class UploadPartReply;

class MultipartUploadHandle : public UploadHandle
{
    Q_OBJECT

public:
    static constexpr qint64 PartSize = 5242880;
    static constexpr int MaxPartsInFlight = 6;
    // The object store accepts no more parts than this.
    static constexpr qint64 MaxPartCount = 10000;

    struct Part
    {
        qint64 bytesSent = 0;
        qint64 size = PartSize;
        QString etag;
        std::unique_ptr<QBuffer> buffer;
        QPointer<UploadPartReply> reply;
    };

    MultipartUploadHandle(const ObjectLocation& location, QIODevice* device, RequestExecutor* executor,
                          QObject* parent);

    // Deleted before its end, it stops its requests (they read its buffers).
    ~MultipartUploadHandle() override;

    void cancel() override;

    qint64 partCount() const { return qint64(m_parts.size()); }
    const QString& uploadId() const { return m_uploadId; }
    // Part requests under way, and part buffers held in memory (never more
    // than MaxPartsInFlight of either).
    qint64 partsInFlight() const { return qint64(m_activeParts.size()); }
    qint64 buffersHeld() const;

protected:
    void start() override;

private:
    void onInitiated();
    void onInitiationFailed();
    void uploadParts();
    void uploadNextPart();
    void onPartProgress(UploadPartReply* reply, qint64 bytesTransferred);
    void onPartFinished(UploadPartReply* reply);
    void onPartFailed(UploadPartReply* reply);
    void completeUpload();
    void abortUpload();
    void report(bool success);
    Part* partOf(UploadPartReply* reply);

    QPointer<InitiateMultipartUploadReply> m_initiateReply;
    qint64 m_completedParts = 0;
    std::vector<Part> m_parts;
    std::vector<qint64> m_activeParts;
    qint64 m_nextPartNumber = 1;
    qint64 m_bytesUploaded = 0;
    qint64 m_totalSize = 0;
    QPointer<CompleteMultipartUploadReply> m_completeReply;
    QPointer<AbortMultipartUploadReply> m_abortReply;
    bool m_cancelled = false;
    bool m_done = false;
    QString m_uploadId;
};

} // namespace PellinS3
