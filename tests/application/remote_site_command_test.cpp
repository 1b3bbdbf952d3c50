// Binding a real project to a remote site and unbinding it as undo steps: the
// project properties keep the provider, host, site id and name, the project
// holds the live connection, and the connection's user and authorization
// token go nowhere else: not into the saved project, the auto-saved working
// folder, the controller export or any log line. The connection is logged in
// against a stand-in service on loopback before the test binds it; the
// command itself sends nothing.

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/services/undo_framework.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/database_files.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/fake_cloud_service.h"
#include "model/core/project_properties.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/logging.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace RemoteSiteCommandTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

// These values are both served by the fake service at login and searched for in the written files
// and logs, so the two uses must stay identical.
const QByteArray Token = "tok-5f1e9c2b77d04a1e";
const QByteArray UserId = "user-3b8f2d0c";

// Every log line and Qt message while alive.
class LogCapture
{
public:
    // The current capture is set before the Qt handler is installed, so the first message already
    // finds it. There is one such pointer, so only one capture may live at a time.
    LogCapture()
    {
        current() = this;
        Logging::installLogCallback(&LogCapture::logLine, this);
        m_previous = qInstallMessageHandler(&LogCapture::qtMessage);
    }
    // Both handlers are taken out before the pointer is cleared and the members go. The Qt handler
    // that was active before is put back.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        Logging::removeLogCallback(&LogCapture::logLine, this);
        current() = nullptr;
    }
    QByteArray text() const
    {
        // Returns the text gathered so far; lines appended later don't change the returned array.
        QMutexLocker lock(&m_mutex);
        return m_text;
    }

private:
    // A Qt message handler is a plain function without a user pointer, so it can reach the capture
    // only through this static. The log callback doesn't need it, as it is handed the object.
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    void append(const QByteArray& line)
    {
        // Messages can arrive from any thread, so the text is changed only under the lock. The
        // line break keeps two neighbouring messages from joining into one word.
        QMutexLocker lock(&m_mutex);
        m_text += line;
        m_text += '\n';
    }
    static void logLine(std::uint32_t, std::int64_t, const char* text, void* user)
    {
        static_cast<LogCapture*>(user)->append(QByteArray(text));
    }
    static void qtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // The message isn't passed on to the previous handler, so Qt output is collected instead
        // of printed while a capture lives.
        if (LogCapture* capture = current())
            capture->append(message.toUtf8());
    }

    mutable QMutex m_mutex;
    QByteArray m_text;
    QtMessageHandler m_previous = nullptr;
};

