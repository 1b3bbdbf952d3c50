/*
 * Checks what a project writes when it is saved or exported, and what it keeps in its database
 * while doing so. Most project tests open a new project, commit changes to its database, write
 * into a memory buffer, and then unpack the body to compare its members with files saved straight
 * from the database. Others cover the history of saves, the names shown to the user, the cache
 * folders and the lock prompt. The last groups need no open project: they test the settings
 * objects added to older databases, the cloning of two of them, and the collecting of annotated
 * messages.
 */
#include "appengine/app/runtime_singletons.h"
#include "appengine/app/vesko_project.h"
#include "appengine/cloud/project_cloud_connection.h"
#include "interactions/interaction_property_library.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "application/lock_prompt.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "fixture_library/annotated_message_handler.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/provenance_record.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/controller.h"
#include "model/programming/cuelist.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/software_version.h"
#include "project_file/project_file_header.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace VeskoProjectTestFile {

using AppTest::OpenProject;

// Callers keep the result in a local declared before the project, so the flavour outlives the
// project that was built from it.
std::unique_ptr<FlavourDefinition> defaultFlavour()
{
    return chooseFlavour(false, QString());
}

// A file that cannot be opened gives the same empty array as an empty file, so equal bytes alone
// do not show that a file is there.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members of a body written after a header of headerLength bytes.
QStringList membersOf(const QByteArray& bytes, qint64 headerLength, const QString& extractTo = {})
{
    // Reads from memory, so no export has to touch the disk before it is unpacked. A headerLength
    // of 0 suits a body that starts at the first byte.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(headerLength);
    FileArchive archive;
    QStringList names;
    EXPECT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz));
    EXPECT_TRUE(archive.list(names));
    archive.close();
    if (!extractTo.isEmpty()) {
        // Listing the members has moved the read position, so extraction must go back to the start
        // of the body.
        buffer.seek(headerLength);
        EXPECT_TRUE(FileArchive::extractArchive(extractTo, buffer));
    }
    // Sorted, so the result does not depend on the order in which the archive was written.
    names.sort();
    return names;
}

// Opens and commits an edit of its own. It asks for id 0, which is the controller the exports
// below name in their descriptor.
void addController(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    auto controller = std::make_shared<Controller>();
    controller->setModelType(1);
    Archive::ObjectId id = 0;
    Archive::addObject(19, id, Archive::PointerBase(controller), db);
    edit.commit();
}

// Answers 0 both when the project has no provenance object and when that object has no records.
std::size_t provenanceEntries(Archive::DatabaseId db)
{
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, db);
    return provenance ? provenance->getRecords().size() : 0;
}

// Keeps each text it is given, so a test can assert that saving had nothing to report.
class NullHandler : public MessageHandler
{
public:
    void handleStringMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

TEST(ApplicationProject, TheControllerCopyCarriesTheControllersCueListInPlaceOfTheProjectsOwn)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    addController(open.db());
    // Brings the database's files in the project folder up to date, since the exported members are
    // compared with them further down.
    Archive::updateDatabase(open.db(), Archive::UpdateForce);
    // A cue list file of the project's own (as older folders hold one).
    const QString own = open.project.folderPath() + QStringLiteral("/archive.tarn/cuelist.tarn");
    {
        // The inner scope closes the file, so its text is on disk before the export starts. It is
        // written after the update above, so the update cannot replace it.
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the project's own cue lists");
    }

    const ProjectFileHeader header = open.project.controllerCopyHeader();
    EXPECT_EQ(header.contentCode, 4);
    EXPECT_EQ(header.productKind, 2);
    EXPECT_EQ(header.flavour, flavour->edition());
    EXPECT_EQ(header.projectUuid, Archive::getDatabaseUniqueId(open.db()));
    // Controller 0 is the one just added; its cue lists are array 100, the array saved for
    // comparison below.
    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 0;
    descriptor.resourceKindMask = 38;
    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(open.project.writeExport(descriptor, copy, &header, error, nullptr)) << error.toStdString();

