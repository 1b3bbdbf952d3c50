#pragma once

// Decides whether a failed attempt is tried again. It may read the reply's
// body and remember what it learns (the object store's clock, for instance).

class QNetworkReply;

class HttpRetryStrategy
{
public:
    virtual ~HttpRetryStrategy() = default;

    virtual bool shouldRetry(QNetworkReply* reply) = 0;
};
