#include "pellin_aws/s3_error.h"

#include "pellin_aws/s3_endpoint.h"
#include "pellin_aws/uri_encode.h"

#include <QHostAddress>
#include <QUrl>
#include <QXmlStreamReader>

namespace PellinS3 {

bool Endpoint::isLoopback() const
{
    if (domain.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(domain);
    return !address.isNull() && address.isLoopback();
}

S3Error parseS3Error(const QByteArray& body)
{
    S3Error error;
    if (body.size() > MaxDocumentSize)
        return error;
    QXmlStreamReader reader(body);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Error"))
        return error;
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        QByteArray* field = nullptr;
        if (name == QLatin1String("Code"))
            field = &error.code;
        else if (name == QLatin1String("Message"))
            field = &error.message;
        else if (name == QLatin1String("Resource"))
            field = &error.resource;
        else if (name == QLatin1String("RequestId"))
            field = &error.requestId;
        else
            break;
        const QString text = reader.readElementText();
        if (reader.hasError())
            break;
        *field = text.toUtf8();
    }
    return error;
}

QUrl objectUrl(const QString& region, const QString& bucket, const QString& key)
{
    return objectUrl(region, bucket, key, Endpoint{});
}

QUrl objectUrl(const QString& region, const QString& bucket, const QString& key, const Endpoint& endpoint)
{
    QUrl url;
    const bool loopback = endpoint.isLoopback();
    url.setScheme(loopback && endpoint.scheme == QLatin1String("http") ? QStringLiteral("http")
                                                                         : QStringLiteral("https"));
    if (loopback) {
        url.setHost(endpoint.domain, QUrl::DecodedMode);
        url.setPath(QLatin1Char('/') + QString::fromLatin1(uriEncode(bucket, true)) + QLatin1Char('/') +
                        QString::fromLatin1(uriEncode(key, false)),
                    QUrl::StrictMode);
    } else {
        url.setHost(bucket + QStringLiteral(".s3-") + region + QLatin1Char('.') + endpoint.domain, QUrl::DecodedMode);
        url.setPath(QLatin1Char('/') + QString::fromLatin1(uriEncode(key, false)), QUrl::StrictMode);
    }
    if (endpoint.port > 0)
        url.setPort(endpoint.port);
    return url;
}

bool isSafeToken(const QString& value)
{
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace PellinS3
