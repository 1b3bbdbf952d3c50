#pragma once

// A DELETE request of the HTTP layer.

#include "pellin_aws/http_reply.h"

class HttpDeleteReply : public HttpReply
{
    Q_OBJECT

public:
    HttpDeleteReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent);
    HttpMethod method() const override { return HttpMethod::DELETE; }

protected:
    QNetworkReply* sendRequest() override;
};
