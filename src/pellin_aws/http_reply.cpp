/*
 * Drives one request through signing, sending and retrying. start creates a signer, whose
 * completion leads to onSigned, which sends the request and arms the stall timer.
 * onAttemptFinished then either delivers the reply or waits and calls start again. m_reply marks
 * an attempt under way and m_finished the end of the whole request; the slots test them, so late
 * signals do nothing.
 */
#include "pellin_aws/http_reply.h"

#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/http_request_signer.h"
#include "pellin_aws/http_request_signer_factory.h"
#include "pellin_aws/http_retry_strategy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

HttpReply::HttpReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_currentRequest(request), m_unsignedRequest(request)
{
}

HttpReply::~HttpReply()
{
    if (m_reply) {
        // Must come before abort, which emits finished and would otherwise call into an object
        // being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpReply::start()
{
    m_signer.reset(m_context.signerFactory->createSigner(method(), m_currentRequest));
    if (!m_signer) {
        // Reported through the event loop: a failure inside the constructor
        // would otherwise finish before the creator could connect.
        QMetaObject::invokeMethod(this, &HttpReply::onSigningFailed, Qt::QueuedConnection);
        return;
    }
    connect(m_signer.get(), &HttpRequestSigner::signingComplete, this, &HttpReply::onSigned);
    // Queued for the same reason: a signer may fail inside sign().
    connect(m_signer.get(), &HttpRequestSigner::signingFailed, this, &HttpReply::onSigningFailed,
            Qt::QueuedConnection);
    m_signer->sign();
}

void HttpReply::onSigned()
{
    if (m_finished || m_reply)
        return;
    // A stall concerns one attempt and must not make the next one's failure retryable.
    m_stalled = false;
    m_reply = sendRequest();
    if (!m_reply) {
        onSigningFailed();
        return;
    }
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 done, qint64 total) {
        touchAttempt();
        emit downloadProgress(done, total);
    });
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        touchAttempt();
        emit uploadProgress(done, total);
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpReply::onAttemptFinished);
    if (m_context.attemptTimeout > 0) {
        if (!m_stallTimer) {
            m_stallTimer = new QTimer(this);
            m_stallTimer->setSingleShot(true);
            connect(m_stallTimer, &QTimer::timeout, this, &HttpReply::onAttemptStalled);
        }
        m_stallTimer->start(m_context.attemptTimeout);
    }
}

void HttpReply::touchAttempt()
{
    // Lets abandonIfStillStalled see progress that arrived after the timer fired.
    ++m_transfers;
    if (m_stallTimer && m_stallTimer->isActive())
        m_stallTimer->start(m_context.attemptTimeout);
}

void HttpReply::onAttemptStalled()
{
    if (!m_reply)
        return;
    // A busy machine can wake this thread late, with the attempt's answer
    // already waiting in its queue behind the timer: the attempt is
    // abandoned only if what is queued holds no transfer and no end of it.
    QMetaObject::invokeMethod(
        this, [this, attempt = m_attempt, transfers = m_transfers] { abandonIfStillStalled(attempt, transfers); },
        Qt::QueuedConnection);
}

void HttpReply::abandonIfStillStalled(qint32 attempt, quint64 transfers)
{
    // A changed attempt number means the check was queued for an earlier attempt; a changed count
    // means data moved since.
    if (!m_reply || m_attempt != attempt || m_finished || transfers != m_transfers || m_reply->isFinished())
        return;
    // Set before abort, because that call can run onAttemptFinished at once, which reads the flag.
    m_stalled = true;
    m_reply->abort(); // finishes the attempt with an error
}

void HttpReply::onSigningFailed()
{
    if (m_finished)
        return;
    // Set before the signal, so that a slot calling back in cannot cause a second one.
    m_finished = true;
    emit finished(nullptr);
}

void HttpReply::onAttemptFinished()
{
    if (m_stallTimer)
        m_stallTimer->stop();
    QNetworkReply* reply = m_reply;
    if (!reply || m_finished)
        return;
    // With maxRetries 3, attempts 0, 1 and 2 may be retried, so up to four requests are sent. A
    // stall skips the retry strategy but not the limit.
    const bool retry = reply->error() != QNetworkReply::NoError && !m_stopRetrying &&
                       m_attempt < m_context.backoff->maxRetries() &&
                       (m_stalled || (m_context.retryStrategy && m_context.retryStrategy->shouldRetry(reply)));
    if (retry) {
        reply->disconnect(this);
        reply->deleteLater();
        m_reply = nullptr;
        // Taken before the increment: the first retry waits delay(0).
        const qint64 wait = m_context.backoff->delay(m_attempt);
        ++m_attempt;
        QTimer::singleShot(std::chrono::milliseconds(wait), this, [this] {
            // Starts from the unsigned request, so the new signature does not build on headers of
            // the old one.
            m_currentRequest = m_unsignedRequest;
            start();
        });
        return;
    }
    m_finished = true;
    // A receiver may delete this object during the signal; members are touched afterwards only if
    // it still exists.
    QPointer<HttpReply> self(this);
    emit finished(reply);
    reply->deleteLater();
    if (self && m_reply == reply)
        m_reply = nullptr;
}
