// Creating, saving and opening projects through real working folders, real
// tar.gz containers and the real project database.

#include "archive/database_files.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/legacy_streamed_data.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/progress_handler.h"
#include "project_file/default_objects.h"
#include "support/temp_dir.h"
#include "test_project.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <memory>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace ProjectSessionTestFile {

using namespace ProjectFileTest;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList membersOf(const QString& projectFile)
{
    QFile file(projectFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(29);
    FileArchive archive;
    QStringList names;
    EXPECT_TRUE(archive.open(FileArchive::Read, file, FileArchive::TarGz));
    EXPECT_TRUE(archive.list(names));
    archive.close();
    names.sort();
    return names;
}

class ProjectSession : public ::testing::Test
{
protected:
    // A new project with a few objects of its own, saved to the path.
    void makeSavedProject(const QString& path)
    {
        TestProject project;
        TarnelProjectInitialiser initialiser;
        initialiser.projectName = QStringLiteral("Atrium");
        QString error;
        ASSERT_TRUE(createProject(project, initialiser, error)) << error.toStdString();
        const Archive::DatabaseId db = project.getDatabaseId();
        {
            Archive::EditContext edit(db);
            auto group = std::make_shared<Group>();
            group->setUserName(QStringLiteral("Stairs"));
            group->setUserNumber(4);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(5, id, Archive::PointerBase(group), db);
            Archive::ObjectId timeline = 9;
            auto rows = std::make_shared<Timeline>();
            rows->appendRow(); // as a loaded timeline has
            Archive::addObject(14, timeline, Archive::PointerBase(rows), db);
            ensureDefaultObjects(db);
            edit.commit();
        }
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
        savedUuid = project.projectUuid();
        saved = snapshot(db);
    }

    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("atrium.kivorra"));
    QUuid savedUuid;
    std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> saved;
};

TEST_F(ProjectSession, ASavedProjectReopensEqualObjectByObject)
{
    makeSavedProject(path);
    const QByteArray file = readFile(path);
    EXPECT_TRUE(file.startsWith(QByteArray::fromHex("5461726E0004") + savedUuid.toRfc4122()));
    EXPECT_EQ(file[27], 2) << "product kind";
    EXPECT_EQ(file[28], 1) << "edition";
    const QStringList members = membersOf(path);
    EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn/.tarnel_project")));
    EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn/group.tarn")));
    for (const char* never : {"archive.tarn/cuelist.tarn", "archive.tarn/usage_tracker.tarn",
                              "archive.tarn/cuelist0.tarn", "archive.tarn/.lock", ".lock"})
        EXPECT_FALSE(members.contains(QString::fromLatin1(never))) << never;

    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(opened.projectUuid(), savedUuid);
    EXPECT_EQ(opened.getProjectUuid(), savedUuid);
    EXPECT_EQ(opened.header().saveRevision, 1u);
    EXPECT_EQ(opened.getStoredVersion().toByteArray(), QByteArray::fromHex("02010100"));
    EXPECT_TRUE(opened.legacyData());
    const auto reopened = snapshot(opened.getDatabaseId());
    EXPECT_EQ(reopened.size(), saved.size());
    for (const auto& [key, bytes] : saved) {
        auto it = reopened.find(key);
        EXPECT_TRUE(it != reopened.end() && it->second == bytes)
            << "array " << key.first << " object " << key.second << " " << bytes.toHex().constData() << " "
            << (it != reopened.end() ? it->second.toHex().constData() : "");
    }
    EXPECT_TRUE(Archive::findObject<Cuelist>(9, opened.getDatabaseId())) << "ensured on open";

    // Saving again keeps the identity and content code and counts the revision up.
    ASSERT_TRUE(saveProject(opened, path, error)) << error.toStdString();
    EXPECT_EQ(readFile(path).mid(4, 18), QByteArray::fromHex("0004") + savedUuid.toRfc4122());
    EXPECT_GE(opened.header().saveRevision, 1u);
}

