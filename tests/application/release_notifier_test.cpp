// The release notifier against a feed server on this computer: what a good
// feed offers and adds to the announcement store, and that every failing
// answer (an error status, a body that is not JSON or too large, a redirect
// from https to plain http, no answer at all) changes nothing.

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_message_announcement.h"
#include "appengine/guidance/software_release_announcement.h"
#include "appengine/services/installation_certificate.h"
#include "appengine/services/vesko_preferences.h"
#include "fixture_library/fake_fixture_service.h"
#include "pellin_core/settings/versioned_settings.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace ReleaseNotifierTestFile {

// Builds release feeds as JSON text, serves them over HTTP or HTTPS from servers on this computer,
// and checks what a notifier at version 2.1.1 makes of them. The release entries made here list a
// macosx page first and then the given system, so reading the right link means matching the
// platform and not taking the first one. Most tests create a server, then a fresh notifier, fetch
// once and compare the offered releases and the announcement store. A notifier fetches only once,
// so each new answer needs a new one.
QByteArray release(const char* version, const char* os = "linux")
{
    return QByteArray("{\"version\":\"") + version + "\",\"notes\":\"<p>Notes of " + version
           + "</p>\",\"platforms\":[{\"os\":\"macosx\",\"downloadpage\":\"https://example.com/mac\"},{\"os\":\"" + os
           + "\",\"downloadpage\":\"https://example.com/" + version + "\",\"downloadfile\":\"https://example.com/"
           + version + ".deb\"}]}";
}

// Seen from 2.1.1 on Linux, 2.1.2 and 2.2.0 are offered, 3.0.0 BETA1 depends on the preference,
// and 2.3.0 is dropped because its entry names only macosx and windows. Of the messages, "RELEASE"
// matches the running version and "1.0" does not. Changing an entry shifts the expected lists and
// counts in several tests.
const QByteArray goodFeed = "{\"releases\":[" + release("2.1.2") + "," + release("2.2.0") + "," + release("3.0.0 BETA1")
                            + "," + release("2.3.0", "windows") + "],\"messages\":[{\"title\":\"Service\",\"subtitle\":"
                              "\"Tonight\",\"content\":\"<p>Down</p>\",\"version\":\"RELEASE\",\"priority\":\"high\"},"
                              "{\"content\":\"<p>Old</p>\",\"version\":\"1.0\"}]}";

