/*
 * Sends each attempt as a POST with the given body.
 */
#include "pellin_aws/http_post_reply.h"

#include <QIODevice>
#include <QNetworkAccessManager>

HttpPostReply::HttpPostReply(const QNetworkRequest& request, QIODevice* body, HttpReplyContext context, QObject* parent)
    : HttpReply(request, std::move(context), parent)
    , m_body(body)
{
    // Called here because start uses the virtual method(), which is pure while the base
    // constructor runs.
    start();
}

QNetworkReply* HttpPostReply::sendRequest()
{
    if (!m_body)
        return manager()->post(currentRequest(), QByteArray());
    m_body->seek(0);
    return manager()->post(currentRequest(), m_body);
}
