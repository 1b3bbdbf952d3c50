// Every writer of a file the program keeps, with the flush (a write that
// runs out of room) and the sync to the disk made to fail in turn: the
// writer reports a failed save (in words where it has words to give), the
// file it was to replace is as it was, and nothing is left beside it. A
// writer that renamed its file over the old one after a failed sync would
// leave a file the disk may never have stored. A writer that keeps a cache
// (the media library's clip information, the cloud portal list) has no caller
// to tell: it says so in the log and goes on with what it had.

#include "appengine/services/installation_certificate.h"
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "cloud/online_cloud_provider_library.h"
#include "fault_child.h"
#include "fault_injector.h"
#include "fixture_library/custom_fixture_requests.h"
#include "fixture_library/fake_fixture_service.h"
#include "fixture_library/fixture_index_builder.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/online_fixture_library.h"
#include "helpers/download_project/download_project_helper_model.h"
#include "helpers/project_properties/web_interface_properties_editor.h"
#include "io_modules/packages/iom_package_files.h"
#include "media/media_meta_data_provider.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/loopback_unit.h"
#include "node_network/patient_answer_timeouts.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_media/test_media.h"
#include "plan/fixture_templates/fixture_template_writer.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string_view>

namespace WriterSyncFaultTestFile {

using namespace SaveFault;

// The write a writer makes, once readied: true when it says it saved, its
// words in the text.
using Write = std::function<bool(QString& error)>;

struct Writer
{
    const char* name;
    // Readies the writer in `folder` (unarmed): the file it writes and the write.
    std::function<std::pair<QString, Write>(const QString& folder)> ready;
    // Whether the file is there before the write, to be replaced.
    bool replaces = true;
    // Whether the writer gives the reason in words (the others report only
    // that the save failed).
    bool words = true;
    // Whether its flush may be made to fail: a writer that talks to a server
    // in the same process writes to its socket first, so a failing first
    // write would meet the socket, not the file.
    bool flushes = true;
};

enum Outcome : int {
    Refused = 0,      // the writer reported the failure, in words where it has them
    SaidSaved = 20,   // it reported success
    NoWords = 21,     // it failed without a word
    NotReached = 22,  // the writer made no such call
    NotReadied = 23,  // the writer could not be set up
};

QString previousText()
{
    return QStringLiteral("the file as it was before the save\n");
}

std::pair<QString, Write> projectWriter(const QString& folder)
{
    auto project = std::make_shared<ProjectFileTest::TestProject>();
    QString error;
    if (!createProject(*project, TarnelProjectInitialiser(), error))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("site.kivorra"));
    return {path, [project, path](QString& text) { return saveProject(*project, path, text); }};
}

// A project database kept as a folder, saved once; the next save rewrites its header file.
std::shared_ptr<Archive::DatabaseId> savedDatabase(const QString& path)
{
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions(), Archive::NO_ID);
    Archive::OpenInitialiser open;
    open.path = path;
    open.version = Tarnel::archiveVersion;
    open.openExisting = 0;
    Archive::openDatabase(open, db);
    Archive::updateDatabase(db);
    return std::shared_ptr<Archive::DatabaseId>(new Archive::DatabaseId(db), [](Archive::DatabaseId* id) {
        Archive::cleanupDatabase(*id);
        delete id;
    });
}

std::pair<QString, Write> headerWriter(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("archive.tarn"));
    auto db = savedDatabase(path);
    return {QDir(path).filePath(QStringLiteral(".tarnel_project")), [db](QString& text) {
                try {
                    Archive::updateDatabase(*db, Archive::UpdateForce);
                    return true;
                } catch (const Archive::archive_exception& failure) {
                    text = QString::fromLatin1(failure.what());
                    return false;
                }
            }};
}

std::pair<QString, Write> packageWriter(const QString& folder)
{
    auto db = savedDatabase(QDir(folder).filePath(QStringLiteral("archive.tarn")));
    const QString path = QDir(folder).filePath(QStringLiteral("package.tar.gz"));
    return {path, [db, path](QString&) {
                return Archive::packageDatabase(path, Tarnel::archiveVersion, Archive::DiskFormatUnchanged,
                                                Archive::ArchiveFormatUnchanged, *db);
            }};
}

