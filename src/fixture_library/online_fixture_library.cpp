/*
 * Keeps a local copy of the online fixture library below one downloads folder: an SQLite index,
 * tables, fixture files and gobos. Requests start in get, and their replies end in
 * networkReplyFinished, which checks and stores the body, notes the outcome as properties on the
 * reply and counts it towards a running batch. downloadFixture waits for its reply in a nested
 * event loop and reads those properties, while downloadFiles starts a batch and returns. The index
 * is read through one named connection, which is closed before its file is replaced and opened
 * again afterwards.
 */
#include "fixture_library/online_fixture_library.h"

#include "fixture_library/fixture_library.h"
#include "model/core/fixture_model_key.h"
#include "os/file_system.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_core/local_address.h"
#include "pellin_core/network_error_texts.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QTimer>

#include <cerrno>

namespace {

Q_LOGGING_CATEGORY(onlineLog, "kivorra.online_fixture_library")

// Reply properties: why a reply was cut short, and whether its body was stored.
constexpr const char* LeftBaseProperty = "kivorraLeftBase";
constexpr const char* TooLargeProperty = "kivorraTooLarge";
constexpr const char* WrittenProperty = "kivorraWritten";
// Why a reply's file was not stored, in words for the user.
constexpr const char* FailureProperty = "kivorraFailure";

// SQLite takes at most this many bound values in one statement on old builds.
constexpr int MaxBoundValues = 500;

// Gives "big_light_co" for "Big Light Co". Characters other than spaces are kept, so the result
// still has to pass isSafeSegment before it is used in a path.
QString manufacturerFolderName(const QString& name)
{
    QString folder = name.toLower();
    folder.replace(QLatin1Char(' '), QLatin1Char('_'));
    return folder;
}

bool isSafeSegment(const QString& segment)
{
    // A name still holding an escape after decoding was encoded twice.
    return Pellin::isPlainFileName(segment) && !segment.contains(QLatin1Char('%'));
}

// The path below the downloads root a decoded service path stands for:
// "/fixtures/<table>", "/fixtures/<folder>/<file>" or "/gobos/<file>", every
// part a plain name; empty for anything else.
QString checkedRelativePath(const QString& relative)
{
    // The leading slash makes the first part empty: "/fixtures/acme/spot.dat" splits into "",
    // "fixtures", "acme" and "spot.dat". That is why four parts mean a file in a folder and the
    // name checks start at index 2.
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() < 3 || !parts.front().isEmpty())
        return QString();
    const QString& top = parts[1];
    const bool fixtures = top == QLatin1String("fixtures") && (parts.size() == 3 || parts.size() == 4);
    const bool gobos = top == QLatin1String("gobos") && parts.size() == 3;
    if (!fixtures && !gobos)
        return QString();
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (!isSafeSegment(parts[i]))
            return QString();
    }
    return relative;
}

} // namespace

// The list also steers networkReplyFinished: a stored file named here has its ETag remembered, any
// other is announced as newly downloaded.
const QStringList& OnlineFixtureLibrary::libraryFiles()
{
    static const QStringList files{QLatin1String(IndexPath), QStringLiteral("/fixtures/functions.txt"),
                                   QStringLiteral("/fixtures/manufacturers.txt"), QStringLiteral("/fixtures/colours.txt"),
                                   QStringLiteral("/fixtures/huecomponents.txt")};
    return files;
}

