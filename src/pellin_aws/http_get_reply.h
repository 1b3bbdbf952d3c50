#pragma once

// A GET request of the HTTP layer.

#include "pellin_aws/http_reply.h"

class HttpGetReply : public HttpReply
{
    Q_OBJECT

public:
    HttpGetReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent);
    HttpMethod method() const override { return HttpMethod::GET; }

protected:
    QNetworkReply* sendRequest() override;
};
