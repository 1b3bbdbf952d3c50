// The controller copy of the open project ("Save Project for the
// controller"), written through the application's own command with a fault
// at each of its file calls. It packs the working folder the way a save does
// but writes a file of its own: whatever call fails or kills the process,
// that file is the one it replaced or a complete copy with the new content,
// the project file is never touched, and the export succeeds afterwards.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "failing_call_tally.h"
#include "fault_child.h"
#include "fault_injector.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace ControllerExportFaultTestFile {

using namespace SaveFault;
using namespace ShellTest;

class ControllerExportFaultInjection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!app().isLaunched()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            app().launch(progress);
        }
        flavour = chooseFlavour(false, QString());
        app().product.createProject = [this](bool forOpening) {
            return std::make_unique<VeskoProject>(*flavour, false, forOpening);
        };
        const int made = inChild([this] {
            ScriptedDialogs& dialogs = app().script();
            app().product.createProject = [this](bool forOpening) {
                return std::make_unique<VeskoProject>(*flavour, false, forOpening);
            };
            if (!app().newProject())
                return int(CreateFailed);
            nameGroups(app().project()->getDatabaseId(), QStringLiteral("first"));
            dialogs.paths = {original};
            return app().saveProject() ? int(Saved) : int(CreateFailed);
        });
        ASSERT_EQ(made, Saved);
        previous = readAll(original);
    }
    void TearDown() override { app().script(); }

    // A child's work: opens the project, renames its groups "second" and
    // exports the controller copy over the chosen file with the fault armed;
    // after a failure the export must succeed without it.
    int exportCopy(FaultInjector::Mode mode, long at)
    {
        ScriptedDialogs& dialogs = app().script();
        app().product.createProject = [this](bool forOpening) {
            return std::make_unique<VeskoProject>(*flavour, false, forOpening);
        };
        if (!app().openFile(original))
            return OpenFailed;
        nameGroups(app().project()->getDatabaseId(), QStringLiteral("second"));
        app().setProjectModified(true);
        dialogs.paths = {chosen};
        FaultInjector::arm(at, mode);
        const bool exported = VeskoLifeCycle::exportControllerProject(app(), nullptr);
        reportInjection();
        QFile::copy(chosen, probe);
        if (readAll(original) != previous)
            return OriginalChanged;
        if (!exported) {
            dialogs.paths = {chosen};
            if (!VeskoLifeCycle::exportControllerProject(app(), nullptr))
                return RetryFailed;
        }
        dialogs.answers = {QMessageBox::Discard};
        if (!app().closeProject())
            return RetryFailed;
        if (!holdsGroupsNamed(chosen, QStringLiteral("second")))
            return ContentWrong;
        return exported ? Saved : SavedOnRetry;
    }

    void reset()
    {
        ASSERT_TRUE(writeAll(original, previous));
        ASSERT_TRUE(writeAll(chosen, previous));
        QFile::remove(probe);
    }

    // How many calls an export without faults makes.
    void countCalls()
    {
        reset();
        ASSERT_EQ(inChild([this] { return exportCopy(FaultInjector::Mode::Count, 0); }), Saved);
        total = sharedReport().calls;
        ASSERT_GT(total, 0);
    }

    // Whether the file is the one the export replaced or a complete copy
    // with the new content (opened in a child). Two exports never write the
    // same bytes: each gives the database a new save identity.
    std::string whichFile(const QString& path)
    {
        const QByteArray bytes = readAll(path);
        if (bytes == previous)
            return "previous";
        const int opened = inChild([&] { return holdsGroupsNamed(path, QStringLiteral("second")) ? 0 : 1; });
        return opened == 0 ? "new" : "other";
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // A project file's lock is no file of a save: it is there while the
        // file is open, and one a killed copy left is taken by the next open
        // (see lockGone).
        for (const QString& path : {original, chosen, probe}) {
            names.removeAll(QFileInfo(path).fileName());
            names.removeAll(QFileInfo(WorkingFolder::fileLockPath(path)).fileName());
        }
        return names;
    }
    // No copy holds the file's lock any more, and none was left behind.
    static bool lockGone(const QString& path)
    {
        return !QFileInfo::exists(WorkingFolder::fileLockPath(path));
    }

    std::unique_ptr<FlavourDefinition> flavour;
    TestSupport::TempDir temp;
    QString original = temp.file(QStringLiteral("site.kvproj"));
    QString chosen = temp.file(QStringLiteral("site.upload.kvproj"));
    QString probe = temp.file(QStringLiteral("probe.kvproj"));
    QByteArray previous;
    long total = 0;
};

TEST_F(ControllerExportFaultInjection, TheCopyIsTheReplacedOrTheNewOneAtEveryFailingCall)
{
    countCalls();
    ASSERT_FALSE(HasFatalFailure());
    FailingCallTally tally("the export");
    for (long at = 1; at <= total; ++at) {
        reset();
        const int result = inChild([&] { return exportCopy(FaultInjector::Mode::Fail, at); });
        tally.check(at, result, sharedReport().call, whichFile(probe), leftovers());
    }
    const int failed = tally.failed();
    const std::string kinds = tally.toleratedKinds();
    std::printf("controller export, failing call: %ld injection points; %d failed and a second export succeeded, "
                "%ld went on and wrote the new copy (failed calls of kinds:%s)\n",
                total, failed, total - failed, kinds.c_str());
}

TEST_F(ControllerExportFaultInjection, TheCopyIsTheReplacedOrTheNewOneWhenKilledAtEveryCall)
{
    countCalls();
    ASSERT_FALSE(HasFatalFailure());
    int kept = 0;
    int replaced = 0;
    int leftBehind = 0;
    for (long at = 1; at <= total; ++at) {
        reset();
        const int result = inChild([&] { return exportCopy(FaultInjector::Mode::Kill, at); });
        EXPECT_EQ(result, -SIGKILL) << "call " << at << " was not reached";
        EXPECT_EQ(readAll(original), previous) << "killed at call " << at << ": the project file changed";
        const std::string found = whichFile(chosen);
        EXPECT_NE(found, "other") << "killed at call " << at << ": a third file";
        (found == "new" ? replaced : kept) += 1;
        const QStringList left = leftovers();
        leftBehind += int(left.size());
        // Reopened (the killed process held the lock), the export goes through.
        EXPECT_EQ(inChild([this] { return exportCopy(FaultInjector::Mode::Count, 0); }), Saved)
            << "after a kill at call " << at;
        EXPECT_EQ(leftovers(), left) << "the export after a kill at call " << at << " left files of its own";
        EXPECT_TRUE(lockGone(original)) << "the lock the kill at call " << at << " left was not taken and let go";
        for (const QString& name : left)
            QFile::remove(temp.file(name));
    }
    std::printf("controller export, killed at a call: %ld injection points; previous copy kept %d times, new copy "
                "%d times, %d temporary files left beside it\n",
                total, kept, replaced, leftBehind);
}

} // namespace ControllerExportFaultTestFile