// The product's hooks: its own objects before the default objects, its
// validation after them, both in the open's transaction; a validation that
// repaired something opens the project modified.
TEST_F(ProjectSession, TheProductsHooksRunAroundTheDefaultObjects)
{
    makeSavedProject(path);
    for (const bool repaired : {false, true}) {
        QStringList calls;
        ProjectOpenHooks hooks;
        hooks.prepare = [&](TarnelEditorProject&, bool newProject) {
            calls << (newProject ? QStringLiteral("prepare new") : QStringLiteral("prepare"));
        };
        hooks.validate = [&](TarnelEditorProject& project) {
            const bool ensured = !!Archive::ConstObjectPtr<Cuelist>(
                Archive::getFromContext(Cuelist::_getArrayId(), 9, project.getDatabaseId()));
            calls << (ensured ? QStringLiteral("validate after defaults") : QStringLiteral("validate"));
            return repaired;
        };
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        EXPECT_EQ(calls, (QStringList{QStringLiteral("prepare"), QStringLiteral("validate after defaults")}));
        EXPECT_EQ(opened.isModified(), repaired);
    }

    QStringList calls;
    ProjectOpenHooks hooks;
    hooks.prepare = [&](TarnelEditorProject& project, bool newProject) {
        const bool defaults = !!Archive::ConstObjectPtr<ProjectProperties>(
            Archive::getFromContext(0, 0, project.getDatabaseId()));
        calls << QStringLiteral("prepare %1 %2").arg(newProject).arg(defaults);
    };
    hooks.validate = [&](TarnelEditorProject&) {
        calls << QStringLiteral("validate");
        return true;
    };
    TestProject created;
    QString error;
    ASSERT_TRUE(createProject(created, TarnelProjectInitialiser(), error, nullptr, &hooks)) << error.toStdString();
    EXPECT_EQ(calls, QStringList{QStringLiteral("prepare 1 0")});
}

// Only a save of a changed project is an entry of its history.
TEST_F(ProjectSession, AnUnchangedSaveAddsNoHistoryEntry)
{
    TestProject project;
    QString error;
    ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
    const Archive::DatabaseId db = project.getDatabaseId();
    auto latest = [&] {
        return Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, db)->getLatestRevision();
    };
    ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    const std::uint32_t first = latest();
    EXPECT_GE(first, 1u);
    ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    EXPECT_EQ(latest(), first);
    EXPECT_EQ(project.header().saveRevision, first);
    project.setModified(true);
    ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    EXPECT_GT(latest(), first);
    EXPECT_EQ(project.header().saveRevision, latest());
}

TEST_F(ProjectSession, ASecondOpenerOfALockedFolderIsRefused)
{
    makeSavedProject(path);
    TestProject first(true);
    QString error;
    ASSERT_TRUE(openProject(first, path, {}, error, nullptr)) << error.toStdString();
    TestProject second(true);
    EXPECT_FALSE(openProject(second, path, {}, error, nullptr));
    // The holder runs (this process): breaking the lock is not offered, and
    // the refusal says where the project is open.
    EXPECT_TRUE(error.contains(QStringLiteral("open in another running copy of the program"))) << error.toStdString();
    EXPECT_EQ(second.getDatabaseId(), Archive::NO_ID);
}

TEST_F(ProjectSession, ANewerArchiveIsRefusedAndTheFileStays)
{
    makeSavedProject(path);
    {
        TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 792);
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    const QByteArray before = readFile(path);
    TestProject opened;
    QString error;
    EXPECT_FALSE(openProject(opened, path, {}, error, nullptr));
    EXPECT_EQ(error, QStringLiteral("The project was saved by a newer version of the program and cannot be opened."));
    EXPECT_EQ(opened.getDatabaseId(), Archive::NO_ID);
    EXPECT_EQ(readFile(path), before);
}

