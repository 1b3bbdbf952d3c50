#pragma once

// A POST request of the HTTP layer. The body device (not owned, may be null
// for an empty body) is rewound before every attempt.

#include "pellin_aws/http_reply.h"

class QIODevice;

class HttpPostReply : public HttpReply
{
    Q_OBJECT

public:
    HttpPostReply(const QNetworkRequest& request, QIODevice* body, HttpReplyContext context, QObject* parent);
    HttpMethod method() const override { return HttpMethod::POST; }

protected:
    QNetworkReply* sendRequest() override;

private:
    QIODevice* m_body;
};