// Every byte of every file below the folder, one after the other.
QByteArray filesBelow(const QString& folder)
{
    QByteArray bytes;
    // Hidden files and subfolders are included, since a leaked value could sit in any of them. A
    // file that can't be opened adds nothing.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

// A written project or export: its own bytes and, unpacked, every byte of
// the compressed body behind its header.
QByteArray writtenBytes(const QByteArray& written)
{
    // These three bytes open a gzip stream with deflate compression. Everything before them is the
    // header: if they start at offset 120, the archive handed on begins at byte 120.
    const qsizetype body = written.indexOf(QByteArray("\x1f\x8b\x08", 3));
    EXPECT_GE(body, 0);
    // A function that returns a value can't use ASSERT, so the failure is recorded above and the
    // raw bytes are returned.
    if (body < 0)
        return written;
    QBuffer buffer;
    buffer.setData(written.mid(body));
    buffer.open(QIODevice::ReadOnly);
    TestSupport::TempDir unpacked;
    EXPECT_TRUE(FileArchive::extractArchive(unpacked.path(), buffer));
    // Text inside the compressed body can't be found in the raw bytes, so the unpacked files are
    // added. They are read while the temporary folder still exists.
    return written + filesBelow(unpacked.path());
}

// Each test gets a fresh project bound to its own database. Connections come from connection(), go
// through push() onto the services' undo stack, and are checked through properties() for the
// stored part and live() for the held one.
class RemoteSiteCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        binding = std::make_unique<ProjectBinding>(open->db(), [](ChangeRelays&) {}, [] {});
        binding->activate();
    }
    void TearDown() override
    {
        // The undo steps go first, while the project they edit is still open. The binding was made
        // from the project's database, so it is released before the project.
        services.undoFramework().baseStack()->clear();
        binding->deactivate();
        binding.reset();
        open.reset();
    }

    // A connection to a site, logged in (user and token) when asked.
    std::shared_ptr<CloudConnection> connection(const QString& site, const QString& name, bool loggedIn = false)
    {
        CloudServiceSettings settings;
        settings.scheme = QStringLiteral("http");
        settings.port = service.port();
        auto made = std::make_shared<CloudConnection>(settings);
        // The provider and the host get different values, so a mix-up of the two stored properties
        // would show.
        made->setOriginDomain("portal.example");
        made->setApiDomain(QStringLiteral("127.0.0.1"));
        // The answers are registered before the login starts, because the login asks for them as
        // soon as the event loop runs.
        if (loggedIn) {
            service.answer("POST", "/authenticate", 200, R"({"meta":{"token":")" + Token + R"("}})");
            service.answer("GET", "/users/current", 200, R"({"data":{"id":")" + UserId + R"("}})");
            // Declared before the promise and so destroyed after it: the callback writes to this
            // variable by reference.
            bool done = false;
            // The promise answers only while it is held.
            const auto login = made->login(QStringLiteral("a@b.c"), QStringLiteral("pw"));
            login->setCallback([&](auto&&, auto&&) { done = true; });
            // Runs the event loop for at most five seconds, which lets the service and the
            // connection talk within this one thread of the test.
            EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
            EXPECT_TRUE(made->authorization().contains(Token));
        }
        made->setSite(site, name);
        return made;
    }
    // A null connection is the request to unbind. The result is false when the framework takes no
    // step, as with an unchanged binding.
    bool push(std::shared_ptr<CloudConnection> connection)
    {
        auto command = std::make_unique<SetCloudConnectionCommand>(std::move(connection));
        return services.undoFramework().push(command);
    }
    QUndoStack& stack() { return *services.undoFramework().baseStack(); }
    static Archive::ConstObjectPtr<ProjectProperties> properties()
    {
        return Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId);
    }
    static std::shared_ptr<CloudConnection> live()
    {
        const auto held = Archive::findObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId);
        // Null both when the project has no connection object and when that object holds no
        // connection, so the tests treat the two alike.
        return held ? held->connection() : nullptr;
    }

    AppTest::FakeServices services;
    FakeCloudService service;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<ProjectBinding> binding;
};