// A notifier over a settings store of its own, as the engine builds it.
struct Notifier
{
    // The fixed 2.1.1 goes to both the settings and the monitor, so the expectations do not move
    // with the program's own version. The random name gives each notifier an empty store; with a
    // shared one, notices left by an earlier test would break the count of 0 that unchanged()
    // expects.
    Notifier()
        : name(QStringLiteral("Notifier-") + QUuid::createUuid().toString(QUuid::Id128)),
          settings(QStringLiteral("Lumeri Controls"), name, SoftwareVersion(2, 1, 1)),
          announcements(settings),
          monitor(announcements, preferences, SoftwareVersion(2, 1, 1))
    {
    }
    ~Notifier()
    {
        // The preferences are not built with the random name, so clearing that store cannot be
        // relied on to undo a value a test has set. It is put back here, while the members still
        // exist.
        preferences.resetToDefault(VeskoPreferences::NotifyBetaReleases);
        QSettings(QStringLiteral("Lumeri Controls"), name).clear();
    }
    // Fetches and waits until the fetch ends; false when it did not.
    bool fetch(const QUrl& address, int waitMs = 10000)
    {
        // The spy has to exist before the fetch starts, because a signal sent during the call
        // would otherwise be missed. That case shows as a size of 1 and returns at once; otherwise
        // wait() runs the event loop until the signal or the time limit. True means only that the
        // fetch ended, not that it succeeded.
        QSignalSpy finished(&monitor, &OnlineNotificationMonitor::fetchFinished);
        monitor.fetch(address);
        return finished.size() == 1 || finished.wait(waitMs);
    }
    // Compares with the state of a new notifier, so it holds only for one that has applied no
    // feed. It looks at the parsed feed as well as the visible results, which catches a refused
    // answer that was still kept.
    bool unchanged() const
    {
        return monitor.availableReleases().isEmpty() && !monitor.action()->isVisible() && announcements.count() == 0
               && monitor.feed().releases.empty() && monitor.feed().messages.isEmpty();
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The settings need the name, the announcements need the settings, and the monitor
    // comes last because it is given the announcements and the preferences.
    QString name;
    VersionedSettings settings;
    VeskoPreferences preferences;
    AnnouncementDatabase announcements;
    OnlineNotificationMonitor monitor;
};

TEST(ReleaseNotifier, AFeedOffersTheNewestReleasesAndAddsItsNotices)
{
    FakeFixtureService server;
    server.answer("/kivorra_notifications.json", 200, goodFeed, {{"Content-Type", "application/json"}});
    Notifier notifier;
    QSignalSpy applied(&notifier.monitor, &OnlineNotificationMonitor::feedApplied);
    ASSERT_TRUE(notifier.fetch(QUrl(server.baseUrl() + "/kivorra_notifications.json")));
    EXPECT_EQ(applied.size(), 1);
    OnlineNotificationMonitor& monitor = notifier.monitor;
    // Newest first, although the feed lists 2.1.2 before 2.2.0.
    EXPECT_EQ(monitor.availableReleases(), (QList<SoftwareVersion>{SoftwareVersion(2, 2, 0), SoftwareVersion(2, 1, 2)}));
    EXPECT_EQ(monitor.releaseTitle(), "New releases of Kivorra are available");
    EXPECT_EQ(monitor.releaseVersionsText(), "2.2.0, 2.1.2");
    EXPECT_TRUE(monitor.action()->isVisible());
    EXPECT_EQ(monitor.action()->text(), "New Release Available...");
    EXPECT_EQ(monitor.releaseNotes(SoftwareVersion(2, 2, 0)), "<p>Notes of 2.2.0</p>");
    EXPECT_EQ(monitor.downloadPage(SoftwareVersion(2, 2, 0)), QUrl("https://example.com/2.2.0"));
    EXPECT_TRUE(monitor.releaseNotes(SoftwareVersion(2, 3, 0)).isEmpty()) << "not built for this platform";
    // A version the feed does not contain gives an empty address.
    EXPECT_TRUE(monitor.downloadPage(SoftwareVersion(9, 0, 0)).isEmpty());

    // The release notice, then the one message for this version, urgent.
    AnnouncementDatabase& store = notifier.announcements;
    // An assertion, since the lines below dereference entries 0 and 1.
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.at(0)->typeId(), SoftwareReleaseAnnouncement::TypeId);
    EXPECT_EQ(store.at(0)->title(), "New releases of Kivorra are available");
    EXPECT_EQ(store.at(0)->text(), "2.2.0, 2.1.2");
    EXPECT_EQ(store.at(1)->typeId(), ReleaseMessageAnnouncement::TypeId);
    EXPECT_EQ(store.at(1)->title(), "Service");
    EXPECT_EQ(store.at(1)->priority(), Announcement::High);

    // One GET per start: asking again sends nothing.
    monitor.fetch(QUrl(server.baseUrl() + "/kivorra_notifications.json"));
    // Gives a request started by the second call a chance to show before the server's count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(store.count(), 2);
}

TEST(ReleaseNotifier, PreReleasesAreOfferedOnlyWhenThePreferenceAsks)
{
    FakeFixtureService server;
    server.answer("/feed.json", 200, goodFeed);
    Notifier notifier;
    // Set before the fetch, so the preference is already in force when the feed is applied.
    notifier.preferences.setValue(VeskoPreferences::NotifyBetaReleases, true);
    ASSERT_TRUE(notifier.fetch(QUrl(server.baseUrl() + "/feed.json")));
    EXPECT_EQ(notifier.monitor.availableReleases(),
              (QList<SoftwareVersion>{SoftwareVersion(3, 0, 0, SoftwareVersion::Beta, 1), SoftwareVersion(2, 2, 0),
                                      SoftwareVersion(2, 1, 2)}));
    EXPECT_EQ(notifier.monitor.releaseVersionsText(), "3.0.0 BETA1, 2.2.0, 2.1.2");
}