TEST_F(ProjectSession, AnOlderArchiveGoesToTheUpgradeInOneTransaction)
{
    makeSavedProject(path);
    {
        TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr));
        setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(editor.save(path, nullptr));
    }

    quint16 seen = 0;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        seen = stored;
        EXPECT_TRUE(Archive::EditContext::contextExists(project.getDatabaseId()));
        Archive::editObject<Group>(1, project.getDatabaseId())->setUserName(QStringLiteral("Converted"));
        return 0;
    };
    {
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        EXPECT_EQ(seen, 790);
        EXPECT_EQ(Archive::findObject<Group>(1, opened.getDatabaseId())->getUserName(), QStringLiteral("Converted"));
    }

    // An upgrade step that meets bad data throws: the open fails, nothing of it stays.
    hooks.upgrade = [&](TarnelEditorProject& project, quint16) -> int {
        Archive::editObject<Group>(1, project.getDatabaseId())->setUserName(QStringLiteral("Half"));
        throw Archive::archive_exception(Archive::FindError, 1, 5);
    };
    {
        TestProject opened;
        QString error;
        EXPECT_FALSE(openProject(opened, path, hooks, error, nullptr));
        EXPECT_EQ(error, QString::fromLatin1(Archive::archive_exception(Archive::FindError, 1, 5).what()));
        EXPECT_EQ(opened.getDatabaseId(), Archive::NO_ID);
    }

    // The user cancels at the backup offer.
    hooks.beforeUpgrade = [](TarnelEditorProject&, quint16) { return false; };
    TestProject opened;
    QString error;
    EXPECT_FALSE(openProject(opened, path, hooks, error, nullptr));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(ProjectSession, ABodyThatDoesNotUnpackFailsTheOpenAndLeavesTheFile)
{
    makeSavedProject(path);
    QByteArray bytes = readFile(path);
    bytes.truncate(bytes.size() / 2);
    const QString broken = temp.file(QStringLiteral("broken.kivorra"));
    writeFile(broken, bytes);
    TestProject opened;
    QString error;
    EXPECT_FALSE(openProject(opened, broken, {}, error, nullptr));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(broken), bytes);

    writeFile(broken, QByteArray("PK\x03\x04 not a project", 19));
    EXPECT_FALSE(openProject(opened, broken, {}, error, nullptr));
    EXPECT_EQ(error, QStringLiteral("Unrecognised file format"));
}

TEST_F(ProjectSession, AFileOfAnotherEditionIsRefusedWithItsMessage)
{
    makeSavedProject(path);
    QByteArray bytes = readFile(path);
    bytes[28] = 3;
    writeFile(path, bytes);
    TestProject opened;
    QString error;
    EXPECT_FALSE(openProject(opened, path, {}, error, nullptr));
    EXPECT_EQ(error, QStringLiteral("unknown cannot open unknown projects"));
}

TEST_F(ProjectSession, AFailedSaveReportsAndKeepsThePreviousFile)
{
    makeSavedProject(path);
    const QByteArray before = readFile(path);
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, {}, error, nullptr));
    // A controller package for a controller id beyond the last one (39):
    // no array holds its cue lists.
    opened.options.controllerId = 40;
    EXPECT_FALSE(saveProject(opened, path, error, nullptr));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), before);
}

// Files above a size limit cannot grow: the kernel refuses the write half-way
// through, as a full disk does. The limit holds for the whole process, so
// the scope stays as short as one save.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
    bool m_set = false;
};