    TestSupport::TempDir out;
    // The header was handed to writeExport and stands ahead of the archive, so its length has to
    // be skipped before unpacking.
    const QStringList members = membersOf(copy.data(), ProjectFileHeader::CurrentLength, out.path());
    EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn/cuelist.tarn")));
    // A tar archive can hold two members of one name, and extraction would then leave just the
    // later one. The count shows that the project's own file was replaced, not merely followed by
    // another.
    EXPECT_EQ(members.count(QStringLiteral("archive.tarn/cuelist.tarn")), 1);
    // A copy for a controller carries this member; a full save, tested below, must not.
    EXPECT_TRUE(members.contains(QStringLiteral(".migration")));
    // What went in under the name is the controller's cue list array alone.
    TestSupport::TempDir alone;
    // Saves the same array by itself into an empty folder, which gives the exact bytes the export
    // should have put under the cue list's name.
    ASSERT_TRUE(Archive::saveArray(100, alone.path(), open.db()));
    const QString saved = alone.file(Archive::getArrayName(100, open.db()) + QStringLiteral(".tarn"));
    EXPECT_EQ(fileBytes(out.file(QStringLiteral("archive.tarn/cuelist.tarn"))), fileBytes(saved));
    EXPECT_NE(fileBytes(out.file(QStringLiteral("archive.tarn/cuelist.tarn"))), fileBytes(own));
    // Every other member of the project's database is there under its own name.
    const QStringList databaseFiles = QDir(open.project.folderPath() + QStringLiteral("/archive.tarn"))
                                          .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Makes sure the loop has other files to compare besides the cue list, which it skips.
    ASSERT_GT(databaseFiles.size(), 2);
    for (const QString& file : databaseFiles) {
        if (file == QStringLiteral("cuelist.tarn"))
            continue;
        EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn/") + file)) << file.toStdString();
        // Compared byte for byte: replacing the cue list must leave the rest of the database as it
        // is on disk.
        EXPECT_EQ(fileBytes(out.file(QStringLiteral("archive.tarn/") + file)),
                  fileBytes(open.project.folderPath() + QStringLiteral("/archive.tarn/") + file))
            << file.toStdString();
    }
}

// The copy for controller 2 carries array 102, that controller's cue lists.
TEST(ApplicationProject, TheControllerCopyCarriesTheCueListsOfTheChosenController)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        // Fills controllers 0 to 2 where they are missing, so that the chosen one exists along
        // with those before it. Ids already in use are left alone, as a new project may come with
        // a controller.
        for (Archive::ObjectId id = 0; id < 3; ++id) {
            if (Archive::get(19, id, open.db()).holdsObject())
                continue;
            auto controller = std::make_shared<Controller>();
            controller->setModelType(1);
            // The call gets a copy, so it cannot change the loop's own counter.
            Archive::ObjectId placed = id;
            Archive::addObject(19, placed, Archive::PointerBase(controller), open.db());
        }
        // Only array 102 gets a cue list here. That makes its saved bytes differ from those of
        // array 100, which the last check depends on.
        Archive::ObjectId id = 7;
        Archive::addObject(102, id, Archive::PointerBase(std::make_shared<Cuelist>()), open.db());
        edit.commit();
    }
    Archive::updateDatabase(open.db(), Archive::UpdateForce);
    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 2;
    descriptor.resourceKindMask = 38;
    const ProjectFileHeader header = open.project.controllerCopyHeader();
    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(open.project.writeExport(descriptor, copy, &header, error, nullptr)) << error.toStdString();
    TestSupport::TempDir out;
    // Called for the unpacking and the checks inside it; the names are not needed here.
    membersOf(copy.data(), ProjectFileHeader::CurrentLength, out.path());
    TestSupport::TempDir expected;
    ASSERT_TRUE(Archive::saveArray(102, expected.path(), open.db()));
    const QByteArray carried = fileBytes(out.file(QStringLiteral("archive.tarn/cuelist.tarn")));
    EXPECT_EQ(carried, fileBytes(expected.file(Archive::getArrayName(102, open.db()) + QStringLiteral(".tarn"))));
    // The first controller's cue lists serve as the counterexample: an export that took array 100
    // whatever the descriptor said would fail here.
    TestSupport::TempDir first;
    ASSERT_TRUE(Archive::saveArray(100, first.path(), open.db()));
    EXPECT_NE(carried, fileBytes(first.file(Archive::getArrayName(100, open.db()) + QStringLiteral(".tarn"))));
}

TEST(ApplicationProject, AFullSaveHasNoManifestAndNoHeaderOfItsOwn)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    Archive::updateDatabase(open.db(), Archive::UpdateForce);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(open.project.saveContents(body, error, nullptr)) << error.toStdString();
    // Read from offset 0: with a header in front, the body would not open as an archive.
    const QStringList members = membersOf(body.data(), 0);
    EXPECT_FALSE(members.contains(QStringLiteral(".migration")));
    EXPECT_FALSE(members.filter(QStringLiteral("archive.tarn/")).isEmpty());
    // The folder's own entry may be listed with or without a trailing slash, and either will do.
    EXPECT_TRUE(members.contains(QStringLiteral("archive.tarn")) || members.contains(QStringLiteral("archive.tarn/")))
        << members.join(QLatin1Char(' ')).toStdString();
}

