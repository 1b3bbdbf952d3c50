#include "pellin_aws/http_request_executor.h"

#include "pellin_aws/exponential_backoff_with_half_jitter.h"
#include "pellin_aws/http_delete_reply.h"
#include "pellin_aws/http_get_reply.h"
#include "pellin_aws/http_post_reply.h"
#include "pellin_aws/http_put_reply.h"
#include "pellin_aws/http_request_signer_factory.h"

HttpRequestExecutor::HttpRequestExecutor(QNetworkAccessManager* manager,
                                         std::unique_ptr<HttpRequestSignerFactory> signerFactory,
                                         HttpRetryStrategy* retryStrategy, std::unique_ptr<BackoffStrategy> backoff,
                                         QObject* parent)
    : QObject(parent), m_signerFactory(std::move(signerFactory))
{
    m_context.manager = manager;
    m_context.signerFactory = m_signerFactory.get();
    m_context.retryStrategy = retryStrategy;
    m_context.backoff = backoff ? std::shared_ptr<BackoffStrategy>(std::move(backoff))
                                : std::make_shared<ExponentialBackoffWithHalfJitter>(100, 10);
    m_context.attemptTimeout = DefaultAttemptTimeout;
}

HttpRequestExecutor::~HttpRequestExecutor()
{
    // The replies use the signer factory until they are gone.
    qDeleteAll(findChildren<HttpReply*>(Qt::FindDirectChildrenOnly));
}

HttpGetReply* HttpRequestExecutor::get(const QNetworkRequest& request)
{
    return new HttpGetReply(request, m_context, this);
}

HttpDeleteReply* HttpRequestExecutor::deleteResource(const QNetworkRequest& request)
{
    return new HttpDeleteReply(request, m_context, this);
}

HttpPostReply* HttpRequestExecutor::post(const QNetworkRequest& request, QIODevice* body)
{
    return new HttpPostReply(request, body, m_context, this);
}

HttpPutReply* HttpRequestExecutor::put(const QNetworkRequest& request, QIODevice* body)
{
    return new HttpPutReply(request, body, m_context, this);
}