QStringList filesUnder(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// A save whose flush of the database runs out of room after the first
// arrays: the user is told, the project file and every file of the working
// folder stay whole, and the next save packs everything.
TEST_F(ProjectSession, AFlushThatRunsOutOfRoomLeavesAWholeFolderForTheNextSave)
{
    makeSavedProject(path);
    const QByteArray before = readFile(path);
    auto opened = std::make_unique<TestProject>();
    QString error;
    ASSERT_TRUE(openProject(*opened, path, {}, error, nullptr)) << error.toStdString();
    const Archive::DatabaseId db = opened->getDatabaseId();
    const QString folder = opened->folderPath() + QStringLiteral("/archive.tarn");
    const QStringList files = filesUnder(folder);
    const QByteArray misc = readFile(folder + QStringLiteral("/misc.tarn"));
    const QByteArray groups = readFile(folder + QStringLiteral("/group.tarn"));
    ASSERT_FALSE(groups.isEmpty());

    // Changes before, in and after the array that will not fit.
    constexpr int Added = 1200;
    constexpr Archive::ArrayId GroupArray = 5;
    constexpr Archive::ArrayId LayoutArray = 23;
    {
        Archive::EditContext edit(db);
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
        ASSERT_TRUE(properties);
        properties->setUserName(QStringLiteral("Atrium east"));
        for (int i = 0; i < Added; ++i) {
            auto group = std::make_shared<Group>();
            group->setUserName(QStringLiteral("Landing %1").arg(i));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(GroupArray, id, Archive::PointerBase(group), db);
        }
        Archive::ObjectId layout = Archive::INVALID_OBJECT;
        Archive::addObject(LayoutArray, layout, Archive::PointerBase(std::make_shared<Layout>()), db);
        edit.commit();
    }
    opened->setModified(true);
    const auto edited = snapshot(db);

    {
        const FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(saveProject(*opened, path, error, nullptr));
    }
    EXPECT_FALSE(error.isEmpty()) << "the failure is told";
    EXPECT_EQ(readFile(path), before);
    EXPECT_NE(readFile(folder + QStringLiteral("/misc.tarn")), misc) << "the flush failed after its first array";
    EXPECT_EQ(readFile(folder + QStringLiteral("/group.tarn")), groups) << "the old file stays whole";
    EXPECT_EQ(filesUnder(folder), files) << "no part-written file is left";
    EXPECT_TRUE(Archive::isDatabaseModified(db));

    // What the folder holds now opens as a database.
    const Archive::DatabaseId check =
        Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                    Tarnel::projectArrayDefinitions());
    Archive::OpenInitialiser load;
    load.path = folder;
    load.version = Tarnel::archiveVersion;
    EXPECT_NO_THROW(Archive::openDatabase(load, check));
    EXPECT_EQ(Archive::getArray(GroupArray, check)->getObjectCount(),
              Archive::getArray(GroupArray, db)->getObjectCount() - Added);
    Archive::cleanupDatabase(check);

    ASSERT_TRUE(saveProject(*opened, path, error, nullptr)) << error.toStdString();
    const std::size_t groupCount = Archive::getArray(GroupArray, db)->getObjectCount();
    opened.reset(); // its lock on the working folder goes with it
    TestProject reopened;
    ASSERT_TRUE(openProject(reopened, path, {}, error, nullptr)) << error.toStdString();
    const auto back = snapshot(reopened.getDatabaseId());
    for (const auto& [key, bytes] : edited) {
        if (key.first == 0)
            continue; // the save's own history entry
        auto it = back.find(key);
        EXPECT_TRUE(it != back.end() && it->second == bytes) << "array " << key.first << " object " << key.second;
    }
    EXPECT_EQ(Archive::getArray(GroupArray, reopened.getDatabaseId())->getObjectCount(), groupCount);
    EXPECT_EQ(
        Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, reopened.getDatabaseId())->getUserName(),
        QStringLiteral("Atrium east"));
}

