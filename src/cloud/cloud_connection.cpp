#include "cloud/cloud_connection.h"

#include "cloud/cloud_refused_reply.h"
#include "pellin_core/local_address.h"
#include "pellin_core/network_error_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QVariant>

namespace {

// Set on a reply whose answer outgrew the bound before it was aborted.
constexpr char TooLargeProperty[] = "cloudAnswerTooLarge";
// A failure whose answer carries no text of the service's.
constexpr char ConnectionErrorText[] = "Connection error";

} // namespace

QString Cloud::pathSegment(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

void Cloud::addQueryItem(QUrlQuery& query, const QString& key, const QString& value)
{
    query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                       QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QUrl Cloud::serviceUrl(const CloudServiceSettings& settings, const QString& host, const QString& path,
                       const QUrlQuery& query)
{
    QUrl url;
    // Plain HTTP only to a service on this machine; everything else over TLS,
    // whose certificates the network manager always verifies.
    const bool plain = settings.scheme == QLatin1String("http") && Pellin::isLoopbackHost(host);
    url.setScheme(plain ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(host, QUrl::DecodedMode);
    if (settings.port > 0 && settings.port <= 65535)
        url.setPort(settings.port);
    url.setPath(path, QUrl::TolerantMode);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

CloudConnection::CloudConnection(CloudServiceSettings settings)
    : m_settings(std::move(settings))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

CloudConnection::~CloudConnection()
{
    // Replies still running go with the manager; none may reach this half-
    // destroyed object on the way.
    const auto replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        reply->disconnect(this);
    m_network.reset();
}

std::unique_ptr<CloudConnection> CloudConnection::clone() const
{
    auto copy = std::make_unique<CloudConnection>(m_settings);
    copy->m_originDomain = m_originDomain;
    copy->m_apiDomain = m_apiDomain;
    copy->m_userId = m_userId;
    copy->m_siteId = m_siteId;
    copy->m_siteName = m_siteName;
    copy->m_authorization = m_authorization;
    return copy;
}

bool CloudConnection::operator==(const CloudConnection& other) const
{
    return m_originDomain == other.m_originDomain && m_apiDomain == other.m_apiDomain && m_userId == other.m_userId
           && m_siteId == other.m_siteId && m_siteName == other.m_siteName
           && m_authorization == other.m_authorization;
}

bool CloudConnection::setOriginDomain(const QByteArray& domain)
{
    if (domain == m_originDomain)
        return false;
    setSiteId(QString());
    logout();
    m_originDomain = domain;
    emit originDomainChanged(m_originDomain);
    return true;
}

bool CloudConnection::setApiDomain(const QString& host)
{
    if (host == m_apiDomain)
        return false;
    m_apiDomain = host;
    logout();
    return true;
}

void CloudConnection::setSiteId(const QString& id)
{
    if (id == m_siteId)
        return;
    m_siteId = id;
    m_siteName.clear();
    emitConnectionState();
    emit siteChanged(m_siteId);
}

void CloudConnection::setSite(const QString& id, const QString& name)
{
    if (id == m_siteId && name == m_siteName)
        return;
    m_siteId = id;
    m_siteName = name;
    emitConnectionState();
    emit siteChanged(m_siteId);
}

void CloudConnection::logout()
{
    if (m_userId.isEmpty() && m_authorization.isEmpty())
        return;
    m_authorization.clear();
    m_userId.clear();
    emit connectedChanged(false);
    emit connectedToSiteChanged(false);
}

void CloudConnection::clear()
{
    const bool hadOrigin = !m_originDomain.isEmpty();
    m_originDomain.clear();
    m_apiDomain.clear();
    m_siteId.clear();
    m_siteName.clear();
    logout();
    if (hadOrigin)
        emit originDomainChanged(m_originDomain);
}

void CloudConnection::announceState()
{
    emitConnectionState();
}

void CloudConnection::emitConnectionState()
{
    emit connectedChanged(isConnected());
    emit connectedToSiteChanged(isConnectedToSite());
}

QNetworkRequest CloudConnection::buildRequest(const QString& path, const QUrlQuery& query) const
{
    QNetworkRequest request(Cloud::serviceUrl(m_settings, m_apiDomain, path, query));
    request.setRawHeader("Origin", QByteArrayLiteral("https://") + m_originDomain);
    request.setRawHeader("Accept", "application/vnd.api+json");
    request.setRawHeader("Accept-Version", "v1");
    request.setRawHeader("Content-Type", "application/json");
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    request.setTransferTimeout(static_cast<int>(m_settings.transferTimeout.count()));
    return request;
}

QNetworkReply* CloudConnection::get(const QString& path, const QUrlQuery& query)
{
    return m_network->get(buildRequest(path, query));
}

QNetworkReply* CloudConnection::post(const QString& path, const QJsonDocument& body)
{
    return m_network->post(buildRequest(path), body.toJson(QJsonDocument::Compact));
}

QNetworkReply* CloudConnection::refuse(const QString& reason)
{
    return new CloudRefusedReply(reason, m_network.get());
}

void CloudConnection::boundAnswer(QNetworkReply* reply)
{
    const std::int64_t limit = m_settings.maxAnswerBytes;
    const auto dropWhenOver = [reply, limit](qint64 size) {
        if (size <= limit || reply->property(TooLargeProperty).toBool())
            return;
        reply->setProperty(TooLargeProperty, true);
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, dropWhenOver] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            dropWhenOver(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [dropWhenOver](qint64 received, qint64) { dropWhenOver(received); });
}

bool CloudConnection::readAnswer(QNetworkReply* reply, QJsonObject& answer) const
{
    if (reply->property(TooLargeProperty).toBool() || !reply->isOpen())
        return false;
    const QByteArray body = reply->read(m_settings.maxAnswerBytes + 1);
    if (body.size() > m_settings.maxAnswerBytes)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    answer = document.isObject() ? document.object() : QJsonObject();
    return reply->error() == QNetworkReply::NoError;
}

QString CloudConnection::errorText(const QJsonObject& answer)
{
    QStringList details;
    const QJsonArray errors = answer.value(QLatin1String("errors")).toArray();
    for (const QJsonValue& error : errors) {
        const QJsonValue detail = error.toObject().value(QLatin1String("detail"));
        if (detail.isString())
            details.append(detail.toString());
    }
    const QString text = details.join(QLatin1String(", "));
    return text.isEmpty() ? QString::fromLatin1(ConnectionErrorText) : text;
}

QString CloudConnection::failureText(const QJsonObject& answer, const QNetworkReply& reply) const
{
    const QString text = errorText(answer);
    if (text != QLatin1String(ConnectionErrorText))
        return text; // the service said why
    const QString cause =
        reply.property(TooLargeProperty).toBool()
            ? tr("The service's answer was larger than this program takes, so it was dropped. Try again later.")
            : Pellin::networkReplyErrorText(reply.error());
    return cause.isEmpty() ? text : text + QLatin1String(": ") + cause;
}

void CloudConnection::storeToken(const QJsonObject& answer)
{
    const QJsonValue meta = answer.value(QLatin1String("meta"));
    if (!meta.isObject())
        return;
    const QJsonValue token = meta.toObject().value(QLatin1String("token"));
    if (!token.isString())
        return;
    m_authorization = QByteArrayLiteral("Bearer ") + token.toString().toUtf8();
}
