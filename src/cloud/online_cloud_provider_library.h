#pragma once

// The remote-site portals the program knows: the list downloaded once per
// program start from the product web site (cached with its entity tag, so an
// unchanged list is not downloaded again), always followed by the two
// built-in portals, which work without any download.

#include <QObject>
#include <QString>

#include <vector>

class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class VersionedSettings;

// The built-in host names and the list's address; tests point them at loopback.
struct CloudProviderSettings
{
    QString primaryPortal = QStringLiteral("cloud.lumeri.example");
    QString primaryApi = QStringLiteral("api.cloud.lumeri.example");
    QString demoPortal = QStringLiteral("demo.cloud.lumeri.example");
    QString demoApi = QStringLiteral("api.demo.cloud.lumeri.example");
    // Followed by "/cloud_providers.json"; https outside loopback; empty: no
    // download.
    QString listBaseAddress = QStringLiteral("https://www.lumeri.example");
    // Largest list accepted, in bytes.
    qint64 maxListSize = 1024 * 1024;
    // False: the download waits until download() is called (the program
    // starts it once its window shows its content, so that the first https
    // request's set-up does not delay that).
    bool downloadAtConstruction = true;
};

class OnlineCloudProviderLibrary : public QObject
{
    Q_OBJECT

public:
    struct Provider
    {
        QString origin;
        QString apiDomain; // null when absent
        QString name;      // null when absent
    };

    // The list's entity tag is kept in `settings`.
    OnlineCloudProviderLibrary(const QString& folder, VersionedSettings& settings, QNetworkProxy* proxy,
                               QObject* parent = nullptr, CloudProviderSettings providerSettings = {});
    ~OnlineCloudProviderLibrary() override;

    bool containsOrigin(const QString& origin) const;
    QString displayName(const QString& origin) const;
    QString apiDomain(const QString& origin) const;
    QString originForName(const QString& name) const;

    const std::vector<Provider>& providers() const { return m_providers; }
    QString cacheFile() const { return m_cacheFile; }
    // True once the one download of this run has ended (whatever its outcome).
    bool downloadEnded() const { return m_downloadEnded; }
    // Starts the one download of this run; nothing once it has started.
    void download();
    bool downloadStarted() const { return m_downloadStarted; }

    static constexpr const char* SettingsKey = "/cloud_providers.json";

private:
    void load();
    void onReplyFinished(QNetworkReply* reply);

    QString m_folder;
    QString m_cacheFile;
    std::vector<Provider> m_providers;
    QNetworkAccessManager* m_network = nullptr;
    VersionedSettings& m_store;
    CloudProviderSettings m_settings;
    bool m_downloadStarted = false;
    bool m_downloadEnded = false;
};