// An address that is not usable leaves m_baseUrl empty, and get then refuses each request while an
// index already on disk can still be read. The downloads root is cleaned here because
// addOrReplaceFile compares cleaned paths with it.
OnlineFixtureLibrary::OnlineFixtureLibrary(const QString& baseUrl, const QString& systemRoot, const QString& userRoot,
                                           const QString& downloadsRoot, VersionedSettings* settings,
                                           const QNetworkProxy* proxy, QObject* parent)
    : QObject(parent)
    , m_baseUrl(isUsableBase(QUrl(baseUrl, QUrl::TolerantMode)) ? QUrl(baseUrl, QUrl::TolerantMode) : QUrl())
    , m_systemRoot(systemRoot)
    , m_userRoot(userRoot)
    , m_downloadsRoot(QDir::cleanPath(downloadsRoot))
    , m_pathPrefix(QStringLiteral("/fixture_library/v%1").arg(LibraryFormatVersion))
    , m_settings(settings)
{
    // Lets the signal's argument be carried through queued connections.
    qRegisterMetaType<OnlineFixtureLibraryErrors>("OnlineFixtureLibraryErrors");
    QDir().mkpath(m_downloadsRoot + QStringLiteral("/fixtures"));
    QDir().mkpath(m_downloadsRoot + QStringLiteral("/gobos"));

    // A connection of its own: the application's default one belongs to nobody here.
    m_connectionName = QStringLiteral("kivorra.fixture_index.%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    // Needs the downloads root and the connection name, so it comes after both are set.
    cacheAllAvailableFixtures();

    m_access = new QNetworkAccessManager(this);
    if (proxy)
        m_access->setProxy(*proxy);
    // Qt calls slots in the order they were connected, so this one runs before the slot that
    // downloadFixture adds to the same signal, which relies on the properties set here.
    connect(m_access, &QNetworkAccessManager::finished, this, &OnlineFixtureLibrary::networkReplyFinished);

    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &OnlineFixtureLibrary::downloadTimedOut);
}

bool OnlineFixtureLibrary::isUsableBase(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // Plain http only to a service on this computer: nothing in the clear crosses a network.
    return Pellin::isHttpsOrLocalHttp(url);
}

OnlineFixtureLibrary::~OnlineFixtureLibrary()
{
    // The order matters: Qt expects no query or database object to use a connection when its name
    // is removed. The query is let go first, then the handle, then the name.
    m_indexQuery = QSqlQuery();
    m_indexDatabase.close();
    m_indexDatabase = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void OnlineFixtureLibrary::refreshLibraryFiles()
{
    for (const QString& relative : libraryFiles()) {
        QString tag;
        // The remembered tag is sent only while the local copy exists. With the file gone, the tag
        // would bring the answer "not modified" without a body, and the file would not come back.
        if (m_settings && QFileInfo::exists(m_downloadsRoot + relative))
            tag = m_settings->value(relative, QString()).toString();
        remoteFileModified(relative, tag);
    }
}

int OnlineFixtureLibrary::getBatchTimeout() const { return m_timeout->interval(); }

void OnlineFixtureLibrary::setClock(Clock clock) { m_clock = std::move(clock); }

// Milliseconds on a clock that does not follow changes of the system time, unless setClock gave
// another. The starting point is arbitrary, so just the difference between two readings has a
// meaning.
qint64 OnlineFixtureLibrary::now() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Starts one request and returns its reply, or null without a usable base address.
// networkReplyFinished schedules the reply's deletion, so a caller that keeps the pointer across
// the event loop has to guard it.
QNetworkReply* OnlineFixtureLibrary::get(const QString& servicePath, const QByteArray* tag)
{
    if (!m_baseUrl.isValid()) {
        qCWarning(onlineLog).noquote() << "No secure fixture library service to ask for " + servicePath;
        return nullptr;
    }
    QUrl url = m_baseUrl;
    // The path is taken literally in this mode: a percent sign in it is encoded and not read as
    // the start of an escape.
    url.setPath(servicePath, QUrl::DecodedMode);
    QNetworkRequest request(url);
    if (tag)
        request.setRawHeader("If-None-Match", *tag);
    // Each redirect is checked: one that leaves the service is never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_access->get(request);
    // Under this policy Qt waits for redirectAllowed before it follows. The property is set before
    // the abort because the abort leads to finished, where the property is read.
    connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl& target) {
        if (m_baseUrl.isParentOf(target)) {
            emit reply->redirectAllowed();
        } else {
            reply->setProperty(LeftBaseProperty, target);
            reply->abort();
        }
    });
    // An unknown total is reported as -1 and passes the limit, so the bytes received are watched
    // as well.
    const qint64 cap = servicePath.endsWith(QLatin1String(IndexPath)) ? MaxIndexBytes : MaxFileBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap](qint64 received, qint64 total) {
        if (received > cap || total > cap) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
    return reply;
}