TEST(ReleaseNotifier, AMessageWithoutNewReleasesAddsOnlyItsNotice)
{
    FakeFixtureService server;
    // Neither release counts: 2.1.1 equals the running version, and 2.2.0 is listed for macosx
    // alone. The message does, because 2.1.1 lies in the range from 2.0 up to but not including
    // 2.2.
    server.answer("/feed.json", 200,
                  "{\"releases\":[" + release("2.1.1") + "," + release("2.2.0", "macosx")
                      + "],\"messages\":[{\"content\":\"<p>Hi</p>\",\"version\":{\"from\":\"2.0\",\"before\":\"2.2\"}}]}");
    Notifier notifier;
    ASSERT_TRUE(notifier.fetch(QUrl(server.baseUrl() + "/feed.json")));
    EXPECT_TRUE(notifier.monitor.availableReleases().isEmpty());
    EXPECT_FALSE(notifier.monitor.action()->isVisible());
    // With nothing offered the title takes its singular form.
    EXPECT_EQ(notifier.monitor.releaseTitle(), "A new release of Kivorra is available");
    ASSERT_EQ(notifier.announcements.count(), 1);
    EXPECT_EQ(notifier.announcements.at(0)->typeId(), ReleaseMessageAnnouncement::TypeId);
}

TEST(ReleaseNotifier, FailedAnswersChangeNothing)
{
    FakeFixtureService server;
    // The error answers carry a valid feed, so only the status can be the reason for refusing
    // them.
    server.answer("/missing.json", 404, goodFeed);
    server.answer("/server-error.json", 500, goodFeed);
    server.answer("/page.html", 200, "<html><body>Not a feed</body></html>", {{"Content-Type", "text/html"}});
    server.answer("/array.json", 200, "[" + release("2.2.0") + "]");
    // Well-formed JSON with the wrong types inside: an object where the releases array belongs, an
    // array as content and a number as version.
    server.answer("/types.json", 200, "{\"releases\":{\"version\":\"2.2.0\"},\"messages\":[{\"content\":[1],\"version\":7}]}");
    QByteArray huge = "{\"releases\":[";
    for (int i = 0; i < 100; ++i)
        huge += release("2.2.0") + ",";
    // Removes the last comma. With it the text would be invalid JSON and fail for that reason, not
    // for its 100 entries. At roughly 20 KB it also stays far below the size limit.
    huge.chop(1);
    huge += "]}";
    server.answer("/huge-array.json", 200, huge);
    // Valid JSON with a release, padded past 1 MiB.
    const QByteArray padded = "{\"releases\":[" + release("2.2.0") + "],\"padding\":\""
                              + QByteArray(OnlineNotificationMonitor::MaxFeedBytes, 'x') + "\"}";
    // The padding alone is MaxFeedBytes long, so the whole body is certain to exceed the limit.
    server.answer("/large.json", 200, padded);
    for (const char* path : {"/missing.json", "/server-error.json", "/page.html", "/array.json", "/types.json",
                             "/huge-array.json", "/large.json"}) {
        SCOPED_TRACE(path);
        // A new notifier for each path, as a used one would send no second request and the later
        // paths would go untested.
        Notifier notifier;
        ASSERT_TRUE(notifier.fetch(QUrl(server.baseUrl() + QString::fromLatin1(path))));
        EXPECT_TRUE(notifier.unchanged());
    }
    // Under the limit the same feed is read.
    server.answer("/small.json", 200, "{\"releases\":[" + release("2.2.0") + "]}");
    // Without this control the loop above would also pass if the notifier never read a feed at
    // all.
    Notifier control;
    ASSERT_TRUE(control.fetch(QUrl(server.baseUrl() + "/small.json")));
    EXPECT_EQ(control.monitor.availableReleases(), QList<SoftwareVersion>{SoftwareVersion(2, 2, 0)});
}

