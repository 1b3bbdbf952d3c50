// A save that fails or is killed at any of its file calls leaves the project
// file as it was or as the save meant it, never anything else. A saved
// project is saved again in a child process with a fault at call N, for
// every call the save makes: once the call fails (a full disk, an I/O error,
// a refused permission), once the process is killed there. The file on disk
// must then be byte for byte the previous file or the file a save without
// faults writes; a later save must succeed, leave the new content, and the
// next opening must take the lock the killed process held.

#include "failing_call_tally.h"
#include "fault_child.h"
#include "fault_injector.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace SaveFaultInjectionFile {

using namespace ProjectFileTest;
using namespace SaveFault;

// A child's work: opens the file, renames the groups "second", saves it over
// itself with the fault armed; on a failed save copies what the file is now
// to probe and saves again without a fault. A save that succeeded must leave
// a file that opens with the new names.
int saveSecond(const QString& path, FaultInjector::Mode mode, long at, const QString& probe)
{
    bool firstSaved = false;
    {
        TestProject project(true);
        QString error;
        if (!openProject(project, path, {}, error, nullptr))
            return OpenFailed;
        nameGroups(project.getDatabaseId(), QStringLiteral("second"));
        FaultInjector::arm(at, mode);
        const bool saved = saveProject(project, path, error);
        reportInjection();
        if (!probe.isEmpty())
            QFile::copy(path, probe);
        firstSaved = saved;
        if (!saved && !saveProject(project, path, error))
            return RetryFailed;
    }
    if (!holdsGroupsNamed(path, QStringLiteral("second")))
        return ContentWrong;
    return firstSaved ? Saved : SavedOnRetry;
}

class SaveFaultInjection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const int made = inChild([this] {
            {
                TestProject project(true);
                QString error;
                if (!createProject(project, TarnelProjectInitialiser(), error))
                    return int(CreateFailed);
                nameGroups(project.getDatabaseId(), QStringLiteral("first"));
                if (!saveProject(project, path, error))
                    return int(CreateFailed);
            }
            return holdsGroupsNamed(path, QStringLiteral("first")) ? int(Saved) : int(ContentWrong);
        });
        ASSERT_EQ(made, Saved);
        previous = readAll(path);
    }

    // Saves "second" over the previous file without faults: the reference
    // file, and how many calls the save makes.
    void makeReference()
    {
        ASSERT_TRUE(writeAll(path, previous));
        ASSERT_EQ(inChild([this] { return saveSecond(path, FaultInjector::Mode::Count, 0, QString()); }), Saved);
        total = sharedReport().calls;
        reference = readAll(path);
        ASSERT_NE(reference, previous);
        // The comparison byte for byte holds only if a second save writes the same bytes.
        ASSERT_TRUE(writeAll(path, previous));
        ASSERT_EQ(inChild([this] { return saveSecond(path, FaultInjector::Mode::Count, 0, QString()); }), Saved);
        ASSERT_EQ(readAll(path), reference) << "two saves without faults wrote different files";
        ASSERT_GT(total, 0);
    }

    // "previous" or "new" for a file that is one of the two, else "other".
    std::string whichFile(const QByteArray& bytes) const
    {
        if (bytes == previous)
            return "previous";
        return bytes == reference ? "new" : "other";
    }

    // Files beside the project file that no save of it should leave.
    QStringList leftovers() const
    {
        QStringList names = QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("site.kivorra"));
        names.removeAll(QStringLiteral("probe.kivorra"));
        return names;
    }

    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("site.kivorra"));
    QString probe = temp.file(QStringLiteral("probe.kivorra"));
    QByteArray previous;
    QByteArray reference;
    long total = 0;
};

TEST_F(SaveFaultInjection, SaveLeavesThePreviousOrTheNewFileAtEveryFailingCall)
{
    makeReference();
    ASSERT_FALSE(HasFatalFailure());
    FailingCallTally tally("the save");
    for (long at = 1; at <= total; ++at) {
        ASSERT_TRUE(writeAll(path, previous));
        QFile::remove(probe);
        const int result = inChild([&] { return saveSecond(path, FaultInjector::Mode::Fail, at, probe); });
        tally.check(at, result, sharedReport().call, whichFile(readAll(probe)), leftovers());
    }
    const int failed = tally.failed();
    const std::string kinds = tally.toleratedKinds();
    std::printf("save, failing call: %ld injection points; %d saves failed and were retried with success, "
                "%ld went on and wrote the new file (failed calls of kinds:%s)\n",
                total, failed, total - failed, kinds.c_str());
}

TEST_F(SaveFaultInjection, SaveLeavesThePreviousOrTheNewFileWhenKilledAtEveryCall)
{
    makeReference();
    ASSERT_FALSE(HasFatalFailure());
    int previousKept = 0;
    int replaced = 0;
    int leftBehind = 0;
    for (long at = 1; at <= total; ++at) {
        ASSERT_TRUE(writeAll(path, previous));
        const int result = inChild([&] { return saveSecond(path, FaultInjector::Mode::Kill, at, QString()); });
        EXPECT_EQ(result, -SIGKILL) << "call " << at << " was not reached";
        const std::string found = whichFile(readAll(path));
        EXPECT_NE(found, "other") << "killed at call " << at << ": a third file";
        (found == "new" ? replaced : previousKept) += 1;
        // A process killed between naming its finished temporary file and
        // renaming it over the project file leaves that file; the next
        // opening of the project, which holds its lock, removes it.
        const QStringList left = leftovers();
        leftBehind += int(left.size());
        // The killed process held the working folder's lock: the next
        // opening takes it, and its save goes through.
        const int later = inChild([&] { return saveSecond(path, FaultInjector::Mode::Count, 0, QString()); });
        EXPECT_EQ(later, Saved) << "after a kill at call " << at;
        // Killed after the new file took its name (at the sync of its
        // folder), the save left the new file; the later save starts from
        // it and adds its own history entry, so only its content (checked by
        // saveSecond) is the same, not its bytes.
        if (found == "previous")
            EXPECT_EQ(readAll(path), reference) << "after a kill at call " << at;
        EXPECT_EQ(leftovers(), QStringList()) << "after a kill at call " << at << ", the next open and save left "
                                              << left.join(' ').toStdString();
    }
    std::printf("save, killed at a call: %ld injection points; previous file kept %d times, new file %d times, "
                "%d temporary files left beside it, each removed by the next open\n",
                total, previousKept, replaced, leftBehind);
}

} // namespace SaveFaultInjectionFile