// Asks for a file on the condition that it differs from the tagged copy.
void OnlineFixtureLibrary::remoteFileModified(const QString& relativePath, const QString& tag)
{
    const QByteArray latin = tag.toLatin1();
    get(m_pathPrefix + relativePath, &latin);
}

void OnlineFixtureLibrary::networkReplyFinished(QNetworkReply* reply)
{
    // Taken from the request and not from the reply's final address, so a file reached through a
    // redirect is still stored under the name that was asked for.
    const QString requestPath = reply->request().url().path(QUrl::FullyDecoded);
    const QVariant leftBase = reply->property(LeftBaseProperty);
    const auto failed = [reply](const QString& why) { reply->setProperty(FailureProperty, why); };
    // The two causes noted by get are tested before the general error: both ended in an abort,
    // which would otherwise be told to the user as a cancelled operation.
    if (leftBase.isValid()) {
        m_lastErrorText =
            tr("The fixture library service passed the download on to another address, which is not followed.");
        failed(m_lastErrorText);
        emit onlineFixtureLibraryError(OnlineFixtureLibraryUnavailable);
        qCWarning(onlineLog).noquote() << "Fixture library request redirected to " + leftBase.toUrl().toString();
    } else if (reply->property(TooLargeProperty).toBool()) {
        failed(tr("The file was larger than a fixture file can be, so it was not taken."));
        qCWarning(onlineLog).noquote() << "Reply too large for " + requestPath;
    } else if (reply->error() != QNetworkReply::NoError) {
        failed(Pellin::networkReplyErrorText(reply->error()));
        // A failure on a single fixture or gobo concerns that file alone. On the index, anything
        // but "not found" is taken to mean that the whole service is unavailable.
        if (reply->error() != QNetworkReply::ContentNotFoundError && requestPath.contains(QLatin1String(IndexPath))) {
            m_lastErrorText = Pellin::networkReplyErrorText(reply->error());
            emit onlineFixtureLibraryError(OnlineFixtureLibraryUnavailable);
        }
        qCWarning(onlineLog).noquote() << "Error server responded with the following " + reply->errorString();
    } else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        // An unchanged library file (status 304) ends here too, as Qt reports no error for it;
        // nothing is written, and the local copy and its tag stay.
        failed(tr("The fixture library service answered without the file. Try again later."));
    } else {
        // The slash after the prefix is tested but not cut off, because checkedRelativePath
        // expects a path that begins with one.
        const QString relative = requestPath.startsWith(m_pathPrefix + QLatin1Char('/'))
                                     ? checkedRelativePath(requestPath.mid(m_pathPrefix.size()))
                                     : QString();
        if (relative.isEmpty()) {
            failed(tr("The fixture library service's answer did not match the file asked for."));
            qCWarning(onlineLog).noquote() << "Refused a reply for " + requestPath;
        } else {
            const bool isIndex = relative == QLatin1String(IndexPath);
            const QString localPath = m_downloadsRoot + relative;
            const QStringList parts = relative.split(QLatin1Char('/'));
            // Four parts name a manufacturer folder, which may have to be created; three parts
            // give "fixtures" or "gobos", both made in the constructor.
            const QString folder = parts.size() == 4 ? parts[2] : parts[1];
            QString why;
            if (!addOrReplaceFile(localPath, folder, reply, isIndex, why)) {
                failed(why);
            } else {
                reply->setProperty(WrittenProperty, true);
                // The list is up to date again: an earlier failure is past.
                if (isIndex)
                    m_lastErrorText.clear();
                // Gobos are not in the list either, so they are announced through the same signal
                // as fixtures.
                if (!libraryFiles().contains(relative)) {
                    emit newFixtureDownloaded(localPath);
                } else {
                    QString tag = QString::fromUtf8(reply->rawHeader("ETag"));
                    // Some web servers add this suffix to the tag of a compressed reply; the
                    // stored tag is the one without it, so "abc-gzip" is kept as "abc".
                    tag.remove(QStringLiteral("-gzip"));
                    if (m_settings)
                        m_settings->setValue(relative, tag);
                }
            }
        }
    }
    // Failed replies are counted as well; otherwise a batch with one failure could end through the
    // timeout alone.
    countBatchReply();
    // Deletion waits for the event loop, as the reply is still sending its signal and
    // downloadFixture's slot reads its properties after this one.
    reply->deleteLater();
}