// A fixture library with one system definition, over folders below `folder`.
std::shared_ptr<FixtureLibrary> loadedLibrary(const QString& folder)
{
    const QDir root(folder);
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(root.filePath(relative)).absolutePath());
        QFile file(root.filePath(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    write(QStringLiteral("system/fixtures/manufacturers.txt"), "Standard = 0\nAcme = 5\n");
    write(QStringLiteral("system/fixtures/functions.txt"), "Intensity = i\n");
    write(QStringLiteral("system/fixtures/acme/wash.txt"),
          "fixture = Wash One\nmanuid = 5\nmodelid = 1\nmodeid = 0\nclass = led\npatchgroup = fixture\n"
          "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n");
    auto library = std::make_shared<FixtureLibrary>(root.filePath(QStringLiteral("system")),
                                                    root.filePath(QStringLiteral("user")),
                                                    root.filePath(QStringLiteral("downloads")));
    library->loadLibrary(nullptr);
    return library;
}

std::pair<QString, Write> customFixtureWriter(const QString& folder)
{
    auto library = loadedLibrary(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("user/Fixtures/Custom/my_wash.txt"));
    return {path, [library](QString& text) {
                return library->createCustomFixture(
                    CustomFixtureRequest{FixtureModelKey(5, 1, 0), QStringLiteral("My Wash"), QStringLiteral("my_wash.txt")},
                    nullptr, &text);
            }};
}

std::pair<QString, Write> templateWriter(const QString& folder)
{
    auto library = loadedLibrary(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("strip.xml"));
    return {path, [library, path](QString&) {
                FixtureTemplateParameters parameters;
                parameters.name = QStringLiteral("Strip");
                return !FixtureTemplateWriter::writeFile(*library, parameters, path).isEmpty();
            }};
}

std::pair<QString, Write> moduleExportWriter(const QString& folder)
{
    const QString source = QDir(folder).filePath(QStringLiteral("main.lua"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write("return {}\n") != 10)
        return {};
    file.close();
    const QString path = QDir(folder).filePath(QStringLiteral("export/main.lua"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return {path, [source, path](QString& text) { return IoM::copyDescrambled(source, path, &text); }};
}

std::pair<QString, Write> moduleFileWriter(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("settings.json"));
    return {path, [path](QString&) { return IoM::writeAtomically(path, QByteArrayLiteral("{\"port\": 9}\n")); }};
}

std::pair<QString, Write> certificateWriter(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("certificate/installation.pem"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return {path, [path](QString&) { return InstallationCertificate::create(path, QStringLiteral("Kivorra")); }};
}

// The warnings of the program's own logging categories, captured while a
// writer that keeps a cache runs: such a writer has no caller to tell, so its
// words are the log's.
class WarningCapture
{
public:
    WarningCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type >= QtWarningMsg)
                s_lines.append(text);
        });
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QString containing(const QString& text) const
    {
        for (const QString& line : s_lines)
            if (line.contains(text))
                return line;
        return {};
    }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Runs the event loop until `done` holds or five seconds went by.
template <typename Predicate>
bool spinUntil(Predicate done)
{
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The web interface's certificate, applied from the project properties.
std::pair<QString, Write> webCertificateWriter(const QString& folder)
{
    const QString project = QDir(folder).filePath(QStringLiteral("project"));
    const QString chosen = QDir(folder).filePath(QStringLiteral("chosen.pem"));
    if (!QDir().mkpath(project + QStringLiteral("/custom_certificate")) ||
        !InstallationCertificate::create(chosen, QStringLiteral("site.example")))
        return {};
    auto editor = std::make_shared<WebInterfacePropertiesEditor>(project);
    if (!editor->setValue(0, chosen))
        return {};
    return {project + QStringLiteral("/custom_certificate/certificate.pem"), [editor](QString& text) {
                const std::optional<QString> problem = editor->apply();
                text = problem.value_or(QString());
                return !problem.has_value();
            }};
}

// One definition downloaded from the online library, served on 127.0.0.1.
std::pair<QString, Write> onlineFixtureWriter(const QString& folder)
{
    const QDir root(folder);
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(root.filePath(relative)).absolutePath());
        return writeAll(root.filePath(relative), bytes);
    };
    write(QStringLiteral("system/fixtures/manufacturers.txt"), "Standard = 0\nAcme = 5\n");
    write(QStringLiteral("system/fixtures/functions.txt"), "Intensity = i\n");
    const QString indexPath = root.filePath(QStringLiteral("downloads/fixtures/fixture_index.sqlite"));
    QDir().mkpath(QFileInfo(indexPath).absolutePath());
    FixtureLibraryTestSupport::indexFile(indexPath, {{5, 1, 0, "Wash A", "wash_a.dat", 3, 2, "A", ""}});
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(QStringLiteral("config")));
    auto service = std::make_shared<FakeFixtureService>();
    service->answer("/fixture_library/v4/fixtures/acme/wash_a.dat", 200, "fixture = Wash A\n");
    auto settings = std::make_shared<VersionedSettings>(QStringLiteral("KivorraTests"), QStringLiteral("Online"),
                                                        SoftwareVersion(2, 1, 1));
    auto library = std::make_shared<FixtureLibrary>(root.filePath(QStringLiteral("system")),
                                                    root.filePath(QStringLiteral("user")),
                                                    root.filePath(QStringLiteral("downloads")));
    library->loadLibrary(nullptr);
    auto online = std::make_shared<OnlineFixtureLibrary>(service->baseUrl(), root.filePath(QStringLiteral("system")),
                                                         root.filePath(QStringLiteral("user")),
                                                         root.filePath(QStringLiteral("downloads")), settings.get());
    return {root.filePath(QStringLiteral("downloads/fixtures/acme/wash_a.dat")),
            [service, settings, library, online](QString& text) {
                return !online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr, &text).isEmpty();
            }};
}

