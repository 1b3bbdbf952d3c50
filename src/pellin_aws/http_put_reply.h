#pragma once

// A PUT request of the HTTP layer. The body device (not owned) is rewound
// before every attempt.

#include "pellin_aws/http_reply.h"

class QIODevice;

class HttpPutReply : public HttpReply
{
    Q_OBJECT

public:
    HttpPutReply(const QNetworkRequest& request, QIODevice* body, HttpReplyContext context, QObject* parent);
    HttpMethod method() const override { return HttpMethod::PUT; }

protected:
    QNetworkReply* sendRequest() override;

private:
    QIODevice* m_body;
};
