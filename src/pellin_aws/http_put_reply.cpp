/*
 * Sends each attempt as a PUT with the given body.
 */
#include "pellin_aws/http_put_reply.h"

#include <QIODevice>
#include <QNetworkAccessManager>

HttpPutReply::HttpPutReply(const QNetworkRequest& request, QIODevice* body, HttpReplyContext context, QObject* parent)
    : HttpReply(request, std::move(context), parent)
    , m_body(body)
{
    start();
}

QNetworkReply* HttpPutReply::sendRequest()
{
    if (!m_body)
        return manager()->put(currentRequest(), QByteArray());
    // An earlier attempt may have read the device; without the rewind a retry would send only what
    // is left.
    m_body->seek(0);
    return manager()->put(currentRequest(), m_body);
}