// The list of cloud portals, downloaded at start and kept for the next one.
std::pair<QString, Write> cloudListWriter(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir(folder).filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir(folder).filePath(QStringLiteral("config")));
    auto service = std::make_shared<FakeFixtureService>();
    service->answer(OnlineCloudProviderLibrary::SettingsKey, 200, R"([{"origin":"portal.test","name":"Own"}])",
                    {{"ETag", "\"list2\""}});
    auto settings = std::make_shared<VersionedSettings>(QStringLiteral("KivorraTests"), QStringLiteral("Cloud"),
                                                        SoftwareVersion(2, 1, 1));
    CloudProviderSettings portals;
    portals.primaryPortal = QStringLiteral("portal.test");
    portals.demoPortal = QStringLiteral("demo.portal.test");
    portals.listBaseAddress = service->baseUrl();
    const QString path = folder + QLatin1String(OnlineCloudProviderLibrary::SettingsKey);
    return {path, [service, settings, portals, folder](QString& text) {
                const WarningCapture warnings;
                OnlineCloudProviderLibrary library(folder, *settings, nullptr, nullptr, portals);
                if (!spinUntil([&] { return library.downloadEnded(); }))
                    return false;
                text = warnings.containing(QStringLiteral("could not be kept"));
                return library.displayName(QStringLiteral("portal.test")) == QStringLiteral("Own");
            }};
}

