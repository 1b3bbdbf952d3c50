#pragma once

// One logical request of the HTTP layer, sent as a series of attempts: each
// attempt is signed afresh, a failed one is retried after a back-off wait when
// the retry strategy agrees (or when the attempt stalled past its time-out),
// and `finished` is emitted exactly once with the last attempt's reply.

#include "pellin_aws/http_method.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <memory>

class BackoffStrategy;
class HttpRequestSigner;
class HttpRequestSignerFactory;
class HttpRetryStrategy;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What every reply of one executor shares.
struct HttpReplyContext
{
    QNetworkAccessManager* manager = nullptr;
    HttpRequestSignerFactory* signerFactory = nullptr;
    HttpRetryStrategy* retryStrategy = nullptr;
    std::shared_ptr<BackoffStrategy> backoff;
    // Milliseconds an attempt may go without any transfer before it is
    // abandoned and counted as a retryable failure; 0 waits forever.
    int attemptTimeout = 0;
};

class HttpReply : public QObject
{
    Q_OBJECT

public:
    ~HttpReply() override;

    // Later failed attempts are delivered instead of retried; a retry already
    // waiting still runs.
    void stopRetrying() { m_stopRetrying = true; }

    virtual HttpMethod method() const = 0;
    // Retries scheduled so far.
    qint32 attempt() const { return m_attempt; }

signals:
    void downloadProgress(qint64 bytesTransferred, qint64 totalBytes);
    void uploadProgress(qint64 bytesTransferred, qint64 totalBytes);
    // `reply` is the last attempt's network reply, or null when signing
    // failed; it is deleted after the signal.
    void finished(QNetworkReply* reply);

protected:
    HttpReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent);

    // The first attempt; subclasses call it at the end of their constructor.
    void start();
    virtual QNetworkReply* sendRequest() = 0;

    QNetworkAccessManager* manager() const { return m_context.manager; }
    QNetworkRequest& currentRequest() { return m_currentRequest; }

private:
    void onSigned();
    void onSigningFailed();
    void onAttemptFinished();
    void onAttemptStalled();
    void abandonIfStillStalled(qint32 attempt, quint64 transfers);
    void touchAttempt();

    HttpReplyContext m_context;
    QNetworkRequest m_currentRequest;
    qint32 m_attempt = 0;
    const QNetworkRequest m_unsignedRequest;
    std::unique_ptr<HttpRequestSigner> m_signer;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_stallTimer = nullptr;
    bool m_stalled = false;
    // Counts every progress report of the current attempt.
    quint64 m_transfers = 0;
    bool m_stopRetrying = false;
    bool m_finished = false;
};
