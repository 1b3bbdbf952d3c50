#pragma once

// Sends requests through the HTTP layer: each call makes a reply (a child of
// the executor) that signs, sends and retries by the executor's strategies and
// starts at once, so the caller connects to its signals right after the call.

#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/http_reply.h"

#include <QObject>

#include <memory>

class HttpDeleteReply;
class HttpGetReply;
class HttpPostReply;
class HttpPutReply;
class HttpRequestSignerFactory;
class HttpRetryStrategy;
class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;

class HttpRequestExecutor : public QObject
{
    Q_OBJECT

public:
    // Without a back-off strategy: half-jitter exponential from 100 ms, ten retries.
    HttpRequestExecutor(QNetworkAccessManager* manager, std::unique_ptr<HttpRequestSignerFactory> signerFactory,
                        HttpRetryStrategy* retryStrategy, std::unique_ptr<BackoffStrategy> backoff = {},
                        QObject* parent = nullptr);
    ~HttpRequestExecutor() override;

    HttpGetReply* get(const QNetworkRequest& request);
    HttpDeleteReply* deleteResource(const QNetworkRequest& request);
    HttpPostReply* post(const QNetworkRequest& request, QIODevice* body);
    HttpPutReply* put(const QNetworkRequest& request, QIODevice* body);

    // Milliseconds an attempt may go without transferring anything before it
    // is abandoned and retried (0: no limit). Affects replies made afterwards.
    void setAttemptTimeout(int milliseconds) { m_context.attemptTimeout = milliseconds; }
    int attemptTimeout() const { return m_context.attemptTimeout; }

    static constexpr int DefaultAttemptTimeout = 30000;

private:
    std::unique_ptr<HttpRequestSignerFactory> m_signerFactory;
    HttpReplyContext m_context;
};