// The information the media library keeps of an imported clip.
std::pair<QString, Write> mediaInformationWriter(const QString& folder)
{
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    const QString working = QDir(folder).filePath(QStringLiteral("working"));
    const QUuid key = QUuid::createUuid();
    const QString resource = working + QStringLiteral("/resources/") + key.toString() + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(resource).absolutePath());
    if (!TestMedia::writePicture(resource, 30, 20, 0x336699))
        return {};
    Archive::ObjectId clipId = Archive::INVALID_OBJECT;
    {
        Archive::EditContext context;
        auto clip = std::make_shared<MediaClip>();
        clip->setUserName(QStringLiteral("Clip"));
        clip->setResource(key);
        clip->setSourcePath(QDir(folder).filePath(QStringLiteral("imported.png")));
        Archive::addObject(MediaClip::_getArrayId(), clipId, Archive::PointerBase(clip));
        TarnelProjectResourceManager::ensure()->initialise(working, 0);
        context.commit();
    }
    auto provider = std::make_shared<MediaMetaDataProvider>();
    provider->activateProject(working);
    const QString path = working + QStringLiteral("/media_images/") + key.toString() + QStringLiteral("_clipinfo.json");
    QDir().mkpath(QFileInfo(path).absolutePath());
    return {path, [provider, clipId, path](QString& text) {
                const WarningCapture warnings;
                // Asked as a reader on another thread asks, waiting for the job.
                const std::optional<MediaMetaData> data =
                    std::async(std::launch::async, [&] { return provider->getMetaData(clipId, true); }).get();
                provider->waitForJobs();
                text = warnings.containing(QStringLiteral("could not be kept"));
                // The clip's information is known either way; what is asked is
                // whether the file was kept.
                return data.has_value() && text.isEmpty();
            }};
}

// A project downloaded from a controller (played on 127.0.0.1) into a file.
std::pair<QString, Write> downloadedProjectWriter(const QString& folder)
{
    // Sessions on the loopback interface alone, whatever else the computer has.
    NodeControllerContext context;
    context.interfaces = [] { return TestSupport::loopbackOnly(); };
    context.endpoints.recordGroup = QHostAddress::LocalHost;
    context.endpoints.messageGroup = QHostAddress::LocalHost;
    context.answerTimeouts = TestSupport::patientAnswerTimeouts();
    auto nodes = std::make_shared<NodeController>(context);
    auto unit = std::make_shared<NodeNetworkTest::LoopbackUnit>();
    unit->projectFile = QByteArray(5000, 'p') + "end of project";
    unit->discover(*nodes, true);
    if (!nodes->isAuthenticated(unit->key))
        return {};
    auto model = std::make_shared<DownloadProjectHelperModel>(*nodes);
    const QString path = QDir(folder).filePath(QStringLiteral("museum.kvproj"));
    model->chooseController(unit->key);
    model->setSavePath(path);
    return {path, [nodes, unit, model](QString& text) {
                bool finished = false;
                QObject::connect(model.get(), &DownloadProjectHelperModel::finished, [&] { finished = true; });
                model->download();
                if (!spinUntil([&] { return finished; }))
                    return false;
                text = model->errorText();
                return model->isSucceeded();
            }};
}

const Writer writers[] = {
    {"project", projectWriter},
    {"database header", headerWriter},
    {"database package", packageWriter, true, false},
    {"custom fixture", customFixtureWriter, false},
    {"fixture template", templateWriter, true, false},
    {"IO-module export", moduleExportWriter, false},
    {"IO-module file", moduleFileWriter, true, false},
    {"installation certificate", certificateWriter, true, false},
    {"web-interface certificate", webCertificateWriter},
    {"online fixture download", onlineFixtureWriter, false, true, false},
    {"cloud portal list", cloudListWriter, true, true, false},
    {"media clip information", mediaInformationWriter},
    {"downloaded project", downloadedProjectWriter, true, true, false},
};

class FaultRun
{
public:
    // The entries of the file's folder, hidden ones included.
    static QStringList entriesBeside(const QString& path)
    {
        return QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    }

