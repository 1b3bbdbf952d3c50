// The file dialogs' own rules (remembered locations, cleaned names, forced
// extensions, overwrite questions) with the standard dialogs answered by a
// fake, and file comparison over real files.

#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace FileDialogsTestFile {

// Stands in for the standard dialogs: a test sets chosen and answer beforehand, and the calls note
// what they were asked. The lists grow over a whole test, so checks of the latest call use last().
struct FakeDialogs : DialogService
{
    // An empty chosen path plays the part of a cancelled dialog.
    QString getSaveFileName(QWidget*, const QString&, const QString& start, const QString& filter) override
    {
        starts << start;
        filters << filter;
        // What the remembered location holds while the dialog is open.
        return chosen;
    }
    QString getOpenFileName(QWidget*, const QString&, const QString& start, const QString&, QString*) override
    {
        starts << start;
        return chosen;
    }
    int showMessage(QWidget*, QMessageBox::Icon, const QString& title, const QString& text, const QString&,
                    const QList<Button>&) override
    {
        titles << title;
        texts << text;
        // The store is read while the question is open, as a look after the call could not tell
        // whether the location was written before or after the answer.
        storedWhenAsked = store.value(key, QString()).toString();
        return answer;
    }

    // A store of its own, emptied when the test ends.
    VersionedSettings store{QStringLiteral("Kivorra Tests"), QStringLiteral("FileDialogs"), SoftwareVersion(2, 1, 1)};
    QString key = QStringLiteral("Test/FileDialogs");
    QString chosen;
    // The answer goes back as the message's result: 0 agrees to an overwrite and 2 declines it.
    // Tests that leave it alone therefore agree.
    int answer = 0;
    QStringList starts, filters, titles, texts;
    QString storedWhenAsked;
};

class FileDialogsTest : public ::testing::Test
{
protected:
    // Opens the same settings by organisation and application name and empties them, so that no
    // remembered location reaches the next test.
    void TearDown() override { QSettings(QStringLiteral("Kivorra Tests"), QStringLiteral("FileDialogs")).clear(); }
    // The result points to the store inside the fixture and is valid only as long as the fixture
    // lives. Documents is the fallback when nothing is remembered.
    RememberedLocation location()
    {
        return {&dialogs.store, dialogs.key, QStandardPaths::DocumentsLocation, QString()};
    }
    // Runs one save dialog that returns the given path, with title, filter name and extension
    // fixed. The outcome comes back twice: as the path, empty on failure or refusal, and as the
    // status.
    QString save(const QString& chosen, int flags, int* status, const QString& proposed = {})
    {
        dialogs.chosen = chosen;
        return FileDialogs::chooseFileToSave(dialogs, nullptr, QStringLiteral("Save"), QStringLiteral("Projects"),
                                             QStringLiteral("kivorra"), proposed, location(), flags, status);
    }

    TestSupport::TempDir temp;
    FakeDialogs dialogs;
};

TEST_F(FileDialogsTest, ChosenNamesAreCleanedAndGetTheExtension)
{
    struct Case
    {
        const char* chosen;
        const char* result;
    };
    // Forbidden characters become underscores and a leading dot is dropped. The extension is then
    // added unless the name already ends in it: "a*b?c" turns into "a_b_c" and then
    // "a_b_c.kivorra".
    const Case cases[] = {
        {"a:b", "a_b.kivorra"},
        {"plan.kivorra", "plan.kivorra"},
        {"plan.KIVORRA", "plan.KIVORRA.kivorra"}, // the test is case-sensitive
        {".hidden", "hidden.kivorra"},
        {"a*b?c", "a_b_c.kivorra"},
    };
    for (const Case& c : cases) {
        // The status starts afresh in each round, so the outcome of an earlier case cannot pass
        // for this one.
        int status = -1;
        const QString path = save(temp.file(QString::fromUtf8(c.chosen)), 0, &status);
        EXPECT_EQ(path, temp.file(QString::fromUtf8(c.result))) << c.chosen;
        EXPECT_EQ(status, FileDialogs::Accepted);
    }
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("Projects (*.kivorra)"));
}

TEST_F(FileDialogsTest, TheLocationIsStoredBeforeTheOverwriteQuestion)
{
    const QString existing = temp.file(QStringLiteral("plan.kivorra"));
    // Creates an empty file, since the overwrite question is asked for an existing one. The
    // temporary QFile closes it again at once.
    QFile(existing).open(QIODevice::WriteOnly);
    dialogs.answer = 2; // Cancel
    int status = -1;
    EXPECT_TRUE(save(existing, FileDialogs::ConfirmOverwrite, &status).isEmpty());
    EXPECT_EQ(status, FileDialogs::OverwriteDeclined);
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Overwrite")});
    // The location is already stored when the question appears, so it stays remembered although
    // the overwrite is then declined.
    EXPECT_EQ(dialogs.storedWhenAsked, existing);
    EXPECT_TRUE(QFile::exists(existing));

    // The next dialog starts at the remembered file, joined with a proposal in its folder.
    save(QString(), 0, &status, QStringLiteral("other.kivorra"));
    EXPECT_EQ(status, FileDialogs::Cancelled);
    EXPECT_EQ(dialogs.starts.last(), temp.file(QStringLiteral("other.kivorra")));
}

