#include "cloud/cloud_upload_manager.h"

#include "cloud/cloud_device_permission.h"
#include "cloud/cloud_promise.h"
#include "cloud/cloud_sig_v4_signer_factory.h"
#include "node_network/node_controller.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/request_executor.h"
#include "pellin_aws/single_part_upload_handle.h"
#include "pellin_aws/transfer_executor.h"
#include "pellin_aws/upload_handle.h"

#include <QIODevice>

CloudUploadManager::CloudUploadManager(CloudConnection* connection, NodeController* nodeController, QObject* parent)
    : QObject(parent),
      m_transfer(new PellinS3::TransferExecutor(std::make_unique<CloudSigV4SignerFactory>(connection), &m_network,
                                                this)),
      m_connection(connection), m_nodeController(nodeController)
{
}

CloudUploadManager::~CloudUploadManager()
{
    // Handles first: they read the uploads' data, which goes with the records.
    delete m_transfer;
    m_transfer = nullptr;
}

void CloudUploadManager::setStoreEndpoint(const PellinS3::Endpoint& endpoint)
{
    m_transfer->requestExecutor()->setEndpoint(endpoint);
}

bool CloudUploadManager::upload(const QString& fileName, const NodeKey& node, QSharedPointer<QIODevice> data,
                                bool uploadOnly, QString* error)
{
    const NodeInfo info = m_nodeController->nodeInfo(node);
    if (info.cloudDeviceId.isEmpty()) {
        if (error)
            *error = tr("Controller is not present on Remote Site");
        return false;
    }
    if (!(info.cloudPermissions & std::uint32_t(Cloud::DevicePermission::FileAdd))) {
        if (error)
            *error = tr("Insufficient permissions to upload project");
        return false;
    }
    auto pending = std::make_unique<PendingUpload>();
    pending->uploadOnly = uploadOnly;
    pending->node = node;
    pending->cloudDeviceId = info.cloudDeviceId;
    pending->fileName = fileName;
    pending->data = std::move(data);
    m_queue.push_back(std::move(pending));
    if (!m_current)
        nextUpload();
    return true;
}

void CloudUploadManager::fail(PendingUpload& upload, const QString& reason)
{
    m_lastFailure = reason;
    emit nodeUploadFailed(upload.node, UploadResult::RemoteError);
}

void CloudUploadManager::nextUpload()
{
    if (m_current) {
        if (m_current->uploadHandle)
            m_current->uploadHandle->deleteLater();
        // Dropping the record's promises aborts what is still running.
        m_current.reset();
    }
    if (m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_current->fileUploadRequest =
        m_connection->fileUpload(m_current->cloudDeviceId, {{m_current->fileName, m_current->fileType}});
    m_current->fileUploadRequest->setCallback(
        [this](const std::vector<CloudConnection::FileUploadTarget>& targets, const QString& error) {
            onFileUploadAnswer(targets, error);
        });
}

void CloudUploadManager::onFileUploadAnswer(const std::vector<CloudConnection::FileUploadTarget>& targets,
                                            const QString& error)
{
    if (!m_current)
        return;
    // No target, several, or nothing to send: no upload can start, so the
    // upload ends here instead of waiting for ever.
    QString reason;
    if (!error.isEmpty())
        reason = tr("The Remote Site service refused the upload: %1").arg(error);
    else if (targets.size() != 1)
        reason = tr("The Remote Site service did not name one place to store the project. Try again later.");
    else if (!m_current->data || !m_current->data->isReadable())
        reason = tr("The project file to upload could not be read. Try again.");
    if (!reason.isEmpty()) {
        fail(*m_current, reason);
        nextUpload();
        return;
    }
    const PellinS3::ObjectLocation location{QString::fromLatin1(Region), targets.front().bucket,
                                            targets.front().path};
    PellinS3::UploadHandle* handle = m_transfer->upload(location, m_current->data.data());
    m_current->uploadHandle = handle;
    const NodeKey node = m_current->node;
    connect(handle, &PellinS3::UploadHandle::progress, this, [this, node](qint64 done, qint64 total) {
        if (total > 0)
            emit nodeUploadProgress(node, done, total);
    });
    connect(handle, &PellinS3::UploadHandle::finished, this, &CloudUploadManager::onUploadFinished);
    connect(handle, &PellinS3::UploadHandle::failed, this, [this, handle] {
        if (!m_current || m_current->uploadHandle != handle)
            return;
        // The store's answers are retried before this; it names no cause.
        fail(*m_current, tr("The Remote Site's storage did not take the project. Check this computer's internet "
                            "connection, then try again."));
        nextUpload();
    });
}

void CloudUploadManager::onUploadFinished()
{
    if (!m_current || m_current->uploadHandle != sender())
        return;
    if (m_current->uploadOnly) {
        emit nodeUploadSucceeded(m_current->node);
        nextUpload();
        return;
    }
    m_current->transferRequest =
        m_connection->scheduleFileTransfer(m_current->cloudDeviceId, {{m_current->fileName, m_current->fileType}});
    m_current->transferRequest->setCallback([this](bool success, const QString& error) {
        if (!m_current)
            return;
        if (!error.isEmpty())
            fail(*m_current, tr("The project was stored, but the Remote Site service did not pass it on to the "
                                "controller: %1")
                                 .arg(error));
        else if (!success)
            fail(*m_current, tr("The project was stored, but the Remote Site service refused to pass it on to the "
                                "controller. Try again later."));
        else
            emit nodeUploadSucceeded(m_current->node);
        nextUpload();
    });
}

void CloudUploadManager::windDown(PendingUpload& upload)
{
    PellinS3::UploadHandle* handle = upload.uploadHandle;
    if (!handle)
        return;
    // A PUT stopped on its way leaves no object behind; a multipart upload
    // leaves its parts until the store is told to abort it, which the
    // cancelled handle does once its parts in flight have ended.
    if (qobject_cast<PellinS3::SinglePartUploadHandle*>(handle)) {
        delete handle;
        return;
    }
    ++m_windingDown;
    auto ended = [this, handle] {
        handle->deleteLater();
        if (--m_windingDown == 0)
            emit woundDown();
    };
    connect(handle, &PellinS3::UploadHandle::finished, this, ended);
    connect(handle, &PellinS3::UploadHandle::failed, this, ended);
    handle->cancel();
}

void CloudUploadManager::cancelAll()
{
    // The cancelled uploads report no reason of their own.
    m_lastFailure.clear();
    if (m_current) {
        // The record goes now, and with it the service's answers still to
        // come: whatever the store or the service does with what is on its
        // way, nothing of this upload is reported or asked for again.
        const std::unique_ptr<PendingUpload> cancelled = std::move(m_current);
        windDown(*cancelled);
        emit nodeUploadFailed(cancelled->node, UploadResult::Cancelled);
    }
    while (!m_queue.empty()) {
        const NodeKey node = m_queue.front()->node;
        m_queue.pop_front();
        emit nodeUploadFailed(node, UploadResult::Cancelled);
    }
}
