// Save as New through the application's own command, with a fault at each of
// its file calls: the database moves to a working folder of the copy's own,
// the copy is written over the file the user chose, and on a failure the
// database goes back to the open project's folder. Whatever call fails or
// kills the process, the chosen file is the one it replaced or a complete
// copy with the new content, the original file is never touched, and the
// project still saves afterwards (after a kill, once reopened).

#include "archive/database_files.h"
#include "archive/project_database.h"
#include "failing_call_tally.h"
#include "fault_child.h"
#include "fault_injector.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>

namespace SaveAsNewFaultTestFile {

using namespace SaveFault;
using namespace ShellTest;

class SaveAsNewFaultInjection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!app().isLaunched()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            app().launch(progress);
        }
        const int made = inChild([this] {
            ProjectFileTest::TestProject project(true);
            QString error;
            if (!createProject(project, TarnelProjectInitialiser(), error))
                return int(CreateFailed);
            nameGroups(project.getDatabaseId(), QStringLiteral("first"));
            return saveProject(project, original, error) ? int(Saved) : int(CreateFailed);
        });
        ASSERT_EQ(made, Saved);
        previous = readAll(original);
    }

    // A child's work: opens the original, renames its groups "second" and
    // saves it as new over the chosen file with the fault armed. After a
    // failure the project must still save to its own file. The file saved
    // last must hold the new content.
    int saveAsNew(FaultInjector::Mode mode, long at)
    {
        ScriptedDialogs& dialogs = app().script();
        if (!app().openFile(original))
            return OpenFailed;
        nameGroups(app().project()->getDatabaseId(), QStringLiteral("second"));
        app().setProjectModified(true);
        dialogs.paths = {chosen};
        FaultInjector::arm(at, mode);
        const bool saved = app().saveProjectAsNew();
        reportInjection();
        QFile::copy(chosen, probe);
        if (readAll(original) != previous)
            return OriginalChanged;
        // After a failure the project is still the original's and saves to it.
        if (!saved && !app().saveProject())
            return RetryFailed;
        dialogs.answers = {QMessageBox::Discard};
        if (!app().closeProject())
            return RetryFailed;
        if (!holdsGroupsNamed(saved ? chosen : original, QStringLiteral("second")))
            return ContentWrong;
        return saved ? Saved : SavedOnRetry;
    }

    // A child's work after a kill: opens the original and saves it.
    int saveAgain()
    {
        app().script();
        if (!app().openFile(original))
            return OpenFailed;
        nameGroups(app().project()->getDatabaseId(), QStringLiteral("second"));
        app().setProjectModified(true);
        return app().saveProject() ? Saved : RetryFailed;
    }

    // Both files as before a save: the chosen one is an older copy of the project.
    void reset()
    {
        ASSERT_TRUE(writeAll(original, previous));
        ASSERT_TRUE(writeAll(chosen, previous));
        QFile::remove(probe);
    }

    // Whether the chosen file, as the probe caught it, is the one it replaced
    // or a complete copy with the new content (opened in a child, which
    // takes the working folder of its own).
    std::string whichFile(const QString& path)
    {
        const QByteArray bytes = readAll(path);
        if (bytes == previous)
            return "previous";
        const int opened = inChild([&] { return holdsGroupsNamed(path, QStringLiteral("second")) ? 0 : 1; });
        return opened == 0 ? "new" : "other";
    }

    // Every object of the database as a copy of it writes them, by file;
    // the header file, which carries the database's own identity, left out.
    static std::map<QString, QByteArray> objectsOf(Archive::DatabaseId db, const QString& folder)
    {
        std::map<QString, QByteArray> files;
        try {
            Archive::saveDatabaseCopy(folder, Tarnel::archiveVersion, Archive::DiskFormatBinary,
                                      Archive::ArchiveFormatFolder, nullptr, db);
        } catch (const std::exception& failure) {
            std::printf("the copy of the database failed: %s\n", failure.what());
            return files;
        }
        for (QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
            const QString path = each.next();
            if (each.fileName() != QLatin1String(".tarnel_project"))
                files[QDir(folder).relativeFilePath(path)] = readAll(path);
        }
        return files;
    }

    // A child's work: saves as new with the chosen file watched (and the
    // process killed at the moment given) and every call counted, reporting
    // what the watch saw.
    int saveAsNewWatched(FaultInjector::KillAt kill = FaultInjector::KillAt::Never)
    {
        FaultInjector::watchFile(QFile::encodeName(chosen).constData(), kill);
        return saveAsNew(FaultInjector::Mode::Count, 0);
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // A project file's lock is no file of a save: it is there while the
        // file is open, and one a killed copy left is taken by the next open.
        for (const QString& path : {original, chosen, probe}) {
            names.removeAll(QFileInfo(path).fileName());
            names.removeAll(QFileInfo(WorkingFolder::fileLockPath(path)).fileName());
        }
        return names;
    }

    TestSupport::TempDir temp;
    QString original = temp.file(QStringLiteral("site.kivorra"));
    QString chosen = temp.file(QStringLiteral("copy.kivorra"));
    QString probe = temp.file(QStringLiteral("probe.kivorra"));
    QByteArray previous;
};