TEST_F(FileDialogsTest, AnExistingFileThatCannotBeRemovedIsReported)
{
    // A folder in the file's place: it exists and QFile cannot remove it,
    // whoever runs the test.
    const QString existing = temp.file(QStringLiteral("plan.kivorra"));
    QDir().mkpath(existing + QStringLiteral("/inside"));
    int status = -1;
    // The answer is still 0, so the overwrite is agreed to and the attempt at removal follows.
    EXPECT_TRUE(save(existing, FileDialogs::ConfirmOverwrite | FileDialogs::RemoveExisting, &status).isEmpty());
    EXPECT_EQ(status, FileDialogs::RemoveFailed);
    // The overwrite question came first, so the failure report is the last text.
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Failed to remove %1").arg(existing));
}

TEST_F(FileDialogsTest, AgreedOverwriteWithRemovalDeletesTheFile)
{
    const QString existing = temp.file(QStringLiteral("plan.kivorra"));
    QFile(existing).open(QIODevice::WriteOnly);
    dialogs.answer = 0;
    int status = -1;
    // The path is returned although its file is now gone: with RemoveExisting the caller gets a
    // free name to write to.
    EXPECT_EQ(save(existing, FileDialogs::ConfirmOverwrite | FileDialogs::RemoveExisting, &status), existing);
    EXPECT_EQ(status, FileDialogs::Accepted);
    EXPECT_FALSE(QFile::exists(existing));
}

TEST_F(FileDialogsTest, ARememberedFileThatIsGoneFallsBackToItsFolder)
{
    dialogs.store.setValue(dialogs.key, temp.file(QStringLiteral("gone.kivorra")));
    // The remembered file does not exist, so its folder is used instead, whichever value the
    // second argument has.
    EXPECT_EQ(FileDialogs::initialFolder(location(), false), temp.path());
    EXPECT_EQ(FileDialogs::initialFolder(location(), true), temp.path());
    dialogs.store.setValue(dialogs.key, QString());
    // Without settings or a key, the standard location and the subfolder alone decide the result.
    const RememberedLocation sub{nullptr, QString(), QStandardPaths::TempLocation,
                                 QStringLiteral("kivorra_dialogs_test")};
    // The subfolder exists once this call returns. It lies outside the fixture's own folder, which
    // is why it is removed by hand below.
    const QString made = FileDialogs::initialFolder(sub, true);
    EXPECT_TRUE(QFileInfo(made).isDir());
    QDir(made).removeRecursively();
}

TEST_F(FileDialogsTest, TheChoiceIsRememberedOnlyInTheStoreTheLocationNames)
{
    // The program's own settings may already hold something under this key, so the value is noted
    // and compared afterwards instead of being taken as empty.
    const QString program = VersionedSettings::instance().value(dialogs.key, QString()).toString();
    const QString chosen = temp.file(QStringLiteral("plan.kivorra"));
    // The file has to exist for the last initialFolder check on it: an existing remembered file is
    // returned itself, a missing one gives its folder.
    QFile(chosen).open(QIODevice::WriteOnly);
    dialogs.chosen = chosen;
    EXPECT_EQ(FileDialogs::chooseFileToOpen(dialogs, nullptr, location(), QString(), QStringLiteral("Open"), QString()),
              chosen);
    EXPECT_EQ(dialogs.store.value(dialogs.key).toString(), chosen);
    EXPECT_EQ(VersionedSettings::instance().value(dialogs.key, QString()).toString(), program);
    EXPECT_EQ(FileDialogs::initialFolder(location(), false), chosen);

    // Without a store the key is neither read nor written.
    RememberedLocation nowhere = location();
    // The key stays the same and only the store is taken away. A different file is chosen next, so
    // that a write to the old store would show.
    nowhere.settings = nullptr;
    dialogs.chosen = temp.file(QStringLiteral("other.kivorra"));
    FileDialogs::chooseFileToOpen(dialogs, nullptr, nowhere, QString(), QStringLiteral("Open"), QString());
    EXPECT_EQ(dialogs.store.value(dialogs.key).toString(), chosen);
    // The store still remembers a file under this key, yet the result is Documents, which shows
    // that the key was not read.
    EXPECT_EQ(FileDialogs::initialFolder(nowhere, false),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

TEST_F(FileDialogsTest, SameFileContentComparesDigests)
{
    const QString a = temp.file(QStringLiteral("a")), b = temp.file(QStringLiteral("b")), c = temp.file(QStringLiteral("c"));
    // Seven bytes over 3 MiB, so a reader that works in blocks of a power of two also meets a
    // short last block.
    const QByteArray big(3 * 1024 * 1024 + 7, 'x');
    // Each file is closed, and its data written out, when its QFile leaves the loop body.
    for (const QString& path : {a, b}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(big);
    }
    QFile other(c);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Same length, with a difference in the last byte alone: comparing sizes or the beginning of
    // the files would not notice it.
    other.write(big.left(big.size() - 1) + 'y');
    // This QFile lives until the end of the test, so it is closed here to get its data onto disk
    // before the comparison.
    other.close();
    EXPECT_TRUE(FileDialogs::sameFileContent(a, b));
    EXPECT_FALSE(FileDialogs::sameFileContent(a, c));
    const QString missing = temp.file(QStringLiteral("missing"));
    // Two missing files count as the same, so a true result does not prove that the files exist. A
    // missing file or an empty path against a real file gives false.
    EXPECT_TRUE(FileDialogs::sameFileContent(missing, missing));
    EXPECT_FALSE(FileDialogs::sameFileContent(a, missing));
    EXPECT_FALSE(FileDialogs::sameFileContent(a, QString()));
}

} // namespace FileDialogsTestFile