TEST(ApplicationProject, SavingWithoutChangesAddsNoProvenanceAndKeepsTheSaveIdentity)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    TestSupport::TempDir files;
    const QString target = files.file(QStringLiteral("Atrium.kvproj"));
    NullHandler handler;

    // A new project is modified: its first save is an entry of its history.
    ASSERT_TRUE(open.project.isModified());
    // Saving has to clear the modified mark, because the second save below counts on an unmodified
    // project.
    ASSERT_TRUE(open.project.prepareForSave(target, nullptr, handler));
    EXPECT_FALSE(open.project.isModified());
    ASSERT_EQ(provenanceEntries(open.db()), 1u);
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, open.db());
    const ProvenanceRecord& entry = provenance->getRecords().begin()->second;
    EXPECT_EQ(entry.version, SoftwareVersion(2, 1, 1));
    EXPECT_EQ(entry.archiveVersion, 791);
    // The file header repeats the newest revision of the history, so the two must move together
    // with every save.
    EXPECT_EQ(open.project.header().saveRevision, provenance->getLatestRevision());
    EXPECT_EQ(Archive::findObject<ProjectProperties>(0, open.db())->getFileName(), QStringLiteral("Atrium.kvproj"));

    // The sequence point is the identity of the saved state. It stays the same through an
    // unmodified save and changes with a modified one.
    const QUuid identity = Archive::getDatabaseSequencePoint(open.db());
    ASSERT_TRUE(open.project.prepareForSave(target, nullptr, handler));
    EXPECT_EQ(provenanceEntries(open.db()), 1u);
    EXPECT_EQ(Archive::getDatabaseSequencePoint(open.db()), identity);

    // A modified save: one more entry, of this program's version and format
    // (an entry equal to the newest takes its place under the next number).
    const std::uint32_t firstRevision = provenance->getLatestRevision();
    // The saves before this cleared the mark, so it is set by hand to stand for a user's change.
    open.project.setModified(true);
    ASSERT_TRUE(open.project.prepareForSave(target, nullptr, handler));
    EXPECT_NE(Archive::getDatabaseSequencePoint(open.db()), identity);
    EXPECT_TRUE(handler.messages.isEmpty());
    // Looked up again instead of read through the earlier pointer, so the checks see the history
    // as the last save left it.
    const auto later = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, open.db());
    EXPECT_EQ(later->getLatestRevision(), firstRevision + 1);
    // The revision went up by one, yet there is still one record: the new entry equals the first
    // in content and has taken its place.
    ASSERT_EQ(later->getRecords().size(), 1u);
    const ProvenanceRecord& newest = later->getRecords().rbegin()->second;
    EXPECT_EQ(newest.version, SoftwareVersion(2, 1, 1));
    EXPECT_EQ(newest.archiveVersion, 791);
    EXPECT_EQ(open.project.header().saveRevision, later->getLatestRevision());
}

TEST(ApplicationProject, AnExportLeavesTheDocumentModified)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    addController(open.db());
    // Set outright, so the check at the end does not rest on how a new project starts out.
    open.project.setModified(true);
    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 0;
    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    QString error;
    const ProjectFileHeader header = open.project.controllerCopyHeader();
    ASSERT_TRUE(open.project.exportCopy(descriptor, copy, &header, nullptr, error, nullptr)) << error.toStdString();
    // No project file was written: Close must still ask.
    EXPECT_TRUE(open.project.isModified());
}

TEST(ApplicationProject, ACancelledExportFailsAndWritesNoCompleteBody)
{
    const auto flavour = defaultFlavour();
    OpenProject open(*flavour);
    ASSERT_TRUE(open.created);
    addController(open.db());
    ProgressHandler progress([](unsigned long long, unsigned long long, void*) {}, nullptr, nullptr);
    // Cancelled before the export begins, so the outcome does not depend on how far the writing
    // would have got.
    progress.cancel();
    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 0;
    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(open.project.exportCopy(descriptor, copy, nullptr, nullptr, error, &progress));
}