// Counts one reply of the running batch, and does nothing without a progress handler or with no
// batch open.
void OnlineFixtureLibrary::countBatchReply()
{
    if (!m_progress || m_expected == 0)
        return;
    // Restarted by each counted reply, so the limit applies to the silence between replies and not
    // to the batch as a whole.
    m_timeout->start(BatchTimeoutMs);
    ++m_received;
    // A batch that ends within the delay shows no progress at all. One that lasts longer opens its
    // stage at the count reached: with 10 files expected and the delay over at the fourth reply,
    // it starts at 4 of 10.
    if (!m_progressShown && now() >= m_batchStart + ProgressDelayMs) {
        m_progressShown = true;
        m_progress->setText(tr("Downloading fixtures and relevant gobos"));
        m_progress->setDetailText(QString());
        m_progress->beginStage(static_cast<unsigned long long>(m_expected));
    }
    if (m_progressShown) {
        m_progress->setProgress(static_cast<unsigned long long>(std::min(m_received, m_expected)));
        if (m_received >= m_expected) {
            m_progress->endStage();
            m_progressShown = false;
        }
    }
    // An expected count of 0 marks the batch as over, so later replies return at the top.
    if (m_received >= m_expected) {
        m_timeout->stop();
        m_expected = 0;
    }
}

// Stores a reply's body under localPath and returns whether the new file is in place. On failure
// the reason is put in failure, in words for the user.
bool OnlineFixtureLibrary::addOrReplaceFile(const QString& localPath, const QString& folderName, QNetworkReply* reply,
                                            bool isIndex, QString& failure)
{
    // Right after the call that failed: the system's reason in words.
    const auto notSaved = [&failure](const QFileDevice* file) {
        // Read before anything else here can change it. A value of 0 means the system gave no
        // reason, and the file's own error is used instead.
        const int error = errno;
        const QString why = error != 0 ? Pellin::getSystemErrorString(error)
                                       : Pellin::getFileErrorString(file ? file->error() : QFileDevice::OpenError);
        failure = tr("The file could not be saved on this computer: %1").arg(why);
        return false;
    };
    // The path was checked part by part; the resolved file must still lie in the root.
    const QString resolved = QDir::cleanPath(localPath);
    // The slash at the end matters: without it a sibling folder such as "downloads2" would count
    // as lying inside "downloads".
    if (!resolved.startsWith(m_downloadsRoot + QLatin1Char('/'))) {
        failure = tr("The fixture library service's answer did not match the file asked for.");
        qCWarning(onlineLog).noquote() << "Error updating the following file " + localPath;
        return false;
    }
    // Cleared so that a value left over from an earlier call is not reported as the reason of this
    // one.
    errno = 0;
    if (!folderName.isEmpty() && folderName != QLatin1String("fixtures") && folderName != QLatin1String("gobos")) {
        const QString folder = m_downloadsRoot + QStringLiteral("/fixtures/") + folderName;
        if (!QDir().mkpath(folder)) {
            qCWarning(onlineLog).noquote() << "Error creating directory " + folderName;
            return notSaved(nullptr);
        }
    }
    const QByteArray body = reply->readAll();
    // Refused even with status 200, so an empty answer cannot replace a good copy.
    if (body.isEmpty()) {
        failure = tr("The fixture library service sent an empty file. Try again later.");
        return false;
    }
    // The old copy stays until the new one is complete on disk.
    QSaveFile file(resolved);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(onlineLog).noquote() << "Error updating the following file " + localPath;
        return notSaved(&file);
    }
    if (file.write(body) != body.size()) {
        // Called for the failure text, and before cancelWriting, which may change errno.
        notSaved(&file);
        file.cancelWriting();
        qCWarning(onlineLog).noquote() << "Error writing to the following file " + localPath;
        return false;
    }
    // Windows does not replace a file that is held open, and elsewhere the open connection would
    // go on reading the old one. The query is released first because it uses the connection.
    if (isIndex) {
        m_indexQuery = QSqlQuery();
        m_indexDatabase.close();
    }
    QString reason;
    const bool committed = SaveFileCommit::commit(file, &reason);
    if (!committed) {
        failure = tr("The file could not be saved on this computer: %1").arg(reason);
        qCWarning(onlineLog).noquote() << "Error writing to the following file " + localPath;
    }
    if (isIndex)
        cacheAllAvailableFixtures(); // the new index, or the old one when the replace failed
    return committed;
}

