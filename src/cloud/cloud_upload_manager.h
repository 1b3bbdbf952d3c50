#pragma once

// Uploads project files to controllers reached through the remote-site
// service: asks the service where the file goes, sends it to the object store
// (each request signed by the service), then, unless told otherwise, asks the
// service to transfer it to the controller. Uploads run one at a time in the
// order queued; each ends with exactly one result signal.

#include "cloud/cloud_connection.h"
#include "model/output/node_key.h"
#include "node_network/upload_result.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <deque>
#include <memory>

class NodeController;
class QIODevice;

namespace PellinS3 {
class TransferExecutor;
class UploadHandle;
struct Endpoint;
} // namespace PellinS3

class CloudUploadManager : public QObject
{
    Q_OBJECT

public:
    // The object store's region of every upload (the service does not name one).
    static constexpr const char* Region = "eu-west-2";

    CloudUploadManager(CloudConnection* connection, NodeController* nodeController, QObject* parent = nullptr);
    ~CloudUploadManager() override;

    // Queues one upload; false with a translated message when the node cannot
    // take it (no signal then).
    bool upload(const QString& fileName, const NodeKey& node, QSharedPointer<QIODevice> data, bool uploadOnly,
                QString* error);
    // Ends every upload at once, each reported cancelled before this returns:
    // a single PUT on its way is stopped, the service's answers still to come
    // are dropped (no transfer is asked for after a cancel), and a multipart
    // upload is aborted on the store once its parts in flight have ended.
    void cancelAll();
    // A cancelled multipart upload still has its abort to send; `woundDown`
    // follows when it has (the manager must live until then).
    bool isWindingDown() const { return m_windingDown > 0; }

    // Where the object store is reached (tests use a store on loopback).
    void setStoreEndpoint(const PellinS3::Endpoint& endpoint);
    PellinS3::TransferExecutor* transferExecutor() const { return m_transfer; }
    bool isIdle() const { return !m_current && m_queue.empty(); }
    // Why the last upload reported by nodeUploadFailed failed, in words; empty
    // for a cancelled one.
    const QString& lastFailure() const { return m_lastFailure; }

signals:
    void nodeUploadProgress(const NodeKey& node, qint64 progress, qint64 total);
    void nodeUploadSucceeded(const NodeKey& node);
    void nodeUploadFailed(const NodeKey& node, UploadResult result);
    void woundDown();

private:
    struct PendingUpload
    {
        Cloud::PromisePtr<std::vector<CloudConnection::FileUploadTarget>> fileUploadRequest;
        bool uploadOnly = false;
        NodeKey node;
        QString cloudDeviceId;
        QString fileName;
        std::int32_t fileType = 0;
        QPointer<PellinS3::UploadHandle> uploadHandle;
        QSharedPointer<QIODevice> data;
        Cloud::PromisePtr<bool> transferRequest;
    };

    void nextUpload();
    void onFileUploadAnswer(const std::vector<CloudConnection::FileUploadTarget>& targets, const QString& error);
    void onUploadFinished();
    void fail(PendingUpload& upload, const QString& reason);
    void windDown(PendingUpload& upload);

    std::unique_ptr<PendingUpload> m_current;
    std::deque<std::unique_ptr<PendingUpload>> m_queue;
    QString m_lastFailure;
    int m_windingDown = 0;
    QNetworkAccessManager m_network;
    PellinS3::TransferExecutor* m_transfer;
    CloudConnection* m_connection;
    NodeController* m_nodeController;
};