    // Runs the writer in a child with the named call failing; its outcome.
    // `after` receives the file as the run left it, `left` the entries the
    // run added beside it.
    int runFailing(const Writer& writer, const char* call, QByteArray& after, QStringList& left)
    {
        TestSupport::TempDir temp;
        TestSupport::TempDir notes;
        const QString folder = temp.path();
        const QString target = notes.file(QStringLiteral("target"));
        QStringList before;
        const int outcome = inChild([&] {
            auto [path, write] = writer.ready(folder);
            if (path.isEmpty() || !write)
                return int(NotReadied);
            QFile::remove(path);
            if (writer.replaces && !writeAll(path, previousText().toUtf8()))
                return int(NotReadied);
            QFile::remove(target);
            QFile::link(path, target); // the parent finds the file by this name
            before = entriesBeside(path);
            QString error;
            FaultInjector::armCall(call, FaultInjector::Mode::Fail);
            const bool saved = write(error);
            reportInjection();
            // What the parent compares: the entries beside the file, before
            // and after, in a file of their own.
            writeAll(notes.file(QStringLiteral("entries-before")), before.join('\n').toUtf8());
            writeAll(notes.file(QStringLiteral("entries-after")), entriesBeside(path).join('\n').toUtf8());
            if (!FaultInjector::injected())
                return int(NotReached);
            if (saved)
                return int(SaidSaved);
            if (writer.words && error.trimmed().isEmpty())
                return int(NoWords);
            return int(Refused);
        });
        const QString path = QFileInfo(target).symLinkTarget();
        after = readAll(path);
        const QStringList was = QString::fromUtf8(readAll(notes.file(QStringLiteral("entries-before")))).split('\n');
        const QStringList is = QString::fromUtf8(readAll(notes.file(QStringLiteral("entries-after")))).split('\n');
        // A temporary file of the save carries the file's name; the other
        // files a save writes beside it (a database's array files) are its own.
        const QString name = QFileInfo(path).fileName();
        left.clear();
        for (const QString& entry : is) {
            if (!was.contains(entry) && entry.contains(name))
                left.append(entry);
        }
        return outcome;
    }
};

TEST(WriterSyncFault, EveryWriterFailsItsSaveWhenTheFlushOrTheSyncFails)
{
    for (const Writer& writer : writers) {
        for (const char* call : {"fdatasync", "write"}) {
            if (!writer.flushes && std::string_view(call) == "write")
                continue;
            SCOPED_TRACE(testing::Message() << writer.name << ", failing " << call);
            QByteArray after;
            QStringList left;
            const int outcome = FaultRun().runFailing(writer, call, after, left);
            EXPECT_EQ(outcome, Refused) << sharedReport().call;
            EXPECT_EQ(after, writer.replaces ? previousText().toUtf8() : QByteArray("<missing>"))
                << "the file the save was to replace changed";
            EXPECT_TRUE(left.isEmpty()) << "left beside it: " << left.join(' ').toStdString();
        }
    }
}

// Each writer, without a fault, writes its file: the failures above are the
// fault's, not the writer's.
TEST(WriterSyncFault, EveryWriterSavesWithoutAFault)
{
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        TestSupport::TempDir temp;
        const int outcome = inChild([&] {
            auto [path, write] = writer.ready(temp.path());
            if (path.isEmpty() || !write)
                return int(NotReadied);
            QFile::remove(path);
            if (writer.replaces && !writeAll(path, previousText().toUtf8()))
                return int(NotReadied);
            QString error;
            if (!write(error))
                return int(NotReached);
            return readAll(path) != previousText().toUtf8() && readAll(path) != "<missing>" ? int(Saved)
                                                                                           : int(ContentWrong);
        });
        EXPECT_EQ(outcome, Saved);
    }
}

// The project save's words for a sync that failed name the file and the reason.
TEST(WriterSyncFault, AProjectSaveWhoseSyncFailsSaysSo)
{
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("site.kivorra"));
    const int outcome = inChild([&] {
        ProjectFileTest::TestProject project;
        QString error;
        if (!createProject(project, TarnelProjectInitialiser(), error))
            return int(NotReadied);
        FaultInjector::armCall("fdatasync", FaultInjector::Mode::Fail);
        const bool saved = saveProject(project, path, error);
        reportInjection();
        // The first file the save syncs is the project file itself: the
        // working folder's files it is packed from are not synced one by one.
        const bool said = error.contains(QStringLiteral("site.kivorra\" could not be stored on the disk: "));
        return saved ? int(SaidSaved) : said ? int(Refused) : int(NoWords);
    });
    EXPECT_EQ(outcome, Refused);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace WriterSyncFaultTestFile