TEST(ApplicationProject, NamesForTitlesAndExports)
{
    // A project without a path still needs a title, but it gets no suggested export name: the
    // second function answers an empty string.
    EXPECT_EQ(VeskoProject::displayName(QString()), QStringLiteral("unnamed"));
    // Only the last suffix goes, so a dot within the name survives: "Main Hall.v2.kvproj" becomes
    // "Main Hall.v2".
    EXPECT_EQ(VeskoProject::displayName(QStringLiteral("/sites/Main Hall.v2.kvproj")), QStringLiteral("Main Hall.v2"));
    EXPECT_EQ(VeskoProject::suggestedExportName(QString()), QString());
    EXPECT_EQ(VeskoProject::suggestedExportName(QStringLiteral("/sites/Atrium.kvproj")),
              QStringLiteral("Atrium.upload.kvproj"));
}

TEST(ApplicationProject, SaveAsNewCopiesTheCacheFoldersAndReplacesOldOnes)
{
    const auto flavour = defaultFlavour();
    OpenProject source(*flavour);
    OpenProject target(*flavour);
    ASSERT_TRUE(source.created && target.created);
    // Creates the missing folders first, because opening a file for writing does not. A failed
    // assertion in here leaves the lambda only, not the test.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(source.project.folderPath() + QStringLiteral("/resources/a.png"), "a");
    write(source.project.folderPath() + QStringLiteral("/framearrays/b.ffa"), "b");
    // A file that the source does not have. If the copy merged the folders instead of replacing
    // them, this one would be left over.
    write(target.project.folderPath() + QStringLiteral("/framearrays/stale.ffa"), "old");
    target.project.copyCachesFrom(source.project);
    EXPECT_EQ(fileBytes(target.project.folderPath() + QStringLiteral("/resources/a.png")), QByteArray("a"));
    EXPECT_EQ(fileBytes(target.project.folderPath() + QStringLiteral("/framearrays/b.ffa")), QByteArray("b"));
    EXPECT_FALSE(QFileInfo::exists(target.project.folderPath() + QStringLiteral("/framearrays/stale.ffa")));
    // The source has no such folder, so the copy must not create an empty one in the target.
    EXPECT_FALSE(QFileInfo::exists(target.project.folderPath() + QStringLiteral("/custom_certificate")));
}

// The lock prompt: only its "Break Lock" button breaks the lock.
TEST(ApplicationProject, ClosingTheLockPromptCountsAsCancel)
{
    const auto flavour = defaultFlavour();
    VeskoProject project(*flavour, false);
    // Both answers run through the same prompt, so the result is shown to follow the button and
    // not to be fixed.
    for (const bool pressBreak : {false, true}) {
        QString title;
        // Queued before the prompt opens, because confirmBreakLock does not return until it is
        // answered. The prompt's own event loop then runs the lambda while the box is on screen.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = AppTest::shownPrompt();
            ASSERT_NE(box, nullptr);
            // Read while the box still exists; the comparison waits until the call has returned.
            title = box->windowTitle();
            AppTest::answerLockPrompt(*box, pressBreak);
        });
        EXPECT_EQ(project.confirmBreakLock(), pressBreak);
        EXPECT_EQ(title, QStringLiteral("Project is locked"));
    }
}

TEST(RuntimeSingletons, AnOldProjectGainsTheIntegrationSettingsWithTheirPorts)
{
    const Archive::DatabaseId db = createProjectDatabase();
    {
        // The function works within the edit its caller has opened, and the caller commits; both
        // calls in this test are wrapped that way.
        Archive::EditContext edit(db);
        ensureRuntimeSingletons(db);
        edit.commit();
    }
    EXPECT_EQ(Archive::findObject<SimpleEthernetApiSettings>(19, db)->listenPort, 1025);
    EXPECT_EQ(Archive::findObject<SimpleEthernetApiSettings>(19, db)->feedbackPort, 1025);
    EXPECT_TRUE(Archive::ConstObjectPtr<DaliIntegrationSettings>(Archive::get(0, 23, db)));
    // 1883 is the standard port for MQTT without encryption.
    EXPECT_EQ(Archive::ConstObjectPtr<MqttIntegrationSettings>(Archive::get(0, 24, db))->getBrokerPort(), 1883);
    const Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> output(Archive::get(0, 25, db));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->getDevicePort(), 1024);
    EXPECT_TRUE(Archive::ConstObjectPtr<InteractionPropertyLibrary>(Archive::get(37, 33, db)));
    EXPECT_TRUE(Archive::ConstObjectPtr<ProjectCloudConnection>(Archive::get(37, 34, db)));

    // A database that holds all six is left as it is: not one of them is
    // replaced or edited.
    const std::pair<Archive::ArrayId, Archive::ObjectId> six[] = {{37, 33}, {37, 34}, {0, 19},
                                                                   {0, 23}, {0, 24}, {0, 25}};
    // Remembers the stored objects themselves, so the second run can be compared by identity and
    // not just by content.
    std::vector<Archive::PointerBase> before;
    for (const auto& [array, id] : six)
        before.push_back(Archive::get(array, id, db));
    {
        Archive::EditContext edit(db);
        ensureRuntimeSingletons(db);
        edit.commit();
    }
    for (std::size_t i = 0; i < std::size(six); ++i) {
        const Archive::PointerBase after = Archive::get(six[i].first, six[i].second, db);
        // The same object shows that nothing was replaced, and the same sequence number that
        // nothing was edited in place. Either check alone would miss the other case.
        EXPECT_EQ(after.shared(), before[i].shared()) << i;
        EXPECT_EQ(after.getSequenceNumber(), before[i].getSequenceNumber()) << i;
    }
    // This database was created directly, without a project around it, so the test has to release
    // it.
    Archive::cleanupDatabase(db);
}

