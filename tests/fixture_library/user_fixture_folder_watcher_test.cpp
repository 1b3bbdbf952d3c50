// The user's fixture folder followed on disk: definition files written
// there, changed and deleted by another program are in the catalogue and the
// library's tree at once, each under its maker (a maker the folder's own
// table names, the user's own fixtures under their reserved maker), and what
// changed is told; a broken file is reported once and changes nothing.

#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/user_fixture_folder_watcher.h"
#include "library_folder_builder.h"
#include "support/wait_until.h"

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace UserFixtureFolderWatcherTestFile {

using namespace FixtureLibraryTestSupport;

constexpr int WaitMs = 5000;

class UserFixtureFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.writeTables();
        // The reserved makers named as the shipped table names them.
        folders.write(QStringLiteral("system/fixtures/manufacturers.txt"),
                      "Standard = 0\nCustom fixtures = 100\nAcme = 5\nTemplate fixtures = 800\n");
        folders.write(QStringLiteral("system/fixtures/acme/wash.txt"), definitionText("Wash One", 5, 1, 0));
        library =
            std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"), folders.root("downloads"));
        library->loadLibrary(&errors);
        ASSERT_TRUE(errors.getMessages().empty());
        watcher = std::make_unique<UserFixtureFolderWatcher>(*library, &errors);
        told = std::make_unique<QSignalSpy>(watcher.get(), &UserFixtureFolderWatcher::definitionsChanged);
    }
    // Written into the user folder as another program writes it.
    void writeUserFile(const QString& name, const QByteArray& text)
    {
        ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/") + name, text));
    }
    // The changes told next, waiting for them.
    UserFolderChanges nextChanges()
    {
        const int before = int(told->count());
        if (!TestSupport::waitUntil([&] { return told->count() > before; }, WaitMs))
            return {};
        return told->last().at(0).value<UserFolderChanges>();
    }
    // The maker's row of the library's tree and the fixtures under it.
    QStringList treeRow(const QString& maker) const
    {
        const FixtureLibraryModel& model = library->getModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data().toString() != maker)
                continue;
            QStringList fixtures;
            for (int child = 0; child < model.rowCount(index); ++child)
                fixtures << model.index(child, 0, index).data().toString();
            return fixtures;
        }
        return {};
    }
    QStringList makers() const
    {
        QStringList names;
        for (int row = 0; row < library->getModel().rowCount(); ++row)
            names << library->getModel().index(row, 0).data().toString();
        return names;
    }

    LibraryFolders folders;
    MultipleAnnotatedMessageHandler errors;
    std::unique_ptr<FixtureLibrary> library;
    std::unique_ptr<UserFixtureFolderWatcher> watcher;
    std::unique_ptr<QSignalSpy> told;
};

// A definition of a maker the folder's own table names is seen without a
// restart, under that maker; changed, it is read again; deleted, it goes.
TEST_F(UserFixtureFolder, AFileWrittenChangedAndDeletedIsFollowedUnderItsMaker)
{
    ASSERT_TRUE(folders.write(QStringLiteral("user/Fixtures/manufacturers.txt"), "Halden Lights = 305\n"));
    writeUserFile(QStringLiteral("halden/tune.txt"), definitionText("Halden Tune", 305, 1, 0, "led", cmyParameters()));
    UserFolderChanges changes = nextChanges();
    EXPECT_EQ(changes.added, QStringList{QStringLiteral("Halden Tune")});
    ASSERT_NE(library->findDefinition(FixtureModelKey(305, 1, 0)), nullptr);
    EXPECT_EQ(treeRow(QStringLiteral("Halden Lights")), QStringList{QStringLiteral("Halden Tune")})
        << makers().join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(makers().join(QLatin1Char(',')).contains(QStringLiteral("Unknown")));
    EXPECT_EQ(library->getModel().lastUserFolderChanges().added, QStringList{QStringLiteral("Halden Tune")})
        << "the choosers have nothing to tell";

    writeUserFile(QStringLiteral("halden/tune.txt"), definitionText("Halden Tune II", 305, 1, 0));
    changes = nextChanges();
    EXPECT_EQ(changes.changed, QStringList{QStringLiteral("Halden Tune II")});
    ASSERT_NE(library->findDefinition(FixtureModelKey(305, 1, 0)), nullptr);
    EXPECT_EQ(library->findDefinition(FixtureModelKey(305, 1, 0))->getSpec().name, QStringLiteral("Halden Tune II"));
    EXPECT_EQ(treeRow(QStringLiteral("Halden Lights")), QStringList{QStringLiteral("Halden Tune II")});

    ASSERT_TRUE(QFile::remove(folders.file(QStringLiteral("user/Fixtures/halden/tune.txt"))));
    changes = nextChanges();
    EXPECT_EQ(changes.removed, QStringList{QStringLiteral("Halden Tune II")});
    EXPECT_EQ(library->findDefinition(FixtureModelKey(305, 1, 0)), nullptr);
    EXPECT_FALSE(makers().contains(QStringLiteral("Halden Lights")));
    EXPECT_TRUE(errors.getMessages().empty());
}

// The user's own fixture (manufacturer 100, as a custom fixture is written)
// is listed under the name the table gives its reserved maker, not under an
// unknown maker's number.
TEST_F(UserFixtureFolder, AUsersOwnFixtureIsListedUnderCustomFixtures)
{
    const QByteArray uuid = QUuid::createUuid().toByteArray(QUuid::WithBraces);
    // As the program writes one: its own maker and UUID, no model or mode.
    writeUserFile(QStringLiteral("Custom/lobby.txt"),
                  "fixture = Lobby Downlight\nmanuid = 100\n//manuid = 5\nuuid = " + uuid
                      + "\nclass = led\npatchgroup = fixture\nparameter = Intensity\ntype = htp8bit\n"
                        "range = 0, 255, %\n");
    const UserFolderChanges changes = nextChanges();
    ASSERT_TRUE(errors.getMessages().empty()) << errors.getMessages().front().first.toStdString();
    EXPECT_EQ(changes.added, QStringList{QStringLiteral("Lobby Downlight")});
    EXPECT_EQ(treeRow(QStringLiteral("Custom fixtures")), QStringList{QStringLiteral("Lobby Downlight")})
        << makers().join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(makers().join(QLatin1Char(',')).contains(QStringLiteral("Unknown")));
}

// A file that reads as no definition is reported once with its place and
// changes nothing; the good file written after it is still taken in.
TEST_F(UserFixtureFolder, ABrokenFileIsReportedOnceAndChangesNothing)
{
    const std::size_t entries = library->getEntryCount();
    writeUserFile(QStringLiteral("broken.txt"), "fixture = Half\nmanuid = 5\nparameter = Nothing known\n");
    watcher->readNow();
    EXPECT_EQ(told->count(), 0);
    EXPECT_EQ(library->getEntryCount(), entries);
    ASSERT_EQ(errors.getMessages().size(), 1u);
    EXPECT_TRUE(errors.getMessages().front().second.value<FixtureLibrary::LoadErrorLocation>().location.endsWith(
        QStringLiteral("broken.txt")));
    watcher->readNow();
    EXPECT_EQ(errors.getMessages().size(), 1u) << "reported again without a change";

    writeUserFile(QStringLiteral("good.txt"), definitionText("Good One", 5, 7, 0));
    const UserFolderChanges changes = nextChanges();
    EXPECT_EQ(changes.added, QStringList{QStringLiteral("Good One")});
    EXPECT_EQ(library->getEntryCount(), entries + 1);
    EXPECT_EQ(errors.getMessages().size(), 1u);
}

} // namespace UserFixtureFolderWatcherTestFile