TEST_F(ProjectSession, AControllerPackageCarriesItsCueListsEffectsAndMigrationRecord)
{
    TestProject project;
    QString error;
    ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
    const Archive::DatabaseId db = project.getDatabaseId();
    QUuid known;
    QUuid rendered;
    {
        Archive::EditContext edit(db);
        auto controller = std::make_shared<Controller>();
        controller->setModelType(1);
        Archive::ObjectId id = 0;
        Archive::addObject(19, id, Archive::PointerBase(controller), db);
        for (Archive::ObjectId frame : {0u, 1u}) {
            auto frames = std::make_shared<FrameArray>();
            frames->renewFrameUuid(0);
            (frame == 0 ? known : rendered) = frames->getFrameUuid(0);
            Archive::ObjectId wanted = frame;
            Archive::addObject(9, wanted, Archive::PointerBase(frames), db);
        }
        edit.commit();
    }
    writeFile(project.folderPath() + QStringLiteral("/framearrays/%1.ffa").arg(rendered.toString()), "frames");
    project.options.controllerId = 0;
    project.options.migrationValue = 5;
    project.options.knownFrames = {known};
    const QString package = temp.file(QStringLiteral("controller.pkg"));
    ASSERT_TRUE(saveProject(project, package, error, nullptr)) << error.toStdString();

    const QStringList members = membersOf(package);
    EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn/cuelist.tarn")));
    EXPECT_TRUE(members.contains(QStringLiteral(".migration")));
    EXPECT_TRUE(members.contains(QStringLiteral("framearrays/%1.fa").arg(known.toString())));
    EXPECT_TRUE(members.contains(QStringLiteral("framearrays/%1.fa").arg(rendered.toString())));

    TestSupport::TempDir out;
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(29);
    ASSERT_TRUE(FileArchive::extractArchive(out.path(), file));
    EXPECT_EQ(readFile(out.file(QStringLiteral("framearrays/%1.fa").arg(known.toString()))), QByteArray());
    EXPECT_EQ(readFile(out.file(QStringLiteral("framearrays/%1.fa").arg(rendered.toString()))), QByteArray("frames"));
    EXPECT_EQ(readFile(out.file(QStringLiteral(".migration"))).toHex(), "4b6f6c6d00010000000000000005");

    // A cancelled save fails and keeps the package written before.
    const QByteArray before = readFile(package);
    ProgressHandler progress(nullptr, nullptr, nullptr);
    progress.cancel();
    EXPECT_FALSE(saveProject(project, package, error, &progress));
    EXPECT_EQ(error, QStringLiteral("Saving was cancelled."));
    EXPECT_EQ(readFile(package), before);

    // A controller that plays no matrix effects gets none.
    {
        Archive::EditContext edit(db);
        Archive::editObject<Controller>(0, db)->setModelType(4);
        edit.commit();
    }
    ASSERT_TRUE(saveProject(project, package, error, nullptr)) << error.toStdString();
    for (const QString& member : membersOf(package))
        EXPECT_FALSE(member.startsWith(QStringLiteral("framearrays"))) << member.toStdString();
}

// The members of a project file or package that hold the text in the
// archive's string form (UTF-16, big-endian) or as UTF-8, unpacked into
// `folder`.
QStringList membersHolding(const QString& file, const QString& folder, const QString& text)
{
    QByteArray utf16;
    for (QChar c : text)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    in.seek(29);
    EXPECT_TRUE(FileArchive::extractArchive(folder, in));
    QStringList found;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString member = it.next();
        const QByteArray bytes = readFile(member);
        if (bytes.contains(utf16) || bytes.contains(text.toUtf8()))
            found.append(QDir(folder).relativeFilePath(member));
    }
    return found;
}

// The version in a binary member's stream header (after its 8-byte mark).
quint16 memberVersion(const QString& path)
{
    const QByteArray bytes = readFile(path);
    return bytes.size() < 10 ? 0 : quint16((quint8(bytes.at(8)) << 8) | quint8(bytes.at(9)));
}

// The project's MQTT settings, with a user and the password; inside an edit.
void addMqttSettings(Archive::DatabaseId db, const QString& password)
{
    auto settings = std::make_shared<MqttIntegrationSettings>();
    settings->setUsername(QStringLiteral("integrator"));
    settings->setPassword(password);
    Archive::ObjectId id = MqttIntegrationSettings::SingletonId;
    Archive::addObject(ProjectArrays::Misc, id, Archive::PointerBase(settings), db);
}

TEST_F(ProjectSession, SecretsAreSavedScrambledInTheirFieldsAndReadableOnlyInAControllersSettings)
{
    const QString password = QStringLiteral("Vault-7f-Broker");
    const QByteArray pairing = R"({"client_private_key":"-----BEGIN PRIVATE KEY-----MIIEvQIBADAN"})";
    TestProject project;
    QString error;
    ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
    const Archive::DatabaseId db = project.getDatabaseId();
    {
        Archive::EditContext edit(db);
        addMqttSettings(db, password);
        ensureDefaultObjects(db);
        Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, db)->setPairingInfo(pairing);
        auto controller = std::make_shared<Controller>();
        Archive::ObjectId controllerId = 0;
        Archive::addObject(19, controllerId, Archive::PointerBase(controller), db);
        edit.commit();
    }
    ASSERT_TRUE(saveProject(project, path, error, nullptr)) << error.toStdString();
    TestSupport::TempDir unpacked;
    EXPECT_EQ(membersHolding(path, unpacked.file(QStringLiteral("file")), password), QStringList());
    EXPECT_EQ(membersHolding(path, unpacked.file(QStringLiteral("key")), QStringLiteral("PRIVATE KEY")), QStringList());
    EXPECT_EQ(memberVersion(unpacked.file(QStringLiteral("file/archive.tarn/misc.tarn"))), 791);

    // The controller's package: only its settings carry the secrets, readable.
    project.options.controllerId = 0;
    const QString package = temp.file(QStringLiteral("controller.pkg"));
    ASSERT_TRUE(saveProject(project, package, error, nullptr)) << error.toStdString();
    const QStringList settings{QStringLiteral("archive.tarn/misc.tarn")};
    EXPECT_EQ(membersHolding(package, unpacked.file(QStringLiteral("package")), password), settings);
    EXPECT_EQ(membersHolding(package, unpacked.file(QStringLiteral("packageKey")), QStringLiteral("PRIVATE KEY")),
              settings);
    EXPECT_EQ(memberVersion(unpacked.file(QStringLiteral("package/archive.tarn/misc.tarn"))), 791);
    EXPECT_EQ(membersHolding(path, unpacked.file(QStringLiteral("after")), password), QStringList())
        << "the package leaves the project file as it was";
}