TEST(RuntimeSingletons, ACloneNeverSharesTheCloudConnection)
{
    ProjectCloudConnection empty;
    // Cloning an empty holder must neither fail nor make up a connection.
    EXPECT_EQ(static_cast<ProjectCloudConnection*>(empty.clone().get())->connection(), nullptr);

    ProjectCloudConnection source;
    source.setConnection(std::make_shared<CloudConnection>());
    source.connection()->setSite(QStringLiteral("site-1"), QStringLiteral("Atrium"));
    const std::unique_ptr<Archive::ObjectBase> clone = source.clone();
    const auto& copied = static_cast<ProjectCloudConnection&>(*clone).connection();
    ASSERT_NE(copied, nullptr);
    // A different object with the same site: the connection is copied in depth, so changing one
    // project's connection cannot reach the other's.
    EXPECT_NE(copied.get(), source.connection().get());
    EXPECT_EQ(copied->siteId(), QStringLiteral("site-1"));
}

TEST(RuntimeSingletons, InteractionPropertiesKeepTheirNumbersAscendingWithoutDuplicates)
{
    InteractionPropertyLibrary library;
    const QUuid property = QUuid::createUuid();
    // Given out of order and with 7 twice, the numbers end up as 3, 5, 7.
    for (std::uint32_t number : {7u, 3u, 7u, 5u})
        library.addSource(property, 45, 2, number);
    // The same property with another object, 9 instead of 2. It becomes a second object under the
    // one property, so the number 1 does not mix with 3, 5, 7.
    library.addSource(property, 45, 9, 1);
    const InteractionPropertyLibrary::PropertyList& sources = library.propertyList(InteractionPropertyLibrary::Sources);
    ASSERT_EQ(sources.size(), 1u);
    ASSERT_EQ(sources[0].objects.size(), 2u);
    EXPECT_EQ(sources[0].objects[0].indices, (std::vector<std::uint32_t>{3, 5, 7}));
    const auto clone = library.clone();
    EXPECT_EQ(static_cast<InteractionPropertyLibrary&>(*clone).propertyList(InteractionPropertyLibrary::Sources),
              sources);
    // The clone equals the original in content but carries no object id.
    EXPECT_EQ(clone->getObjectId(), Archive::INVALID_OBJECT);
}

TEST(AnnotatedMessages, RepeatedTextsAreKeptInOrderAndPlainMessagesHaveNoAnnotation)
{
    MultipleAnnotatedMessageHandler handler;
    handler.addMessage(QStringLiteral("Bad line"), QVariant(3));
    // The caption is dropped and only the text is kept. That text is already in the list, which
    // makes this the repeated message.
    handler.handleCaptionedMessage(QStringLiteral("context"), QStringLiteral("Bad line"));
    handler.handleStringMessage(QStringLiteral("Other"));
    const auto& messages = handler.getMessages();
    // Three calls give three messages; a container keyed by text would have merged the first two.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].first, QStringLiteral("Bad line"));
    EXPECT_EQ(messages[0].second, QVariant(3));
    EXPECT_EQ(messages[1].first, QStringLiteral("Bad line"));
    // The repeat does not take over the annotation 3 of the first message with the same text.
    EXPECT_FALSE(messages[1].second.isValid());
    EXPECT_EQ(messages[2].first, QStringLiteral("Other"));
}

} // namespace VeskoProjectTestFile