TEST_F(SaveAsNewFaultInjection, TheChosenFileIsTheReplacedOrTheNewCopyAtEveryFailingCall)
{
    reset();
    ASSERT_EQ(inChild([this] { return saveAsNew(FaultInjector::Mode::Count, 0); }), Saved);
    const long total = sharedReport().calls;
    ASSERT_GT(total, 0);
    FailingCallTally tally("Save as New");
    for (long at = 1; at <= total; ++at) {
        reset();
        const int result = inChild([&] { return saveAsNew(FaultInjector::Mode::Fail, at); });
        tally.check(at, result, sharedReport().call, whichFile(probe), leftovers());
    }
    const int failed = tally.failed();
    const std::string kinds = tally.toleratedKinds();
    std::printf("save as new, failing call: %ld injection points; %d failed and the project saved again, "
                "%ld went on and wrote the copy (failed calls of kinds:%s)\n",
                total, failed, total - failed, kinds.c_str());
}

TEST_F(SaveAsNewFaultInjection, TheChosenFileIsTheReplacedOrTheNewCopyWhenKilledAtEveryCall)
{
    reset();
    ASSERT_EQ(inChild([this] { return saveAsNew(FaultInjector::Mode::Count, 0); }), Saved);
    const long total = sharedReport().calls;
    ASSERT_GT(total, 0);
    int kept = 0;
    int replaced = 0;
    int leftBehind = 0;
    for (long at = 1; at <= total; ++at) {
        reset();
        const int result = inChild([&] { return saveAsNew(FaultInjector::Mode::Kill, at); });
        EXPECT_EQ(result, -SIGKILL) << "call " << at << " was not reached";
        EXPECT_EQ(readAll(original), previous) << "killed at call " << at << ": the original file changed";
        const std::string found = whichFile(chosen);
        EXPECT_NE(found, "other") << "killed at call " << at << ": a third file";
        (found == "new" ? replaced : kept) += 1;
        const QStringList left = leftovers();
        leftBehind += int(left.size());
        // The killed process held the original's working folder: reopened,
        // the project saves again.
        EXPECT_EQ(inChild([this] { return saveAgain(); }), Saved) << "after a kill at call " << at;
        EXPECT_EQ(leftovers(), left) << "the save after a kill at call " << at << " left files of its own";
        for (const QString& name : left)
            QFile::remove(temp.file(name));
    }
    std::printf("save as new, killed at a call: %ld injection points; chosen file kept %d times, new copy %d "
                "times, %d temporary files left beside it\n",
                total, kept, replaced, leftBehind);
}

// The copy is synced as one file, not file by file through the working
// folder it is packed from, and the folder it is named in is synced after it
// takes its name, before the command says it is done.
TEST_F(SaveAsNewFaultInjection, SyncsTheCopyAndItsFolderNotEachWorkingFile)
{
    reset();
    ASSERT_EQ(inChild([this] { return saveAsNewWatched(); }), Saved);
    const FaultInjector::Watched seen = sharedReport().watched;
    ASSERT_GT(seen.named, 0) << "the copy was never given its name";
    EXPECT_GT(seen.folderSynced, seen.named) << "the copy's folder was not synced after the copy took its name";
    // The copy's data twice (the program's own sync and the save file's),
    // its folder, and the lock file of the copy's working folder; a sync of
    // every array file of the working folder would be some sixty.
    EXPECT_LE(seen.syncs, 6) << "syncs made: " << seen.syncs;
}

// A save killed at the moment the copy would take its name leaves the file
// the user chose byte for byte as it was; killed at the sync of its folder
// after that, the chosen file is the whole new copy, which opens with every
// object the project held.
TEST_F(SaveAsNewFaultInjection, KilledAroundTheNamingLeavesTheOldFileOrTheWholeCopy)
{
    const struct
    {
        const char* where;
        FaultInjector::KillAt at;
        const char* expected;
    } cases[] = {
        {"the copy's naming", FaultInjector::KillAt::Naming, "previous"},
        {"the sync of the copy's folder", FaultInjector::KillAt::FolderSync, "new"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        reset();
        EXPECT_EQ(inChild([&] { return saveAsNewWatched(each.at); }), -SIGKILL);
        EXPECT_EQ(readAll(original), previous);
        EXPECT_EQ(whichFile(chosen), each.expected);
        if (std::string(each.expected) == "previous")
            EXPECT_EQ(readAll(chosen), previous);
        EXPECT_EQ(inChild([this] { return saveAgain(); }), Saved);
        for (const QString& name : leftovers())
            QFile::remove(temp.file(name));
    }
}

// The copy holds everything: every object of every array, reopened from the
// chosen file, is written as it was in the project that was saved.
TEST_F(SaveAsNewFaultInjection, TheCopyReopensWithEveryObject)
{
    reset();
    TestSupport::TempDir copies;
    const int result = inChild([&] {
        if (!app().openFile(original))
            return int(OpenFailed);
        nameGroups(app().project()->getDatabaseId(), QStringLiteral("second"));
        app().setProjectModified(true);
        app().script().paths = {chosen};
        if (!app().saveProjectAsNew())
            return int(RetryFailed);
        const auto saved = objectsOf(app().project()->getDatabaseId(), copies.file(QStringLiteral("saved")));
        app().script().answers = {QMessageBox::Discard};
        if (!app().closeProject())
            return int(RetryFailed);
        ProjectFileTest::TestProject reopened(true);
        QString error;
        if (!openProject(reopened, chosen, {}, error, nullptr))
            return int(OpenFailed);
        const auto read = objectsOf(reopened.getDatabaseId(), copies.file(QStringLiteral("reopened")));
        if (saved.size() < 10 || read != saved) {
            for (const auto& [name, bytes] : saved) {
                const auto found = read.find(name);
                if (found == read.end() || found->second != bytes)
                    std::printf("differs: %s\n", qPrintable(name));
            }
            return int(ContentWrong);
        }
        return int(Saved);
    });
    EXPECT_EQ(result, Saved);
}

} // namespace SaveAsNewFaultTestFile
