/*
 * Sends each attempt as a GET of the current request, leaving signing and retries to HttpReply.
 */
#include "pellin_aws/http_get_reply.h"

#include <QNetworkAccessManager>

HttpGetReply::HttpGetReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent)
    : HttpReply(request, std::move(context), parent)
{
    start();
}

QNetworkReply* HttpGetReply::sendRequest()
{
    return manager()->get(currentRequest());
}