TEST_F(ProjectSession, AFileWithItsSecretsReadableOpensAsItIsAndItsNextSaveScramblesThem)
{
    const QString password = QStringLiteral("Vault-7f-Broker");
    makeSavedProject(path);
    {
        // The settings as an earlier program wrote them: the password readable.
        TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        const Archive::DatabaseId db = editor.getDatabaseId();
        {
            Archive::EditContext edit(db);
            addMqttSettings(db, password);
            edit.commit();
        }
        ASSERT_TRUE(editor.save(path, nullptr));
        ASSERT_TRUE(Archive::saveArrayWithSecretsReadable(ProjectArrays::Misc,
                                                          editor.folderPath() + QStringLiteral("/archive.tarn"), db));
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    TestSupport::TempDir unpacked;
    ASSERT_EQ(membersHolding(path, unpacked.file(QStringLiteral("old")), password),
              QStringList{QStringLiteral("archive.tarn/misc.tarn")});

    // It opens as a file of the program's own version: no upgrade, no backup offer.
    ProjectOpenHooks hooks;
    bool upgraded = false;
    hooks.beforeUpgrade = [&](TarnelEditorProject&, quint16) { return upgraded = true; };
    hooks.upgrade = [&](TarnelEditorProject&, quint16) {
        upgraded = true;
        return 0;
    };
    {
        TestProject opened;
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        EXPECT_FALSE(upgraded);
        const auto settings =
            Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId, opened.getDatabaseId());
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->hasPassword());
        EXPECT_EQ(settings->getPassword(), password);
        // Saved again without an edit: the password goes scrambled.
        ASSERT_TRUE(saveProject(opened, path, error, nullptr)) << error.toStdString();
    }
    EXPECT_EQ(membersHolding(path, unpacked.file(QStringLiteral("new")), password), QStringList());
    TestProject reopened;
    QString error;
    ASSERT_TRUE(openProject(reopened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_EQ(
        Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId, reopened.getDatabaseId())
            ->getPassword(),
        password);
}