TEST(ReleaseNotifier, AFeedThatNeverAnswersEndsAtTheTransferTimeLimit)
{
    FakeFixtureService server;
    FakeFixtureService::Answer silent;
    silent.body = goodFeed;
    // Ten minutes, far beyond the 300 ms transfer limit and the 10 seconds fetch() waits, so the
    // fetch can end in time only through the limit.
    silent.delayMs = 600000;
    server.answer("/silent.json", silent);
    Notifier notifier;
    notifier.monitor.setTransferTimeout(300);
    ASSERT_TRUE(notifier.fetch(QUrl(server.baseUrl() + "/silent.json")));
    EXPECT_TRUE(notifier.unchanged());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(ReleaseNotifier, OnlyHttpsOrThisComputerIsAsked)
{
    // An empty address, plain http to another host, ftp to this computer, a local file and a
    // relative address without a scheme.
    for (const char* address : {"", "http://www.example.com/feed.json", "ftp://127.0.0.1/feed.json",
                                "file:///etc/passwd", "feed.json"}) {
        SCOPED_TRACE(address);
        Notifier notifier;
        notifier.monitor.fetch(QUrl(QString::fromLatin1(address)));
        EXPECT_FALSE(notifier.monitor.hasFetched());
        EXPECT_TRUE(notifier.unchanged());
    }
}

// The key and self-signed certificate of the test's https servers, for
// 127.0.0.1.
struct TestCertificate
{
    TestCertificate()
    {
        // The file holds both the certificate and the private key, so the same bytes are parsed
        // twice. The outcome is kept in `created`, which the test asserts before it uses either.
        const QString pem = folder.file(QStringLiteral("server.pem"));
        created = InstallationCertificate::create(pem, QStringLiteral("127.0.0.1"));
        QFile file(pem);
        file.open(QIODevice::ReadOnly);
        const QByteArray contents = file.readAll();
        certificate = QSslCertificate(contents);
        key = QSslKey(contents, QSsl::Ec);
    }
    TestSupport::TempDir folder;
    bool created = false;
    QSslCertificate certificate;
    QSslKey key;
};

// A feed server that speaks https and answers every request with one fixed
// response.
class SecureFeedServer : public QObject
{
public:
    SecureFeedServer(const TestCertificate& identity, const QByteArray& response)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity.certificate);
        configuration.setPrivateKey(identity.key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        // Port 0 lets the system choose a free port, so two servers can run side by side;
        // baseUrl() reads the chosen one.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this, response] {
            // One signal may stand for several waiting connections, so the queue is emptied. The
            // response is captured by value because the handlers run after the constructor's
            // argument may be gone.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, response] {
                    if (socket->readAll().contains("\r\n\r\n"))
                        socket->write(response);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }

    QSslServer server;
};

// Trusts a certificate for the requests made meanwhile.
struct TrustedCertificate
{
    // The default configuration is shared by the whole process. The object must live as long as
    // the requests that rely on it, and its destructor restores the saved copy so later tests do
    // not inherit the trust.
    explicit TrustedCertificate(const QSslCertificate& certificate) : saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(saved); }
    QSslConfiguration saved;
};

QByteArray httpResponse(const QByteArray& head, const QByteArray& body = {})
{
    // The head comes without its final line break, which is added here. The length tells the
    // client where the body ends; the redirect, having no body, sends 0.
    return head + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(ReleaseNotifier, ARedirectFromHttpsToPlainHttpIsNotFollowed)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    FakeFixtureService plain;
    plain.answer("/feed.json", 200, goodFeed);
    TestCertificate identity;
    ASSERT_TRUE(identity.created);
    SecureFeedServer redirecting(
        identity, httpResponse("HTTP/1.1 302 Found\r\nLocation: " + plain.baseUrl().toLatin1() + "/feed.json"));
    SecureFeedServer serving(identity, httpResponse("HTTP/1.1 200 OK\r\nContent-Type: application/json", goodFeed));
    // Declared before the notifiers, so the certificate is trusted during both fetches.
    TrustedCertificate trusted(identity.certificate);

    // The same feed over https is read: the test's server is trusted.
    Notifier control;
    ASSERT_TRUE(control.fetch(QUrl(serving.baseUrl() + "/feed.json")));
    EXPECT_EQ(control.monitor.availableReleases().size(), 2);

    Notifier notifier;
    ASSERT_TRUE(notifier.fetch(QUrl(redirecting.baseUrl() + "/feed.json")));
    EXPECT_TRUE(notifier.unchanged());
    // Separates a redirect that was not followed from one that was followed and whose answer was
    // then discarded; unchanged() would accept both.
    EXPECT_TRUE(plain.requests().empty()) << "the plain http address was asked";
}

} // namespace ReleaseNotifierTestFile