// Opens the index when it is first needed and returns at once when it is open already. A failure
// leaves it closed, so a later call tries again, for instance after the index has been downloaded.
bool OnlineFixtureLibrary::openIndexDatabase()
{
    if (m_indexDatabase.isOpen())
        return true;
    if (!QFileInfo::exists(indexFilePath()))
        return false;
    // Made once there is an index to read: loading Qt's SQLite driver cost
    // each start over a millisecond, and a first start has no index yet.
    if (!QSqlDatabase::contains(m_connectionName))
        m_indexDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!m_indexDatabase.isValid())
        return false;
    m_indexDatabase.setDatabaseName(indexFilePath());
    // Read-only, so no query can alter the downloaded file. The options take effect on open and
    // must be set before it.
    m_indexDatabase.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_indexDatabase.open())
        return false;
    // SQLite opens any file; a file that is no database fails its first read.
    QSqlQuery probe(m_indexDatabase);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // The probe has to let go of the connection before it is closed.
        probe = QSqlQuery();
        m_indexDatabase.close();
        return false;
    }
    return true;
}

// Leaves a started query over all fixtures in m_indexQuery; the rows are not fetched here. A
// missing index is normal before the first download and is not logged, unlike one that exists but
// cannot be opened.
void OnlineFixtureLibrary::cacheAllAvailableFixtures()
{
    if (!QFileInfo::exists(indexFilePath()))
        return;
    if (!openIndexDatabase()) {
        qCWarning(onlineLog).noquote() << "Failed to open the Fixture Database located at " + indexFilePath();
        return;
    }
    m_indexQuery = QSqlQuery(m_indexDatabase);
    if (!m_indexQuery.exec(QStringLiteral("SELECT manuId, modelId, modeId, name, filename, revision, generatorRev, "
                                          "class, modeName FROM fixtures")))
        qCWarning(onlineLog).noquote() << "SQL query failed: " + m_indexDatabase.lastError().text();
}

