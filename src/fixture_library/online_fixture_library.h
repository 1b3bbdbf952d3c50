#pragma once

// The local mirror of the online fixture library service: the four text tables
// and the SQLite index of every fixture the service offers are kept current in
// the downloads root (asked for with their last entity tag), single fixture
// definitions are downloaded on request, and a batch of fixture files is
// downloaded with the gobo pictures they name. Everything the service sends is
// outside input: paths are checked to stay inside the downloads root, bodies
// are capped and files are replaced only by a complete new copy. The service
// is asked over https only; plain http is taken only for a service on the
// loopback interface (a local test service), any other base asks nothing.

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>

class FixtureLibrary;
class FixtureModelKey;
class ProgressHandler;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QNetworkRequest;
class QTimer;
class VersionedSettings;

enum OnlineFixtureLibraryErrors : int {
    OnlineFixtureLibraryUnavailable = 0,
};

class OnlineFixtureLibrary : public QObject
{
    Q_OBJECT

public:
    static constexpr int LibraryFormatVersion = 4;
    static constexpr int BatchTimeoutMs = 20000;
    static constexpr int ProgressDelayMs = 1500;
    static constexpr qint64 MaxIndexBytes = 512LL * 1024 * 1024;
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
    static constexpr const char* IndexPath = "/fixtures/fixture_index.sqlite";
    // A single definition whose transfer shows no progress for this long is given up.
    static constexpr int DefaultStallLimitMs = 30000;
    // The mirrored tables, index first, in the order they are asked for.
    static const QStringList& libraryFiles();

    // Asks nothing yet: refreshLibraryFiles starts the mirror. Without a
    // settings store no entity tags are kept.
    OnlineFixtureLibrary(const QString& baseUrl, const QString& systemRoot, const QString& userRoot,
                         const QString& downloadsRoot, VersionedSettings* settings,
                         const QNetworkProxy* proxy = nullptr, QObject* parent = nullptr);
    ~OnlineFixtureLibrary() override;

    // Asks for each library file, with its stored entity tag when the local copy exists.
    void refreshLibraryFiles();

    // Downloads the definition of one fixture mode and waits for it, processing
    // events so that the user can cancel through the handler (callers guard
    // what they own against being closed meanwhile); its local path, or empty
    // on failure, on cancellation or when the transfer stalls past the limit.
    // A failure (not a cancellation) sets failure to its cause in words.
    QString downloadFixture(const FixtureLibrary& library, const FixtureModelKey& key, ProgressHandler* progress,
                            QString* failure = nullptr);
    // Sends a batch of fixture file requests (full service paths) and the
    // requests for the gobos their index rows name.
    void downloadFiles(const QStringList& requestPaths, ProgressHandler* progress);

    QString getFixtureUrl() const { return m_pathPrefix + QStringLiteral("/fixtures"); }
    QString getGoboUrl() const { return m_pathPrefix + QStringLiteral("/gobos"); }
    const QString& getPathPrefix() const { return m_pathPrefix; }
    const QString& getDownloadsRoot() const { return m_downloadsRoot; }
    QString indexFilePath() const { return m_downloadsRoot + QLatin1String(IndexPath); }

    // The rows of the index's full select, valid until the next index download.
    QSqlQuery& indexQuery() { return m_indexQuery; }

    // The cause in words of the latest onlineFixtureLibraryError, for the
    // user; empty before the first and once the list was brought up to date.
    const QString& lastErrorText() const { return m_lastErrorText; }

    int getExpectedCount() const { return m_expected; }
    int getReceivedCount() const { return m_received; }
    int getBatchTimeout() const;
    void setStallLimit(int milliseconds) { m_stallLimitMs = milliseconds; }
    int stallLimit() const { return m_stallLimitMs; }
    // Whether the base is one the library asks: https, or http on loopback.
    bool hasUsableBase() const { return m_baseUrl.isValid(); }
    static bool isUsableBase(const QUrl& url);
    // Tests step the batch clock by hand.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

signals:
    void newFixtureDownloaded(const QString& localPath);
    void onlineFixtureLibraryError(OnlineFixtureLibraryErrors error);

private slots:
    void networkReplyFinished(QNetworkReply* reply);
    void downloadTimedOut();

private:
    void cacheAllAvailableFixtures();
    void remoteFileModified(const QString& relativePath, const QString& tag);
    QNetworkReply* get(const QString& servicePath, const QByteArray* tag = nullptr);
    // False with the cause in words when the reply's file cannot be stored.
    bool addOrReplaceFile(const QString& localPath, const QString& folderName, QNetworkReply* reply, bool isIndex,
                          QString& failure);
    bool openIndexDatabase();
    void countBatchReply();
    qint64 now() const;

    QNetworkAccessManager* m_access = nullptr;
    QUrl m_baseUrl;
    QString m_systemRoot;
    QString m_userRoot;
    QString m_downloadsRoot;
    QString m_pathPrefix;
    QString m_lastErrorText;
    VersionedSettings* m_settings = nullptr;
    QString m_connectionName;
    QSqlDatabase m_indexDatabase;
    QSqlQuery m_indexQuery;
    int m_expected = 0;
    int m_received = 0;
    qint64 m_batchStart = 0;
    bool m_progressShown = false;
    ProgressHandler* m_progress = nullptr;
    QTimer* m_timeout = nullptr;
    Clock m_clock;
    int m_stallLimitMs = DefaultStallLimitMs;
};

Q_DECLARE_METATYPE(OnlineFixtureLibraryErrors)
