/*
 * Sends mail through the client to a fake service and compares what arrived with what the client
 * reported. A test starts the service, stores its address as the service URL setting, calls send
 * and then reads the received requests and the StatusLog. Under the default challenge a message
 * takes two requests, the first refused with a demand for credentials and the second carrying
 * them, so those tests look at request 1, and tests that switch the challenge off look at request
 * 0. Settings, proxy and application names are process-wide and must be put back before the next
 * test.
 */
#include "pellin_core/mailgun.h"

#include "fake_mail_service.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using TestSupport::FakeMailService;
using TestSupport::ReceivedPart;
using TestSupport::ReceivedRequest;
using TestSupport::ServiceReply;
using TestSupport::waitUntil;

namespace MailgunTestFile {

constexpr qint64 MiB = 1024 * 1024;
const QString Domain = QStringLiteral("example.org");
const QString ApiKey = QStringLiteral("key-3ax6xnjp29jd6fds4gc373sgvjxteol0");

// What a client reported, in the order it reported it.
struct StatusLog
{
    std::vector<std::string> order; // "bool" and "code"
    std::optional<bool> success;
    // Starts at a value that no expectation uses, so a code that never arrived isn't taken for 0,
    // which means success.
    std::uint32_t code = 0xFFFFFFFFu;
    std::string message;