TEST_F(RemoteSiteCommand, BindingStoresTheSiteAndHoldsTheConnectionUntilUndone)
{
    // No login here: binding works with a connection that has neither user nor token.
    const auto museum = connection(QStringLiteral("s-1"), QStringLiteral("Museum"));
    ASSERT_TRUE(push(museum));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Remote Site connection"));
    EXPECT_EQ(properties()->getCloudOriginDomain(), QStringLiteral("portal.example"));
    EXPECT_EQ(properties()->getCloudApiHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-1"));
    EXPECT_EQ(properties()->getCloudText(), QStringLiteral("Museum"));
    ASSERT_TRUE(live());
    EXPECT_EQ(live()->siteId(), QStringLiteral("s-1"));

    // Another site replaces both; undo brings the first back.
    ASSERT_TRUE(push(connection(QStringLiteral("s-2"), QStringLiteral("Atrium"))));
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-2"));
    EXPECT_EQ(properties()->getCloudText(), QStringLiteral("Atrium"));
    EXPECT_EQ(live()->siteName(), QStringLiteral("Atrium"));
    // Stored properties and held connection must move together. The first undo goes from s-2 to
    // s-1, the second to no site at all, and two redos lead back to s-2.
    stack().undo();
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-1"));
    EXPECT_EQ(properties()->getCloudText(), QStringLiteral("Museum"));
    EXPECT_EQ(live()->siteId(), QStringLiteral("s-1"));
    stack().undo();
    EXPECT_TRUE(properties()->getCloudSite().isEmpty());
    EXPECT_FALSE(live());
    stack().redo();
    stack().redo();
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-2"));
    EXPECT_EQ(live()->siteId(), QStringLiteral("s-2"));
}

TEST_F(RemoteSiteCommand, AnIdenticalConnectionPushesNothingAndANewTokenReplacesOnlyTheLiveOne)
{
    ASSERT_TRUE(push(connection(QStringLiteral("s-1"), QStringLiteral("Museum"))));
    // Kept as the base for the counts below: an identical connection leaves it as it is, one with
    // a token adds exactly one.
    const int steps = stack().count();
    // Equal in all six settings, though another object.
    EXPECT_FALSE(push(connection(QStringLiteral("s-1"), QStringLiteral("Museum"))));
    EXPECT_EQ(stack().count(), steps);

    // Site and name are the same, but this connection is logged in. That difference alone makes it
    // a new step, though the stored properties read the same before and after.
    const auto withToken = connection(QStringLiteral("s-1"), QStringLiteral("Museum"), true);
    ASSERT_TRUE(push(withToken));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(live()->authorization(), withToken->authorization());
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-1"));
    EXPECT_EQ(properties()->getCloudText(), QStringLiteral("Museum"));
    stack().undo();
    // The first connection was never logged in, so undo must bring it back with an empty
    // authorization.
    EXPECT_TRUE(live()->authorization().isEmpty());
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-1"));
}

TEST_F(RemoteSiteCommand, UnbindingClearsOnlyTheSiteId)
{
    // No site yet: nothing to unbind.
    EXPECT_FALSE(push(nullptr));
    ASSERT_TRUE(push(connection(QStringLiteral("s-1"), QStringLiteral("Museum"))));
    ASSERT_TRUE(push(nullptr));
    // Only the site id tells bound from unbound. Provider, host and name stay behind, so code that
    // asks whether a project is bound must not go by those.
    EXPECT_TRUE(properties()->getCloudSite().isEmpty());
    EXPECT_EQ(properties()->getCloudOriginDomain(), QStringLiteral("portal.example"));
    EXPECT_EQ(properties()->getCloudApiHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(properties()->getCloudText(), QStringLiteral("Museum"));
    EXPECT_FALSE(live());
    // The project is already unbound, so a second unbinding is refused. The undo below therefore
    // takes back the real one and returns s-1.
    EXPECT_FALSE(push(nullptr));
    stack().undo();
    EXPECT_EQ(properties()->getCloudSite(), QStringLiteral("s-1"));
    ASSERT_TRUE(live());
}

TEST_F(RemoteSiteCommand, TheTokenNeverReachesTheSavedAutoSavedOrExportedProjectOrALog)
{
    // Created before the login, so that the lines written while the token arrives are captured as
    // well.
    LogCapture logs;
    const auto site = connection(QStringLiteral("s-77"), QStringLiteral("Harbour-Hall-B"), true);
    ASSERT_TRUE(push(site));
    // The token must be in the live connection at this point, or its absence from the files would
    // prove nothing.
    ASSERT_TRUE(live()->authorization().contains(Token));
    open->project.setModified(true);

    TestSupport::TempDir out;
    const QString saved = out.path() + QStringLiteral("/bound.kvproj");
    QString error;
    ASSERT_TRUE(saveProject(open->project, saved, error)) << error.toStdString();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = writtenBytes(savedFile.readAll());

    // The auto-save writes the database into the working folder.
    Archive::updateDatabase(open->db(), Archive::UpdateForce);
    const QByteArray workingFolder = filesBelow(open->project.folderPath());

    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 0;
    QBuffer exported;
    exported.open(QIODevice::WriteOnly);
    const ProjectFileHeader header = open->project.controllerCopyHeader();
    ASSERT_TRUE(open->project.exportCopy(descriptor, exported, &header, nullptr, error, nullptr)) << error.toStdString();
    const QByteArray exportedBytes = writtenBytes(exported.data());
    // Undoing and redoing the binding with the capture still running adds whatever these two runs
    // log to the text that is searched.
    stack().undo();
    stack().redo();
    const QByteArray logged = logs.text();

    const QByteArray siteName = QByteArrayLiteral("Harbour-Hall-B");
    // As UTF-8, UTF-16 or Base64.
    const auto holds = [&](const QByteArray& bytes, const QByteArray& text) {
        // Kept in a variable because utf16() points into it. The size counts 16-bit units, hence
        // the doubling: the 14 characters of the site name give 28 bytes.
        const QString wide = QString::fromUtf8(text);
        const QByteArray text16(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
        return bytes.contains(text) || bytes.contains(text16) || bytes.contains(text.toBase64());
    };
    // The site name is stored: the search reads what the files hold.
    EXPECT_TRUE(holds(savedBytes, siteName));
    EXPECT_TRUE(holds(workingFolder, siteName));
    EXPECT_TRUE(holds(exportedBytes, siteName));
    // The same search has just found the site name in all three outputs, so a miss here means the
    // value is absent, not that the files went unread.
    for (const QByteArray& secret : {Token, UserId}) {
        EXPECT_FALSE(holds(savedBytes, secret)) << secret.constData();
        EXPECT_FALSE(holds(workingFolder, secret)) << secret.constData();
        EXPECT_FALSE(holds(exportedBytes, secret)) << secret.constData();
        EXPECT_FALSE(holds(logged, secret)) << secret.constData();
    }
}

} // namespace RemoteSiteCommandTestFile
