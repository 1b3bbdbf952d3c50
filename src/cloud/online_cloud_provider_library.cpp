#include "cloud/online_cloud_provider_library.h"

#include "pellin_core/io/save_file_commit.h"
#include "pellin_core/local_address.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <utility>

Q_LOGGING_CATEGORY(cloudListLog, "kivorra.cloud.portals")

namespace {

// A member that is missing or not a string is absent (null); an empty string
// is present.
QString textMember(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

// Origins and API domains become the host of requests carrying passwords and
// tokens: only plain host names (letters, digits, dots, hyphens, an optional
// port) are taken from a downloaded list.
bool isPlainHost(const QString& text)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})(:[0-9]{1,5})?$"));
    return host.match(text).hasMatch();
}


} // namespace

OnlineCloudProviderLibrary::OnlineCloudProviderLibrary(const QString& folder, VersionedSettings& settings,
                                                       QNetworkProxy* proxy, QObject* parent,
                                                       CloudProviderSettings providerSettings)
    : QObject(parent)
    , m_folder(folder)
    , m_cacheFile(folder + QLatin1String(SettingsKey))
    , m_store(settings)
    , m_settings(std::move(providerSettings))
{
    load();
    m_network = new QNetworkAccessManager(this);
    if (proxy)
        m_network->setProxy(*proxy);
    if (m_settings.downloadAtConstruction)
        download();
}

void OnlineCloudProviderLibrary::download()
{
    if (std::exchange(m_downloadStarted, true))
        return;
    // No address: the cached and built-in entries only (tests of the program).
    if (m_settings.listBaseAddress.isEmpty()) {
        m_downloadEnded = true;
        return;
    }
    QString tag;
    if (QFile::exists(m_cacheFile))
        tag = m_store.value(QLatin1String(SettingsKey), QVariant(), false).toString();
    if (tag.isEmpty() && QFile::exists(m_cacheFile))
        tag = m_store.value(QLatin1String(SettingsKey)).toString();

    QUrl url(m_settings.listBaseAddress + QLatin1String(SettingsKey));
    // The list names the hosts that get the user's password: plain http only
    // for a list served on this computer.
    if (!Pellin::isHttpsOrLocalHttp(url))
        url.setScheme(QStringLiteral("https"));
    QNetworkRequest request(url);
    request.setRawHeader("If-None-Match", tag.toLatin1());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > m_settings.maxListSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        onReplyFinished(reply);
    });
}

OnlineCloudProviderLibrary::~OnlineCloudProviderLibrary() = default;

void OnlineCloudProviderLibrary::load()
{
    m_providers.clear();
    QFile file(m_cacheFile);
    if (file.exists() && file.size() <= m_settings.maxListSize && file.open(QIODevice::ReadOnly)) {
        const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& value : entries) {
            const QJsonObject entry = value.toObject();
            Provider provider{textMember(entry, "origin"), textMember(entry, "apiDomain"), textMember(entry, "name")};
            if (provider.origin.isEmpty() || !isPlainHost(provider.origin))
                continue;
            if (!provider.apiDomain.isEmpty() && !isPlainHost(provider.apiDomain))
                continue;
            m_providers.push_back(std::move(provider));
        }
    }
    m_providers.push_back({m_settings.primaryPortal, QString(), tr("Lumeri Cloud")});
    m_providers.push_back({m_settings.demoPortal, m_settings.demoApi, tr("Lumeri Cloud (Demo)")});
}

void OnlineCloudProviderLibrary::onReplyFinished(QNetworkReply* reply)
{
    m_downloadEnded = true;
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 || !reply->isReadable())
        return;
    const QByteArray body = reply->read(m_settings.maxListSize + 1);
    if (body.size() > m_settings.maxListSize)
        return;
    // Written aside and renamed: a failed write never leaves half a list.
    // Kept only when whole on the disk; otherwise the old list stays in use
    // and the log says why (the next start asks again).
    QDir().mkpath(m_folder);
    QSaveFile file(m_cacheFile);
    QString reason;
    bool kept = false;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else if (file.write(body) != body.size()) {
        reason = file.errorString();
        SaveFileCommit::discard(file);
    } else {
        kept = SaveFileCommit::commit(file, &reason);
    }
    if (!kept) {
        qCWarning(cloudListLog).noquote()
            << QStringLiteral("The downloaded list of cloud portals could not be kept on this computer (%1): %2. "
                              "The list kept before stays in use.")
                   .arg(m_cacheFile, reason);
        return;
    }
    QString tag = QString::fromUtf8(reply->rawHeader("ETag"));
    tag.remove(QStringLiteral("-gzip"));
    m_store.setValue(QLatin1String(SettingsKey), tag);
    load();
}

bool OnlineCloudProviderLibrary::containsOrigin(const QString& origin) const
{
    return std::any_of(m_providers.begin(), m_providers.end(),
                       [&](const Provider& provider) { return provider.origin == origin; });
}

QString OnlineCloudProviderLibrary::displayName(const QString& origin) const
{
    for (const Provider& provider : m_providers) {
        if (provider.origin == origin)
            return provider.name.isNull() ? provider.origin : provider.name;
    }
    return QString();
}

QString OnlineCloudProviderLibrary::apiDomain(const QString& origin) const
{
    for (const Provider& provider : m_providers) {
        if (provider.origin == origin)
            return provider.apiDomain.isNull() ? m_settings.primaryApi : provider.apiDomain;
    }
    return QString();
}

QString OnlineCloudProviderLibrary::originForName(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    for (const Provider& provider : m_providers) {
        if (provider.name == name)
            return provider.origin;
    }
    return name;
}
