/*
 * Sends each attempt as a DELETE of the current request, leaving signing and retries to HttpReply.
 */
#include "pellin_aws/http_delete_reply.h"

#include <QNetworkAccessManager>

HttpDeleteReply::HttpDeleteReply(const QNetworkRequest& request, HttpReplyContext context, QObject* parent)
    : HttpReply(request, std::move(context), parent)
{
    start();
}

QNetworkReply* HttpDeleteReply::sendRequest()
{
    return manager()->deleteResource(currentRequest());
}