// Downloads one fixture file and returns its local path, or an empty string. It blocks its caller
// but runs an event loop, so other slots run before it returns, and library and progress must stay
// alive until then. A cancelled download returns empty without setting failure; the other failures
// do set it when it is given.
QString OnlineFixtureLibrary::downloadFixture(const FixtureLibrary& library, const FixtureModelKey& key,
                                              ProgressHandler* progress, QString* failure)
{
    if (progress)
        progress->beginStage(1);
    // The ways out below go through done or fail, so the stage begun above is ended once on each
    // of them.
    const auto done = [progress](const QString& path) {
        if (progress)
            progress->endStage();
        return path;
    };
    const auto fail = [&done, failure](const QString& why) {
        if (failure)
            *failure = why;
        return done(QString());
    };
    const QString notListed = tr("The online fixture library does not list this fixture type.");
    if (!openIndexDatabase()) {
        qCWarning(onlineLog).noquote() << "Failed to open the Fixture Database located at " + indexFilePath();
        return fail(tr("The list of online fixture types is not on this computer yet. Connect to the internet, wait "
                       "for the library to update, then try again."));
    }
    // The same name goes into the request and into the local path, so it is checked before either
    // is built.
    const QString folder = manufacturerFolderName(library.getManufacturerName(static_cast<std::uint16_t>(key.getManufacturerId())));
    if (folder.isEmpty() || !isSafeSegment(folder))
        return fail(notListed);
    QSqlQuery query(m_indexDatabase);
    query.prepare(QStringLiteral("SELECT filename FROM fixtures WHERE manuId = ? AND modelId = ? AND modeId = ?"));
    query.addBindValue(static_cast<uint>(key.getManufacturerId()));
    query.addBindValue(static_cast<uint>(key.getModelId()));
    query.addBindValue(static_cast<uint>(key.getModeId()));
    if (!query.exec())
        return fail(tr("The list of online fixture types on this computer cannot be read. Wait for the library to "
                       "update, then try again."));
    const QString fileName = query.next() ? query.value(0).toString() : QString();
    // Released before the event loop runs: a new index may arrive meanwhile, and storing it closes
    // the connection this query uses.
    query = QSqlQuery();
    if (!isSafeSegment(fileName))
        return fail(notListed);
    if (progress)
        progress->setText(tr("Downloading %1").arg(fileName));

    // The reply is deleted by way of networkReplyFinished, and the guarded pointer then turns
    // null; the timers below test it before they abort.
    QPointer<QNetworkReply> reply = get(getFixtureUrl() + QLatin1Char('/') + folder + QLatin1Char('/') + fileName);
    if (!reply)
        return fail(tr("No secure fixture library service is set up to download from."));
    bool written = false;
    bool finished = false;
    bool stalled = false;
    QString why;
    QEventLoop loop;
    // After networkReplyFinished (connected first), so the file is written when this runs.
    const QMetaObject::Connection seen = connect(m_access, &QNetworkAccessManager::finished, &loop,
                                                 [&](QNetworkReply* answered) {
                                                     // The manager reports library files and batch
                                                     // downloads through the same signal, so replies to
                                                     // other requests are passed over.
                                                     if (answered != reply)
                                                         return;
                                                     finished = true;
                                                     written = answered->property(WrittenProperty).toBool();
                                                     why = answered->property(FailureProperty).toString();
                                                     loop.quit();
                                                 });
    QTimer cancelCheck;
    // Cancelling is a state of the handler that has to be asked for, here every 20 ms. The abort
    // ends the reply through the usual finished signal, which leaves the loop.
    connect(&cancelCheck, &QTimer::timeout, &loop, [&] {
        if (progress && progress->isCancelled() && reply)
            reply->abort();
    });
    cancelCheck.start(20);
    // A transfer that shows no progress for the limit is given up.
    QTimer stall;
    stall.setSingleShot(true);
    connect(&stall, &QTimer::timeout, &loop, [&] {
        qCWarning(onlineLog).noquote() << "Download stalled: " + fileName;
        stalled = true;
        if (reply)
            reply->abort();
    });
    // Each progress report restarts the timer, so a slow transfer may take longer than the limit
    // as long as data keeps coming.
    connect(reply, &QNetworkReply::downloadProgress, &stall, [&stall, this] { stall.start(m_stallLimitMs); });
    stall.start(m_stallLimitMs);
    // User input too: the Cancel button must reach the handler.
    if (!finished)
        loop.exec();
    // The slot refers to local variables of this method, so it must not be called once they are
    // gone.
    disconnect(seen);
    // Cancelling wins over the other outcomes, even when the file arrived at the same moment.
    const bool cancelled = progress && progress->isCancelled();
    if (cancelled)
        return done(QString());
    // Tested before why, which after the timer's abort holds the text for a cancelled operation
    // and not the real reason.
    if (stalled)
        return fail(tr("The download stopped making progress and was given up. Check this computer's internet "
                       "connection, then try again."));
    if (!written)
        return fail(why.isEmpty() ? tr("The fixture library service did not send the file. Try again later.") : why);
    return done(m_downloadsRoot + QStringLiteral("/fixtures/") + folder + QLatin1Char('/') + fileName);
}

