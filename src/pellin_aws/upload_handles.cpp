/*
 * Runs uploads from reply signal to reply signal, without blocking. TransferExecutor picks the
 * handle by size; the single handle passes on the outcome of its one reply. The multipart handle
 * initiates, keeps a limited number of parts in flight, starts another as one finishes, and
 * completes once the parts are stored. A failed part, a short read or cancel() sets m_cancelled,
 * after which no new part starts and the last active part to end triggers the abort. The multipart
 * outcomes go through report().
 */
#include "pellin_aws/multipart_upload_handle.h"
#include "pellin_aws/single_part_upload_handle.h"
#include "pellin_aws/transfer_executor.h"

#include "pellin_aws/abort_multipart_upload_reply.h"
#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/complete_multipart_upload_reply.h"
#include "pellin_aws/initiate_multipart_upload_reply.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/put_object_reply.h"
#include "pellin_aws/request_executor.h"
#include "pellin_aws/s3_requests.h"
#include "pellin_aws/sig_v4_signer_factory.h"
#include "pellin_aws/upload_part_reply.h"

#include <QIODevice>

#include <algorithm>

namespace PellinS3 {

UploadHandle::UploadHandle(const ObjectLocation& location, QIODevice* device, RequestExecutor* executor,
                           QObject* parent)
    : QObject(parent), m_region(location.region), m_bucket(location.bucket), m_key(location.key), m_device(device),
      m_executor(executor)
{
}

SinglePartUploadHandle::SinglePartUploadHandle(const ObjectLocation& location, QIODevice* device,
                                               RequestExecutor* executor, QObject* parent)
    : UploadHandle(location, device, executor, parent)
{
    // Called here and not in the base constructor, where start() is still pure virtual.
    start();
}

SinglePartUploadHandle::~SinglePartUploadHandle()
{
    // The QPointer is null once the reply is gone, and deleting null does nothing.
    delete m_reply.data();
}

void SinglePartUploadHandle::start()
{
    m_reply = m_executor->putObject({m_region, m_bucket, m_key}, m_device);
    connect(m_reply, &PutObjectReply::progress, this, &UploadHandle::progress);
    auto end = [this](bool success) {
        // Cleared before the signal goes out, so a cancel() from a connected slot finds nothing to
        // stop. The reply is still emitting, hence deleteLater().
        if (m_reply) {
            m_reply->deleteLater();
            m_reply = nullptr;
        }
        if (success)
            emit finished();
        else
            emit failed();
    };
    connect(m_reply, &S3Reply::finished, this, [end] { end(true); });
    connect(m_reply, &S3Reply::error, this, [end] { end(false); });
}

void SinglePartUploadHandle::cancel()
{
    if (m_reply)
        m_reply->cancel();
}

MultipartUploadHandle::MultipartUploadHandle(const ObjectLocation& location, QIODevice* device,
                                             RequestExecutor* executor, QObject* parent)
    : UploadHandle(location, device, executor, parent)
{
    start();
}

MultipartUploadHandle::~MultipartUploadHandle()
{
    // The replies must go while the part buffers they read still exist; m_parts is destroyed only
    // after this body.
    delete m_initiateReply.data();
    for (Part& part : m_parts)
        delete part.reply.data();
    delete m_completeReply.data();
    delete m_abortReply.data();
}

qint64 MultipartUploadHandle::buffersHeld() const
{
    return std::count_if(m_parts.begin(), m_parts.end(), [](const Part& part) { return part.buffer != nullptr; });
}

void MultipartUploadHandle::report(bool success)
{
    // The first outcome wins, and later calls are ignored.
    if (m_done)
        return;
    m_done = true;
    if (success)
        emit finished();
    else
        emit failed();
}

void MultipartUploadHandle::start()
{
    // Refused before any request: the store would refuse the upload after
    // its parts had been sent.
    const qint64 size = m_device->size();
    // Rounds up, as uploadParts() does: one byte over a full part counts as another part.
    if ((size + PartSize - 1) / PartSize > MaxPartCount) {
        // Queued because start() runs inside the constructor, before the caller can have connected
        // to failed().
        QMetaObject::invokeMethod(this, [this] { report(false); }, Qt::QueuedConnection);
        return;
    }
    m_initiateReply = m_executor->initiateMultipartUpload({m_region, m_bucket, m_key});
    connect(m_initiateReply, &S3Reply::finished, this, &MultipartUploadHandle::onInitiated);
    connect(m_initiateReply, &S3Reply::error, this, &MultipartUploadHandle::onInitiationFailed);
}

void MultipartUploadHandle::onInitiated()
{
    m_uploadId = m_initiateReply->uploadId().value_or(QString());
    m_initiateReply->deleteLater();
    m_initiateReply = nullptr;
    // A cancel during initiation may come too late to stop it. The upload then exists in the store
    // and has to be aborted.
    if (m_cancelled)
        abortUpload();
    else
        uploadParts();
}

void MultipartUploadHandle::onInitiationFailed()
{
    // A refused answer may still have named an upload (an unusable id is
    // never sent back); nothing else exists yet that needs an abort.
    m_initiateReply->deleteLater();
    m_initiateReply = nullptr;
    report(false);
}

void MultipartUploadHandle::uploadParts()
{
    m_device->seek(0);
    m_totalSize = m_device->size();
    const qint64 count = (m_totalSize + PartSize - 1) / PartSize;
    m_parts.clear();
    // The vector keeps this size while parts are in flight, so a part's number minus one stays its
    // index.
    m_parts.resize(std::size_t(count));
    if (count > 0) {
        // With 5 MiB parts, 12 MiB gives three parts and a rest of 2 MiB for the last; 10 MiB
        // gives two full parts, where the rest of 0 must not become the size.
        const qint64 rest = m_totalSize % PartSize;
        m_parts.back().size = rest == 0 ? PartSize : rest;
    }
    while (!m_cancelled && m_nextPartNumber <= std::min<qint64>(count, MaxPartsInFlight))
        uploadNextPart();
    // A short read of the very first part leaves no reply whose end could trigger the abort.
    if (m_cancelled && m_activeParts.empty())
        abortUpload();
}

void MultipartUploadHandle::uploadNextPart()
{
    const qint64 n = m_nextPartNumber++;
    Part& part = m_parts[std::size_t(n - 1)];
    // Part 3 starts at 2 * PartSize. The seek is explicit, so the read does not depend on where
    // the device was left.
    m_device->seek((n - 1) * PartSize);
    const QByteArray bytes = m_device->read(part.size);
    if (bytes.size() != part.size) {
        // The device is shorter than it said: sending less would store a
        // damaged object. No request for this part; the upload is aborted.
        m_cancelled = true;
        return;
    }
    // Each part in flight reads from its own buffer, because the device has a single position that
    // the next part moves.
    part.buffer = std::make_unique<QBuffer>();
    part.buffer->setData(bytes);
    part.buffer->open(QIODevice::ReadOnly);
    part.bytesSent = 0;
    UploadPartReply* reply =
        m_executor->uploadPart({m_region, m_bucket, m_key, m_uploadId, n}, part.buffer.get());
    part.reply = reply;
    m_activeParts.push_back(n);
    connect(reply, &UploadPartReply::progress, this,
            [this, reply](qint64 done, qint64) { onPartProgress(reply, done); });
    connect(reply, &S3Reply::finished, this, [this, reply] { onPartFinished(reply); });
    connect(reply, &S3Reply::error, this, [this, reply] { onPartFailed(reply); });
}

MultipartUploadHandle::Part* MultipartUploadHandle::partOf(UploadPartReply* reply)
{
    const qint64 n = reply->partNumber();
    if (n < 1 || n > qint64(m_parts.size()))
        return nullptr;
    return &m_parts[std::size_t(n - 1)];
}

void MultipartUploadHandle::onPartProgress(UploadPartReply* reply, qint64 bytesTransferred)
{
    Part* part = partOf(reply);
    if (!part)
        return;
    // Adds only the change since this part's last report. If a part at 3 MiB reports 1 MiB after
    // starting over, the total drops by 2 MiB.
    m_bytesUploaded += bytesTransferred - part->bytesSent;
    part->bytesSent = bytesTransferred;
    emit progress(m_bytesUploaded, m_totalSize);
}

void MultipartUploadHandle::onPartFinished(UploadPartReply* reply)
{
    Part* part = partOf(reply);
    if (!part)
        return;
    const qint64 n = reply->partNumber();
    part->buffer.reset();
    // Tops the total up to the full part size, whatever the last progress report said.
    m_bytesUploaded += part->size - part->bytesSent;
    part->bytesSent = part->size;
    emit progress(m_bytesUploaded, m_totalSize);
    part->etag = reply->etag().value_or(QString());
    reply->deleteLater();
    part->reply = nullptr;
    ++m_completedParts;
    std::erase(m_activeParts, n);

    // Checked after this part has left m_activeParts, so the last one to end sends the abort.
    if (m_cancelled) {
        if (m_activeParts.empty())
            abortUpload();
        return;
    }
    // When the last parts are already under way but not yet finished, neither branch applies and
    // the handle waits for them.
    if (m_completedParts < partCount() && m_nextPartNumber <= partCount()) {
        uploadNextPart();
        if (m_cancelled && m_activeParts.empty())
            abortUpload();
    } else if (m_completedParts == partCount()) {
        completeUpload();
    }
}

void MultipartUploadHandle::onPartFailed(UploadPartReply* reply)
{
    Part* part = partOf(reply);
    if (!part)
        return;
    part->buffer.reset();
    reply->deleteLater();
    part->reply = nullptr;
    std::erase(m_activeParts, reply->partNumber());
    // The other active parts are not cancelled here; they run to their end, and the last of them
    // sends the abort.
    m_cancelled = true;
    if (m_activeParts.empty())
        abortUpload();
}

void MultipartUploadHandle::completeUpload()
{
    CompleteMultipartUploadRequest request{m_region, m_bucket, m_key, m_uploadId, {}};
    // The parts have finished by now, so each entry holds the ETag stored by onPartFinished().
    for (qint64 n = 1; n <= partCount(); ++n)
        request.partETags.insert(n, m_parts[std::size_t(n - 1)].etag);
    m_completeReply = m_executor->completeMultipartUpload(request);
    auto end = [this](bool success) {
        m_completeReply->deleteLater();
        m_completeReply = nullptr;
        report(success);
    };
    connect(m_completeReply, &S3Reply::finished, this, [end] { end(true); });
    connect(m_completeReply, &S3Reply::error, this, [end] { end(false); });
}

void MultipartUploadHandle::abortUpload()
{
    // Keeps a second abort from being sent while one is pending or after the outcome was reported.
    if (m_abortReply || m_done)
        return;
    m_abortReply = m_executor->abortMultipartUpload({m_region, m_bucket, m_key, m_uploadId});
    auto end = [this] {
        m_abortReply->deleteLater();
        m_abortReply = nullptr;
        // The upload has failed whether or not the store accepted the abort.
        report(false);
    };
    connect(m_abortReply, &S3Reply::finished, this, end);
    connect(m_abortReply, &S3Reply::error, this, end);
}

void MultipartUploadHandle::cancel()
{
    // A completion or abort already on its way decides the outcome: a second
    // request would make the handle report twice.
    if (m_done || m_cancelled || m_completeReply || m_abortReply)
        return;
    m_cancelled = true;
    // Parts exist only once the initiation has succeeded, so a filled vector means there is an
    // upload to abort.
    if (!m_parts.empty() || m_completedParts > 0) {
        for (const qint64 n : m_activeParts) {
            if (UploadPartReply* reply = m_parts[std::size_t(n - 1)].reply)
                reply->cancel();
        }
        // With parts still active, the abort waits for their replies to end.
        if (m_activeParts.empty())
            abortUpload();
    } else if (m_initiateReply) {
        // If the initiation succeeds all the same, onInitiated() sees m_cancelled and aborts.
        m_initiateReply->cancel();
    }
}

TransferExecutor::TransferExecutor(std::unique_ptr<PellinAws::SigV4SignerFactory> signerFactory,
                                   QNetworkAccessManager* manager, QObject* parent,
                                   std::unique_ptr<BackoffStrategy> backoff)
    : QObject(parent), m_executor(new RequestExecutor(std::move(signerFactory), manager, this, std::move(backoff)))
{
}

UploadHandle* TransferExecutor::upload(const ObjectLocation& location, QIODevice* device)
{
    device->seek(0);
    const qint64 size = device->size();
    // Exactly 5 MiB (5242880 bytes) still goes as one PUT; one byte more makes two parts, the
    // second holding a single byte.
    if (size < MultipartUploadHandle::PartSize + 1)
        return new SinglePartUploadHandle(location, device, m_executor, this);
    return new MultipartUploadHandle(location, device, m_executor, this);
}

} // namespace PellinS3