    // The connections write through this, so a log must stay where it is and outlive the client's
    // last report. The client is also the context object, so they end with it.
    void watch(Mailgun& client)
    {
        QObject::connect(&client, qOverload<bool>(&Mailgun::mailStatus), &client, [this](bool ok) {
            order.push_back("bool");
            success = ok;
        });
        QObject::connect(&client, qOverload<std::uint32_t, const std::string&>(&Mailgun::mailStatus), &client,
                         [this](std::uint32_t statusCode, const std::string& text) {
                             order.push_back("code");
                             code = statusCode;
                             message = text;
                         });
    }
    // Counts signals without looking at their kind; comparing order shows whether one of each
    // came.
    bool isComplete() const { return order.size() >= 2; }
};

// The parameter value of a content disposition such as
// form-data; name="attachment"; filename="a.bin".
QByteArray dispositionParameter(const QByteArray& disposition, const QByteArray& parameter)
{
    // The leading "; " keeps name from matching inside filename. In form-data; name="attachment"
    // the key is found at 9 and is 8 long, so the value begins at 17 and runs to the next quote.
    const QByteArray key = "; " + parameter + "=\"";
    const qsizetype at = disposition.indexOf(key);
    // Answers a marker text instead of an empty one, so an absent parameter can be told from
    // name="".
    if (at < 0)
        return "<none>";
    const qsizetype begin = at + key.size();
    // The first quote ends the value. That works for awkward file names because the client sends a
    // quote inside them as %22.
    return disposition.mid(begin, disposition.indexOf('"', begin) - begin);
}

QByteArray partName(const ReceivedPart& part)
{
    return dispositionParameter(part.disposition, "name");
}

// A file of the given size whose first and last bytes name it; the rest is a
// hole, so even large files cost neither time nor disk.
void makeMarkedFile(const QString& path, qint64 size, const QByteArray& marker)
{
    QFile file(path);
    // An ASSERT here ends this function, not the calling test, and needs the function to return
    // void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(marker), marker.size());
    // The size must be at least the marker's length, or this position is negative. With equal
    // lengths both writes cover the same bytes: 5 and "hello" leave a file that holds hello once.
    ASSERT_TRUE(file.seek(size - marker.size()));
    ASSERT_EQ(file.write(marker), marker.size());
}

class MailgunTest : public ::testing::Test
{
protected:
    // Settings go to a file in the test's own folder, never to the user's.
    void SetUp() override
    {
        // QSettings without arguments finds its file by these two names, so the old ones are kept
        // for TearDown.
        m_organization = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("KivorraTests"));
        QCoreApplication::setApplicationName(QStringLiteral("mailgun_test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void TearDown() override
    {
        // QSettings can't be asked for the path it had, so the usual user configuration folder is
        // looked up and set again.
        const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userConfig);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }

    static void setServiceUrl(const QString& url)
    {
        QSettings settings;
        settings.setValue(QLatin1String(Mailgun::ServiceUrlSettingKey), url);
        // Writes the value out now instead of leaving it to a later pass of the event loop.
        settings.sync();
    }

    // Sends one message through a fresh client and waits for both statuses.
    static StatusLog send(const QString& subject, const QString& text, const QStringList& attachments,
                          const QStringList& cc, const QStringList& tags, const QList<Mailgun::Header>& headers,
                          const QString& to = QStringLiteral("site-team@example.org"))
    {
        Mailgun client(Domain, ApiKey);
        StatusLog log;
        log.watch(client);
        client.sendMail(QStringLiteral("Kivorra <noreply@example.org>"), to, subject, text, attachments, cc,
                        tags, headers);
        // A report from inside sendMail would reach a caller that is still in the middle of its
        // own call, so both statuses must come later.
        EXPECT_TRUE(log.order.empty()) << "sendMail reported before returning";
        // This is an EXPECT because ASSERT can't be used in a function that returns a value. On a
        // timeout the log comes back incomplete.
        EXPECT_TRUE(waitUntil([&] { return log.isComplete(); })) << "no status arrived";
        return log;
    }

    TestSupport::TempDir m_dir;

private:
    // Kept apart from m_dir, so the settings file doesn't mix with the attachments.
    TestSupport::TempDir m_settingsDir;
    QString m_organization;
    QString m_application;
};

TEST_F(MailgunTest, MessageUrlComesFromTheSettingWithTheServiceAsDefault)
{
    struct Case
    {
        std::optional<QString> setting;
        QString domain;
        QString url;
    };
    // A trailing slash in the setting isn't doubled: relay/ is followed by v3 directly. In the
    // domain, "/", "?" and "#" become %2F, %3F and %23.
    const Case cases[] = {
        {std::nullopt, QStringLiteral("example.org"), QStringLiteral("https://api.mailgun.net/v3/example.org/messages")},
        {QStringLiteral("https://api.eu.mailgun.net"), QStringLiteral("mg.example.org"),
         QStringLiteral("https://api.eu.mailgun.net/v3/mg.example.org/messages")},
        {QStringLiteral("http://127.0.0.1:8025/relay/"), QStringLiteral("example.org"),
         QStringLiteral("http://127.0.0.1:8025/relay/v3/example.org/messages")},
        // The domain stays one path segment whatever it holds.
        {std::nullopt, QStringLiteral("x.org/../y?z#w"),
         QStringLiteral("https://api.mailgun.net/v3/x.org%2F..%2Fy%3Fz%23w/messages")},
    };
    for (const Case& c : cases) {
        // Clears what the case before stored, since nullopt means an absent setting.
        QSettings().remove(QLatin1String(Mailgun::ServiceUrlSettingKey));
        if (c.setting)
            setServiceUrl(*c.setting);
        const Mailgun client(c.domain, ApiKey);
        EXPECT_EQ(client.getMessageUrl().toString(QUrl::FullyEncoded), c.url) << c.domain.toStdString();
    }
}

TEST_F(MailgunTest, SendsEveryFieldInOrderAfterOneChallenge)
{
    FakeMailService service;
    setServiceUrl(service.getBaseUrl());
    const QString report = m_dir.file(QStringLiteral("report.txt"));
    makeMarkedFile(report, 5, "hello");
    // The folder and a missing path are passed below as attachments; neither may produce a part or
    // make the sending fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    // Empty copies and tags and the header without a name are dropped, while the empty subject and
    // the empty X-Empty value are still sent as empty parts.
    const StatusLog log = send(
        QString(), QStringLiteral(u"Grüße aus dem Büro ✓\nzweite Zeile"),
        {report, m_dir.file(QStringLiteral("missing.bin")), m_dir.file(QStringLiteral("folder"))},
        {QStringLiteral("c1@example.org"), QString(), QStringLiteral("c2@example.org")},
        {QStringLiteral("alarm"), QString(), QStringLiteral("site-7")},
        {{QStringLiteral("X-Site"), QStringLiteral("Nord")},
         {QString(), QStringLiteral("no name, no part")},
         {QStringLiteral("X-Empty"), QString()}});

    EXPECT_EQ(log.order, (std::vector<std::string>{"bool", "code"}));
    EXPECT_EQ(log.success, true);
    EXPECT_EQ(log.code, 0u);
    EXPECT_EQ(log.message, "Queued. Thank you.");

    ASSERT_EQ(service.getRequests().size(), 2);
    EXPECT_EQ(service.getChallengeCount(), 1);
    // The key isn't volunteered: the first request goes out without credentials, and the challenge
    // brings the second.
    EXPECT_FALSE(service.getRequests()[0].authorized);
    const ReceivedRequest& request = service.getRequests()[1];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v3/example.org/messages");
    EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    // Not chunked means that the body's length was announced up front.
    EXPECT_FALSE(request.chunked);
    EXPECT_TRUE(request.multipartComplete);
    EXPECT_TRUE(request.authorized);
    EXPECT_EQ(request.user, "api");
    EXPECT_EQ(request.password, ApiKey.toUtf8());

    struct Expected
    {
        QByteArray name;
        QByteArray body;
    };
    // Sender, recipient, subject and text come first, then copies, attachments, tags and headers,
    // each group in the order it was given.
    const Expected expected[] = {
        {"from", "Kivorra <noreply@example.org>"},
        {"to", "site-team@example.org"},
        {"subject", ""},
        {"text", "Grüße aus dem Büro ✓\nzweite Zeile"},
        {"cc", "c1@example.org"},
        {"cc", "c2@example.org"},
        {"attachment", "hello"},
        {"o:tag", "alarm"},
        {"o:tag", "site-7"},
        {"h:X-Site", "Nord"},
        {"h:X-Empty", ""},
    };
    ASSERT_EQ(request.parts.size(), std::ssize(expected));
    for (qsizetype i = 0; i < request.parts.size(); ++i) {
        const ReceivedPart& part = request.parts[i];
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(partName(part), expected[i].name);
        EXPECT_EQ(part.body, expected[i].body);
        if (expected[i].name == "attachment") {
            EXPECT_EQ(part.disposition, "form-data; name=\"attachment\"; filename=\"report.txt\"");
            EXPECT_EQ(part.contentType, "application/octet-stream");
        } else {
            // A text field carries its disposition and nothing else.
            EXPECT_EQ(part.headerLines,
                      QList<QByteArray>{"Content-Disposition: form-data; name=\"" + expected[i].name + '"'});
        }
    }
}

TEST_F(MailgunTest, AttachmentsAreTakenInOrderWhileTheyFitTheLimit)
{
    FakeMailService service;
    service.setChallenge(FakeMailService::Challenge::Never); // one upload is enough here
    setServiceUrl(service.getBaseUrl());
    struct File
    {
        QString name;
        qint64 size;
        // The expected result of a running total: 20 MiB fits, 10 more would make 30 and is
        // skipped, 3 gives 23, MiB - 1 reaches the limit exactly, one more byte is too much, and
        // an empty file adds nothing. A file that doesn't fit doesn't stop the later ones from
        // being tried.
        bool sent;
    };
    // 20 MiB + 3 MiB + (1 MiB - 1) is exactly the limit of 24 MiB - 1 bytes.
    const File files[] = {
        {QStringLiteral("twenty.bin"), 20 * MiB, true},
        {QStringLiteral("ten.bin"), 10 * MiB, false},
        {QStringLiteral("three.bin"), 3 * MiB, true},
        {QStringLiteral("almost-one.bin"), MiB - 1, true},
        {QStringLiteral("one-byte-over.bin"), 1, false},
        {QStringLiteral("empty.bin"), 0, true},
    };
    QStringList paths;
    for (const File& file : files) {
        paths.append(m_dir.file(file.name));
        // A marker may not be longer than its file, so the one-byte file gets "x" and the empty
        // one an empty marker.
        if (file.size > 0)
            makeMarkedFile(paths.last(), file.size, file.size > 1 ? file.name.toUtf8() : QByteArray("x"));
        else
            makeMarkedFile(paths.last(), 0, QByteArray());
    }
    // Ties the table to the limit: if the constant changes, the sizes above no longer test its
    // edge.
    EXPECT_EQ(20 * MiB + 3 * MiB + MiB - 1, Mailgun::MaxAttachmentBytes);

    const StatusLog log = send(QStringLiteral("Logs"), QStringLiteral("See attachments."), paths, {}, {}, {});
    EXPECT_EQ(log.success, true);
    ASSERT_EQ(service.getRequests().size(), 1);
    const ReceivedRequest& request = service.getRequests()[0];
    EXPECT_TRUE(request.multipartComplete);

    QList<ReceivedPart> attachments;
    for (const ReceivedPart& part : request.parts) {
        if (partName(part) == "attachment")
            attachments.append(part);
    }
    // Moves on just for files that should be there, so a skipped file that was sent after all
    // shows up as a wrong name or in the final count.
    qsizetype next = 0;
    for (const File& file : files) {
        if (!file.sent)
            continue;
        SCOPED_TRACE(file.name.toStdString());
        ASSERT_LT(next, attachments.size());
        const ReceivedPart& part = attachments[next++];
        EXPECT_EQ(dispositionParameter(part.disposition, "filename"), file.name.toUtf8());
        EXPECT_EQ(part.size, file.size);
        // Matching both ends shows that the file went out from its start to its end, without
        // comparing megabytes.
        if (file.size > 1) {
            EXPECT_TRUE(part.head.startsWith(file.name.toUtf8()));
            EXPECT_TRUE(part.tail.endsWith(file.name.toUtf8()));
        }
    }
    EXPECT_EQ(next, attachments.size());
}

TEST_F(MailgunTest, NamesAndHeadersCannotBreakOutOfTheirPlace)
{
    FakeMailService service;
    setServiceUrl(service.getBaseUrl());
    // The name holds a quote and a line break. In the disposition they become %22, %0D and %0A, so
    // the value still ends at its own closing quote.
    const QString awkward = QStringLiteral("q\"uote\r\nX-Evil: 1.txt");
    makeMarkedFile(m_dir.file(awkward), 4, "data");

    // Each CR and LF in the subject, recipient and copy turns into one space, so CR LF leaves two.
    // Headers are dropped whole instead, for a name with a line break, a quote or a space and for
    // a value with a line break. X-Good shows that quotes in a value may stay.
    const StatusLog log = send(QStringLiteral("Alarm\r\nBcc: evil@example.org"), QStringLiteral("Body"),
                               {m_dir.file(awkward)}, {QStringLiteral("a@example.org\nBcc: evil@example.org")}, {},
                               {{QStringLiteral("X-Bad\r\nBcc"), QStringLiteral("evil@example.org")},
                                {QStringLiteral("X\"Quoted"), QStringLiteral("v")},
                                {QStringLiteral("X Spaced"), QStringLiteral("v")},
                                {QStringLiteral("X-Inject"), QStringLiteral("a\r\nBcc: evil@example.org")},
                                {QStringLiteral("X-Good"), QStringLiteral("ok \"quoted\"")}},
                               QStringLiteral("b@example.org\r\nBcc: evil@example.org"));
    EXPECT_EQ(log.success, true);
    ASSERT_EQ(service.getRequests().size(), 2);
    const ReceivedRequest& request = service.getRequests()[1];

    QList<QByteArray> names;
    for (const ReceivedPart& part : request.parts) {
        names.append(partName(part));
        for (const QByteArray& line : part.headerLines) {
            EXPECT_FALSE(line.contains('\r') || line.contains('\n'));
            // The temporary folder in a header line would mean that the full path went out in
            // place of the bare file name.
            EXPECT_FALSE(line.contains(QDir::tempPath().toUtf8())) << "a local path was sent";
        }
        if (partName(part) == "attachment") {
            EXPECT_EQ(part.disposition,
                      "form-data; name=\"attachment\"; filename=\"q%22uote%0D%0AX-Evil: 1.txt\"");
            EXPECT_EQ(part.body, "data");
        }
        // Fields that become header lines of the message stay on one line.
        if (partName(part) == "subject") {
            EXPECT_EQ(part.body, "Alarm  Bcc: evil@example.org");
        } else if (partName(part) == "to") {
            EXPECT_EQ(part.body, "b@example.org  Bcc: evil@example.org");
        } else if (partName(part) == "cc") {
            EXPECT_EQ(part.body, "a@example.org Bcc: evil@example.org");
        } else if (partName(part) == "h:X-Good") {
            EXPECT_EQ(part.body, "ok \"quoted\"");
        }
    }
    // One of the five headers is left, and the dropped ones leave no empty parts behind.
    EXPECT_EQ(names, (QList<QByteArray>{"from", "to", "subject", "text", "cc", "attachment", "h:X-Good"}));
}

TEST_F(MailgunTest, ReportsTheServiceMessageOrTheNetworkErrorText)
{
    // Well-formed JSON of a little over 2 MiB, so it is the size and not the content that ends the
    // request. That happens even under status 200, and whether or not the length was announced.
    const QByteArray largeBody = "{\"message\":\"" + QByteArray(2 * MiB, 'a') + "\"}";
    struct Case
    {
        const char* what;
        FakeMailService::Challenge challenge;
        ServiceReply reply;
        bool success;
        std::uint32_t code;
        std::optional<std::string> message;  // the service's own text
        const char* errorTextHolds = nullptr; // else Qt's error text, holding this
    };
    // The WWW-Authenticate header tells the client which kind of login is asked for. The body's
    // message is what the refused case must report.
    const ServiceReply unauthorizedJson{401, "Unauthorized", "application/json", R"({"message":"Forbidden"})",
                                        {{"WWW-Authenticate", "Basic realm=\"MG API\""}}};
    // The service's text is used if the type is application/json, with or without a charset, and
    // the body is an object whose message is a string. Otherwise another non-empty text is
    // reported, and for bodies of normal size the outcome still follows the HTTP status:
    // {"message":5} with 400 fails with a text holding Bad Request, while a JSON array with 200
    // succeeds. The type is matched by case, so Application/JSON doesn't count.
    const Case cases[] = {
        {"accepted", FakeMailService::Challenge::Once, ServiceReply(), true, 0, "Queued. Thank you."},
        {"rejected with a message", FakeMailService::Challenge::Once,
         {400, "Bad Request", "application/json; charset=utf-8", R"({"message":"'to' parameter is not a valid address"})", {}},
         false, QNetworkReply::ProtocolInvalidOperationError, "'to' parameter is not a valid address"},
        {"message is a number", FakeMailService::Challenge::Once,
         {400, "Bad Request", "application/json; charset=utf-8", R"({"message":5})", {}},
         false, QNetworkReply::ProtocolInvalidOperationError, std::nullopt, "Bad Request"},
        {"content type in other case", FakeMailService::Challenge::Once,
         {200, "OK", "Application/JSON", R"({"message":"Queued."})", {}}, true, 0, std::nullopt},
        {"not json", FakeMailService::Challenge::Once, {200, "OK", "text/plain", "Queued.", {}}, true, 0, std::nullopt},
        {"json array", FakeMailService::Challenge::Once, {200, "OK", "application/json", R"(["Queued."])", {}},
         true, 0, std::nullopt},
        {"broken json", FakeMailService::Challenge::Once, {200, "OK", "application/json", R"({"message":"Que)", {}},
         true, 0, std::nullopt},
        {"utf-8 message", FakeMailService::Challenge::Once,
         {200, "OK", "application/json", R"({"message":"Zugestellt ✓ – Grüße"})", {}}, true, 0,
         "Zugestellt ✓ – Grüße"},
        {"key refused", FakeMailService::Challenge::Always, ServiceReply(), false,
         QNetworkReply::AuthenticationRequiredError, "Forbidden"},
        {"oversized reply", FakeMailService::Challenge::Once, {200, "OK", "application/json", largeBody, {}}, false,
         QNetworkReply::OperationCanceledError, std::nullopt},
        {"oversized reply of unannounced length", FakeMailService::Challenge::Once,
         {200, "OK", "application/json", largeBody, {}, false}, false, QNetworkReply::OperationCanceledError,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMailService service;
        service.setChallenge(c.challenge);
        service.setReply(c.reply);
        service.setUnauthorizedReply(unauthorizedJson);
        setServiceUrl(service.getBaseUrl());
        const StatusLog log = send(QStringLiteral("Test"), QStringLiteral("Test"), {}, {}, {}, {});
        EXPECT_EQ(log.order, (std::vector<std::string>{"bool", "code"}));
        EXPECT_EQ(log.success, c.success);
        EXPECT_EQ(log.code, c.code);
        if (c.message) {
            EXPECT_EQ(log.message, *c.message);
        } else {
            EXPECT_FALSE(log.message.empty());
            // "Que" begins the Queued texts in the table and "aaaa" occurs in the large body, so
            // no piece of an unusable reply may reach the message.
            EXPECT_EQ(log.message.find("Que"), std::string::npos);
            EXPECT_EQ(log.message.find("aaaa"), std::string::npos);
            if (c.errorTextHolds) {
                EXPECT_NE(log.message.find(c.errorTextHolds), std::string::npos) << log.message;
            }
        }
    }
}

TEST_F(MailgunTest, KeyIsNeverOfferedOverPlainHttpToAnotherHost)
{
    // Anything the client sends despite the refusal lands here, on 127.0.0.1,
    // instead of leaving the machine.
    FakeMailService proxy;
    const QNetworkProxy previousProxy = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.getPort()));

