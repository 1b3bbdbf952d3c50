#pragma once

// The object store's retry rules: "SlowDown" and "ServiceUnavailable" are
// retried; "RequestTimeTooSkewed" corrects the signing clock from the
// answer's "Date" and is retried; anything else is delivered.

#include "pellin_aws/http_retry_strategy.h"

namespace PellinS3 {

class RequestExecutor;

class S3HttpRetryStrategy : public HttpRetryStrategy
{
public:
    explicit S3HttpRetryStrategy(RequestExecutor* executor) : m_executor(executor) {}

    bool shouldRetry(QNetworkReply* reply) override;

private:
    RequestExecutor* m_executor;
};

} // namespace PellinS3