TEST(ProjectMembersOfOldFiles, RenamesByHeaderVersion)
{
    struct Case
    {
        std::uint16_t headerVersion;
        QStringList present;
        QStringList after;
    };
    const Case cases[] = {
        {4, {"palette.tarn"}, {"static_scene.tarn"}},
        {4, {"palette.tarn", "static_scene.tarn"}, {"palette.tarn", "static_scene.tarn"}},
        {2, {"scene.tarn"}, {"static_scene.tarn"}},
        {3, {"scene.tarn"}, {"scene.tarn"}},
        {4, {"scene.tarn"}, {"scene.tarn"}},
        {0, {"palette.tarn", "scene.tarn"}, {"scene.tarn", "static_scene.tarn"}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir folder;
        for (const QString& name : c.present)
            writeFile(folder.file(QStringLiteral("archive.tarn/") + name), name.toUtf8());
        TestProject project;
        project.header().headerVersion = c.headerVersion;
        EXPECT_TRUE(project.upgradeMemberNames(folder.path()));
        QStringList after = QDir(folder.file(QStringLiteral("archive.tarn"))).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(after, c.after) << c.headerVersion << " " << c.present.join(',').toStdString();
    }
}

TEST(ProjectMembersOfOldFiles, ACustomCertificateIsReadableByItsOwnerOnly)
{
    TestSupport::TempDir folder;
    writeFile(folder.file(QStringLiteral("custom_certificate/key.pem")), "secret");
    QFile::setPermissions(folder.file(QStringLiteral("custom_certificate/key.pem")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    TestProject project;
    project.upgradeMemberNames(folder.path());
    EXPECT_EQ(QFile::permissions(folder.file(QStringLiteral("custom_certificate/key.pem"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(CachedData, RemovalStopsAtTheFirstFailure)
{
    TestSupport::TempDir folder;
    writeFile(folder.file(QStringLiteral("archive.tarn/misc.tarn")), "x");
    writeFile(folder.file(QStringLiteral("custom_certificate/a")), "x");
    QString error;
    EXPECT_FALSE(TarnelEditorProject::removeCachedData(folder.path(),
                                                       {QStringLiteral("archive.tarn"), QStringLiteral("absent"),
                                                        QStringLiteral("custom_certificate")},
                                                       error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("archive.tarn"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("custom_certificate"))));

    // Entries that cannot be removed, whoever runs the test.
    EXPECT_TRUE(TarnelEditorProject::removeCachedData(QStringLiteral("/proc/self"), {QStringLiteral("fdinfo")}, error));
    EXPECT_EQ(error, QStringLiteral("Failed to remove old cached data"));
}

TEST(WorkingFolderDate, TheMarkerOfTheDatabaseDatesAFolder)
{
    TestSupport::TempDir folder;
    TestProject project;
    EXPECT_TRUE(project.workingFolderTimestamp(folder.path()).isNull());
    writeFile(folder.file(QStringLiteral("archive.tarn/.tarnel_project")), "x");
    EXPECT_FALSE(project.workingFolderTimestamp(folder.path()).isNull());
}

TEST(LegacyRecord, TheLoadersOfAnExistingArchiveFindTheProjectsRecord)
{
    TestProject project;
    Archive::OpenInitialiser load;
    project.prepareDatabaseLoad(load, true);
    EXPECT_FALSE(project.legacyData()) << "a new project loads no old archive";
    EXPECT_FALSE(load.loadContext);

    project.prepareDatabaseLoad(load, false);
    ASSERT_TRUE(project.legacyData());
    Archive::BinaryInStream in;
    in.setLoadContext(load.loadContext);
    EXPECT_EQ(LegacyStreamedData::fromStream(in), project.legacyData());
    EXPECT_EQ(LegacyOutputData::fromStream(in).get(), static_cast<LegacyOutputData*>(project.legacyData().get()));
}

} // namespace ProjectSessionTestFile

namespace ProjectSessionFormsTestFile {

using namespace ProjectFileTest;
using ProjectSessionTestFile::membersOf;
using ProjectSessionTestFile::writeFile;

constexpr Archive::ArrayId GroupArray = 5;
// Above the ids a new project's own groups take.
constexpr Archive::ObjectId FirstGroup = 200;
constexpr Archive::ObjectId Groups = 60;

void addGroups(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    for (Archive::ObjectId id = FirstGroup; id < FirstGroup + Groups; ++id) {
        auto group = std::make_shared<Group>();
        group->setUserName(QStringLiteral("group %1").arg(id));
        group->setUserNumber(id);
        Archive::ObjectId wanted = id;
        Archive::addObject(GroupArray, wanted, Archive::PointerBase(group), db);
    }
    edit.commit();
}

int groupsNamed(Archive::DatabaseId db)
{
    int found = 0;
    for (Archive::ObjectId id = FirstGroup; id < FirstGroup + Groups; ++id) {
        const auto group = Archive::findObject<Group>(id, db);
        found += group && group->getUserName() == QStringLiteral("group %1").arg(id) ? 1 : 0;
    }
    return found;
}

// A project file whose groups are stored as a folder of range files, as the
// reader accepts, with another computer's file-manager note in that folder:
// opened, changed, saved and opened again, it keeps every group, and the
// note travels on in the project, set aside.
TEST(ProjectSessionForms, AnArrayInTheFolderFormWithAStrayFileKeepsEveryObjectThroughASaveAndAnOpen)
{
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("site.kivorra"));
    QString error;
    {
        TestProject project;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        addGroups(project.getDatabaseId());
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    }
    {
        // The groups go into range files of ten; the folder gets the note.
        TestProject project;
        ASSERT_TRUE(openProject(project, path, {}, error, nullptr)) << error.toStdString();
        Archive::Array& groups = Archive::getDb(project.getDatabaseId()).getArray(GroupArray);
        groups.setStreamSplit(10);
        Archive::updateDatabase(project.getDatabaseId(), Archive::UpdateForce);
        groups.setStreamSplit(0);
        writeFile(project.folderPath() + QStringLiteral("/archive.tarn/group/.DS_Store"), "Bud1 finder notes");
        ASSERT_TRUE(project.save(path, nullptr)) << project.errorText().toStdString();
    }
    const QStringList before = membersOf(path);
    ASSERT_TRUE(before.contains(QStringLiteral("archive.tarn/group/200-209.tarn")));
    ASSERT_TRUE(before.contains(QStringLiteral("archive.tarn/group/.DS_Store")));
    ASSERT_FALSE(before.contains(QStringLiteral("archive.tarn/group.tarn")));

    QStringList notices;
    {
        TestProject project;
        ASSERT_TRUE(openProject(project, path, {}, error, nullptr)) << error.toStdString();
        ASSERT_EQ(groupsNamed(project.getDatabaseId()), int(Groups));
        project.setModified(true);
        ASSERT_TRUE(saveProject(project, path, error, nullptr, &notices)) << error.toStdString();
    }
    {
        TestProject project;
        QStringList openNotices;
        ProjectOpenHooks hooks;
        hooks.notices = [&](const QStringList& found) { openNotices = found; };
        ASSERT_TRUE(openProject(project, path, hooks, error, nullptr)) << error.toStdString();
        EXPECT_EQ(groupsNamed(project.getDatabaseId()), int(Groups));
        EXPECT_TRUE(openNotices.isEmpty()) << openNotices.join('\n').toStdString();
    }
    const QStringList after = membersOf(path);
    EXPECT_TRUE(after.contains(QStringLiteral("archive.tarn/group.tarn")));
    EXPECT_FALSE(after.contains(QStringLiteral("archive.tarn/group/200-209.tarn")));
    EXPECT_TRUE(after.contains(QStringLiteral("archive.tarn/Set aside/group/.DS_Store")));
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.join(' ').contains(QStringLiteral("group/.DS_Store"))) << notices.join(' ').toStdString();
}

// A save killed between naming its finished temporary file and renaming it
// leaves "site.kivorra.XXXXXX" beside the project: the next open of the
// project removes it, and nothing else beside the file.
TEST(ProjectSessionForms, TheTemporaryFileOfAKilledSaveGoesAtTheNextOpen)
{
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("site.kivorra"));
    QString error;
    {
        TestProject project;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    }
    const QByteArray saved = ProjectSessionTestFile::readFile(path);
    for (const char* name : {"site.kivorra.Ab12Cd", "site.kivorra.zz9900"})
        writeFile(temp.file(QString::fromLatin1(name)), saved);
    const QStringList kept = {"site.kivorra.Ab12C", "site.kivorra.Ab12Cd.bak", "site.kivorra.notes",
                              "site.kivorra.Qw12Er", "other.kivorra.Ab12Cd"};
    for (const QString& name : kept) {
        if (name == "site.kivorra.Qw12Er")
            ASSERT_TRUE(QDir(temp.path()).mkdir(name));
        else
            writeFile(temp.file(name), "a file of the user's");
    }
    {
        TestProject project;
        ASSERT_TRUE(openProject(project, path, {}, error, nullptr)) << error.toStdString();
        QStringList expected = kept;
        // Beside the file, its lock, held while it is open.
        expected << "site.kivorra" << QFileInfo(WorkingFolder::fileLockPath(path)).fileName();
        expected.sort();
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
    }
}

} // namespace ProjectSessionFormsTestFile