    // Plain http to a host other than this machine, a scheme that is neither http nor https, and a
    // text that is no URL. All three end in the same error and still report after sendMail has
    // returned.
    const char* refused[] = {"http://mail.invalid/", "ftp://127.0.0.1/", "not an address"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        setServiceUrl(QString::fromLatin1(url));
        const StatusLog log = send(QStringLiteral("Test"), QStringLiteral("Test"), {}, {}, {}, {});
        EXPECT_EQ(log.success, false);
        EXPECT_EQ(log.code, std::uint32_t(QNetworkReply::ProtocolUnknownError));
        EXPECT_EQ(log.message.find(ApiKey.toStdString()), std::string::npos);
    }
    // Put back before the redirect part, so its requests go straight to the two services. An
    // ASSERT above this line could return early and leave the proxy set for later tests.
    QNetworkProxy::setApplicationProxy(previousProxy);
    EXPECT_TRUE(proxy.getRequests().isEmpty());

    // A redirect to another address than the service's own is not followed:
    // the reply ends on the redirect's headers with the insecure-redirect
    // error, and the other host never hears of the message or the key.
    FakeMailService elsewhere;
    // With a challenge for each request, a contact would show in the challenge count as well as in
    // the request list.
    elsewhere.setChallenge(FakeMailService::Challenge::Always);
    FakeMailService service;
    service.setChallenge(FakeMailService::Challenge::Never);
    // The host is the same and just the port differs, which already counts as another address.
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(elsewhere.getPort()) + "/v3/example.org/messages";
    // 307 keeps the method and the body, so following it would post the whole message again to the
    // other service.
    service.setReply({307, "Temporary Redirect", "text/plain", "", {{"Location", target}}});
    setServiceUrl(service.getBaseUrl());
    const StatusLog log = send(QStringLiteral("Test"), QStringLiteral("Test"), {}, {}, {}, {});
    EXPECT_EQ(log.order, (std::vector<std::string>{"bool", "code"}));
    EXPECT_EQ(log.success, false);
    EXPECT_EQ(log.code, std::uint32_t(QNetworkReply::InsecureRedirectError)) << log.message;
    EXPECT_EQ(log.message, "Insecure redirect");
    ASSERT_EQ(service.getRequests().size(), 1);
    EXPECT_FALSE(service.getRequests()[0].authorized);
    EXPECT_TRUE(elsewhere.getRequests().isEmpty());
    EXPECT_EQ(elsewhere.getChallengeCount(), 0);
}

TEST_F(MailgunTest, DestroyingTheClientEndsPendingRequestsSilently)
{
    FakeMailService service;
    // The request is taken in but gets no reply, which keeps it pending.
    service.setAnswering(false);
    setServiceUrl(service.getBaseUrl());
    makeMarkedFile(m_dir.file(QStringLiteral("a.bin")), 1000, "a");

    // Declared before the client and so destroyed after it, since the client's signals write into
    // the log.
    StatusLog log;
    auto client = std::make_unique<Mailgun>(Domain, ApiKey);
    log.watch(*client);
    client->sendMail(QStringLiteral("a@example.org"), QStringLiteral("b@example.org"), QStringLiteral("s"),
                     QStringLiteral("t"), {m_dir.file(QStringLiteral("a.bin"))}, {}, {}, {});
    // Without this wait the client could be destroyed before its request has reached the service.
    ASSERT_TRUE(waitUntil([&] { return service.getRequests().size() == 1; }));
    client.reset();
    // Destroying the client must also close its connection, not just end the reporting.
    EXPECT_TRUE(waitUntil([&] { return service.getOpenConnections() == 0; }));
    // The log is still connected when the client's destructor starts, so a status sent from there
    // would be recorded here.
    EXPECT_TRUE(log.order.empty());
}

} // namespace MailgunTestFile