// Requests the given service paths and the gobos their fixtures use, then returns without waiting;
// countBatchReply or downloadTimedOut ends the batch. The progress handler is kept as a plain
// pointer and must live until then.
void OnlineFixtureLibrary::downloadFiles(const QStringList& requestPaths, ProgressHandler* progress)
{
    m_progress = progress;
    // Begins with the full list and is lowered for each path that is refused or cannot be
    // requested, so it ends up counting the requests started.
    m_expected = static_cast<int>(requestPaths.size());
    m_received = 0;
    m_progressShown = false;
    QStringList fileNames;
    for (const QString& path : requestPaths) {
        // Paths are built from index rows: one that is no plain service path is not asked for.
        if (!path.startsWith(getFixtureUrl() + QLatin1Char('/'))
            || checkedRelativePath(path.mid(m_pathPrefix.size())).isEmpty()) {
            qCWarning(onlineLog).noquote() << "Refused to request " + path;
            --m_expected;
            continue;
        }
        // Gobos are looked up by file name alone, so a name that occurs in two folders is entered
        // once although both files are requested.
        const QString name = path.section(QLatin1Char('/'), -1);
        if (name.endsWith(QLatin1String(".dat")) && !fileNames.contains(name))
            fileNames.append(name);
        if (!get(path))
            --m_expected;
    }
    if (!openIndexDatabase()) {
        qCWarning(onlineLog).noquote() << "Failed to open the Fixture Database located at " + indexFilePath();
        return;
    }
    QSet<QString> gobos;
    // 1200 names are looked up in three queries, with 500, 500 and 200 bound values.
    for (qsizetype first = 0; first < fileNames.size(); first += MaxBoundValues) {
        const QStringList chunk = fileNames.mid(first, MaxBoundValues);
        QStringList marks;
        // One placeholder for each name: three names give "IN (?,?,?)". The names are bound, so a
        // quote inside one is not read as SQL.
        for (qsizetype i = 0; i < chunk.size(); ++i)
            marks.append(QStringLiteral("?"));
        QSqlQuery query(m_indexDatabase);
        query.prepare(QStringLiteral("SELECT gobos FROM fixtures WHERE filename IN (%1)").arg(marks.join(QLatin1Char(','))));
        for (const QString& name : chunk)
            query.addBindValue(name);
        if (!query.exec()) {
            qCWarning(onlineLog).noquote() << "SQL query failed:" + m_indexDatabase.lastError().text();
            // A failed query costs the gobos of its own group; the remaining names are still
            // looked up.
            continue;
        }
        while (query.next()) {
            const QStringList names = query.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& gobo : names) {
                // The set spans all groups, so a gobo shared by several fixtures is requested once
                // in a batch.
                if (gobos.contains(gobo) || !isSafeSegment(gobo))
                    continue;
                gobos.insert(gobo);
                // The count can still grow here because replies are delivered by the event loop,
                // which runs again after this method returns.
                if (get(getGoboUrl() + QLatin1Char('/') + gobo))
                    ++m_expected;
            }
        }
    }
    // The timeout and the delay before progress is shown both run from the moment all requests are
    // out.
    m_timeout->start(BatchTimeoutMs);
    m_batchStart = now();
}

// Gives up waiting for the rest of a batch and fills and closes the progress stage if it was
// opened. The requests are not aborted: a file that comes later is still stored, but with the
// expected count at 0 it is no longer counted.
void OnlineFixtureLibrary::downloadTimedOut()
{
    if (m_progressShown && m_progress) {
        m_progress->setProgress(static_cast<unsigned long long>(m_expected));
        m_progress->endStage();
        m_progressShown = false;
    }
    m_expected = 0;
}
