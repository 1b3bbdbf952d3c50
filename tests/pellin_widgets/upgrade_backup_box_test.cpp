// The backup offered before an older project is converted, shown with the
// real message box and file dialog of the offscreen platform and answered by
// a zero-time timer, as a user would click.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/shell_test_app.h"
#include "project_file/default_objects.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace UpgradeBackupBoxTestFile {

using namespace ShellTest;

// A file that cannot be opened reads as empty, so comparing it with non-empty stored bytes fails
// the test instead of stopping it.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the first modal widget of type W once it shows.
template <class W>
void whenShown(const std::function<void(W&)>& answer)
{
    // Call this before the code that opens the dialog: that code blocks in the dialog's own event
    // loop, and the timer fires there. The lambda keeps a copy of `answer`, which therefore
    // outlives this call.
    QTimer::singleShot(0, [answer] {
        if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget())) {
            answer(*widget);
            return;
        }
        // Nothing modal is up yet, or it is of another type, such as the message box while a file
        // dialog is awaited. The wait is queued again for a later turn of the event loop.
        whenShown<W>(answer);
    });
}

// Gives each test an older project file at `path`, its bytes in `stored` and an application that
// asks with real dialogs. A test queues its answers first, then calls openFile and compares the
// file with `stored`.
class BackupBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!app().isLaunched()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            app().launch(progress);
        }
        app().backups = 0;
        // The failing upgrade hook of one test captures that test's locals by reference, so hooks
        // must be cleared before another test opens a file.
        app().hooks = {};
        app().activationChanges = false;
        ScriptedDialogs& scripted = app().script();
        scripted.answers = {QMessageBox::Discard};
        // An older file: a saved project whose members carry an older version.
        {
            // The scope ends this project before the file is opened again below.
            ProjectFileTest::TestProject project;
            QString error;
            ASSERT_TRUE(::createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
            ASSERT_TRUE(::saveProject(project, path, error)) << error.toStdString();
        }
        {
            ProjectFileTest::TestProject editor;
            QString error;
            ASSERT_TRUE(::openProject(editor, path, {}, error, nullptr)) << error.toStdString();
            // The version is lowered in the archive of the opened project's folder; the save that
            // follows carries it into the file at `path`.
            ProjectFileTest::setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 790);
            ASSERT_TRUE(editor.save(path, nullptr));
        }
        // Taken after the last write of the set-up, so a later difference can only come from the
        // test's own openFile.
        stored = readFile(path);
        // From here on questions appear as widgets that whenShown can find.
        app().setDialogService(std::make_unique<DialogService>());
    }

    void TearDown() override
    {
        app().script().answers = {QMessageBox::Discard};
        // Some tests end with a project open and others with none; this runs in both cases.
        app().closeProject();
    }

    // Answers the backup box with the button, after checking what it asks.
    void answerBox(QMessageBox::StandardButton button)
    {
        // The lambda runs after answerBox has returned, so it holds the button by value. The texts
        // are copied before the click, which closes the box.
        whenShown<QMessageBox>([this, button](QMessageBox& box) {
            seenTitle = box.windowTitle();
            seenQuestion = box.informativeText();
            seenButtons = box.standardButtons();
            box.button(button)->click();
        });
    }

    // Must stay declared before `path`, whose initialiser uses it.
    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("atrium.kivorra"));
    QByteArray stored;
    QString seenTitle;
    QString seenQuestion;
    QMessageBox::StandardButtons seenButtons;
};

TEST_F(BackupBox, CancelCancelsTheOpenWithNothingChanged)
{
    answerBox(QMessageBox::Cancel);
    EXPECT_FALSE(app().openFile(path));
    EXPECT_EQ(seenTitle, QStringLiteral("Save a backup"));
    EXPECT_EQ(seenQuestion,
              QStringLiteral("Do you want to save a backup of the current file before making any changes?"));
    EXPECT_EQ(seenButtons, QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel);
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_EQ(readFile(path), stored);
}

TEST_F(BackupBox, IgnoreOpensWithoutACopy)
{
    answerBox(QMessageBox::Ignore);
    ASSERT_TRUE(app().openFile(path));
    // The conversion changed the project in memory, so it counts as modified although the file on
    // disk keeps its old bytes.
    EXPECT_TRUE(app().project()->isModified());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("atrium.kivorra")});
    EXPECT_EQ(readFile(path), stored);
}

TEST_F(BackupBox, SaveCopiesTheFileToTheChosenName)
{
    const QString copy = temp.file(QStringLiteral("kept.kivorra"));
    QString proposed;
    answerBox(QMessageBox::Save);
    // Both waits are queued before the open. This one passes over the message box, because the
    // cast to QFileDialog fails, until the file dialog is the active one.
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        // The proposal is read before selectFile replaces it.
        proposed = dialog.selectedFiles().value(0);
        dialog.selectFile(copy);
        // As the user's click on the accept button does.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    ASSERT_TRUE(app().openFile(path));
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith(QStringLiteral("atrium.bck_"))) << proposed.toStdString();
    EXPECT_EQ(readFile(copy), stored);
    EXPECT_EQ(readFile(path), stored);
    EXPECT_TRUE(app().project()->isModified());
}

TEST_F(BackupBox, CancellingTheFileDialogCancelsTheOpen)
{
    answerBox(QMessageBox::Save);
    // Leaving the file dialog gives up the whole open; it does not count as going on without a
    // backup, as Ignore does.
    whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(app().openFile(path));
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("atrium.kivorra")});
    EXPECT_EQ(readFile(path), stored);
}

// A conversion that fails: the user is told the archive error's own text,
// nothing is opened and the file stays as it was.
TEST_F(BackupBox, AFailedConversionTellsItsArchiveErrorAndOpensNothing)
{
    QString thrown;
    app().hooks.upgrade = [&](TarnelEditorProject& project, quint16) -> int {
        const Archive::archive_exception failure(Archive::IdAllocationFailedOnAdd, Archive::NO_ID, 46,
                                                 project.getDatabaseId());
        // The text is kept before the throw so that it can be compared with what the user is told.
        thrown = QString::fromLatin1(failure.what());
        throw failure;
    };
    QString toldText;
    QString toldInformative;
    whenShown<QMessageBox>([&](QMessageBox& backup) {
        seenTitle = backup.windowTitle();
        // Click first, then queue the next wait. Both boxes are QMessageBox, so a second wait
        // queued at the start could catch the backup box instead of the failure.
        backup.button(QMessageBox::Ignore)->click();
        // The next box shown is the open's failure.
        whenShown<QMessageBox>([&](QMessageBox& failure) {
            toldText = failure.text();
            toldInformative = failure.informativeText();
            failure.button(QMessageBox::Ok)->click();
        });
    });
    EXPECT_FALSE(app().openFile(path));
    EXPECT_EQ(seenTitle, QStringLiteral("Save a backup"));
    // Also proves that the hook ran, since `thrown` starts out empty. NO_ID prints as 4294967295,
    // the largest 32-bit value; the comparison stops before the database id, which is not fixed.
    ASSERT_TRUE(thrown.startsWith(QStringLiteral("Archive error 16 (ObjId 4294967295, ArrayId 46, dbId ")))
        << thrown.toStdString();
    EXPECT_EQ(toldText, QStringLiteral("Failed to open the project"));
    EXPECT_EQ(toldInformative, thrown);
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_EQ(readFile(path), stored);
}

} // namespace UpgradeBackupBoxTestFile
