/*
 * Checks the in-memory list of recent paths, and its persistent form that mirrors the list into
 * numbered settings keys under a version prefix. Paths are normalised, put at the front without
 * duplicates and cut to a maximum length, with a signal when the list changes. The persistent
 * tests write keys through plain QSettings, run the class on the same store, and then compare the
 * keys or the loaded list. The fixture gives each test its own settings folder, so no state passes
 * between them.
 */
#include "pellin_widgets/persistent_recent_files.h"
#include "pellin_widgets/recent_files.h"

#include "pellin_core/settings/versioned_settings.h"

#include "signal_recorder.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace RecentFilesTestFile {

const QString Organisation = QStringLiteral("Kivorra Tests");
const QString Application = QStringLiteral("RecentFiles");
const QString Prefix = QStringLiteral("File/RecentFile");

class RecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The redirection has to come before a test creates its first QSettings, since setPath()
        // does not affect objects that already exist. Both formats are redirected so that neither
        // reaches the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    // An existing file, by its canonical path.
    QString touch(const QString& name)
    {
        const QString path = m_files.file(name);
        // The file is created before its path is resolved, because canonicalFilePath() returns an
        // empty string for a file that does not exist.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(path).canonicalFilePath();
    }

    // QSettings cannot be copied; returning the temporary directly works through guaranteed
    // elision. Used as raw().setValue(...), it is destroyed at the end of the statement, which
    // writes the change out for the next reader.
    QSettings raw() const { return QSettings(Organisation, Application); }

    TestSupport::TempDir m_config;
    TestSupport::TempDir m_files;
};

TEST_F(RecentFilesTest, AddingMovesListedPathsToTheFrontAndDropsTheOldest)
{
    RecentFiles files(5);
    SignalRecorder<> changed;
    QObject::connect(&files, &RecentFiles::changed, changed.slot());
    for (const char* name : {"/p/e", "/p/d", "/p/c", "/p/b", "/p/a"})
        files.add(QString::fromLatin1(name));
    EXPECT_EQ(files.getFiles(), (QStringList{"/p/a", "/p/b", "/p/c", "/p/d", "/p/e"}));

    EXPECT_TRUE(files.add("/p/c"));
    EXPECT_EQ(files.getFiles(), (QStringList{"/p/c", "/p/a", "/p/b", "/p/d", "/p/e"}));

    files.add("/p/f");
    EXPECT_EQ(files.getFiles(), (QStringList{"/p/f", "/p/c", "/p/a", "/p/b", "/p/d"}));
    // Five first additions, one move to the front and one addition that pushes out /p/e: 7
    // signals.
    EXPECT_EQ(changed.count(), 7);

    EXPECT_FALSE(files.add(QString()));
    EXPECT_EQ(changed.count(), 7);
}

TEST_F(RecentFilesTest, CaseInsensitiveListsKeepTheNewText)
{
    RecentFiles files(5);
    files.setCaseSensitivity(Qt::CaseInsensitive);
    files.add("/projects/a.lp");
    files.add("/projects/b.lp");
    files.add("/Projects/A.lp");
    // The match ignores case, but the new spelling replaces the old one, so two entries remain,
    // not three.
    EXPECT_EQ(files.getFiles(), (QStringList{"/Projects/A.lp", "/projects/b.lp"}));

    RecentFiles sensitive(5);
    sensitive.add("/projects/a.lp");
    sensitive.add("/Projects/A.lp");
    EXPECT_EQ(sensitive.getFiles().size(), 2);
}

TEST_F(RecentFilesTest, PathsAreNormalised)
{
    RecentFiles files(5);
    files.add("/missing//folder/../x.lp");
    // The file does not exist, so the path can be cleaned only as text: the double slash goes and
    // "folder/.." cancels out. An existing link, as below, is replaced by its target.
    EXPECT_EQ(files.getFiles(), QStringList{"/missing/x.lp"});

    const QString real = touch("real.lp");
    QFile::link(real, m_files.file("link.lp"));
    files.add(m_files.file("link.lp"));
    EXPECT_EQ(files.getFiles().first(), real);

    SignalRecorder<> changed;
    QObject::connect(&files, &RecentFiles::changed, changed.slot());
    EXPECT_FALSE(files.remove("/elsewhere"));
    EXPECT_EQ(changed.count(), 0);
    // The argument is normalised like an added path; otherwise "/missing/./x.lp" would not match
    // the stored "/missing/x.lp".
    EXPECT_TRUE(files.remove("/missing/./x.lp"));
    EXPECT_EQ(changed.count(), 1);
    files.clear();
    files.clear();
    // One signal from remove() and one from the first clear(). Clearing an empty list is silent.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RecentFilesTest, RemovingTheSecondOfThreeRewritesTheKeysInEveryVersion)
{
    // Keys 3 to 5 left by an older version and by this one.
    for (int i = 1; i <= 5; ++i) {
        raw().setValue(QStringLiteral("2.0.0/File/RecentFile%1").arg(i), "/old");
        raw().setValue(QStringLiteral("2.1.1/File/RecentFile%1").arg(i), "/old");
    }
    // This key belongs to a version above the current 2.1.1, so the rewrite must leave it alone.
    raw().setValue("3.0.0/File/RecentFile4", "/newer");
    VersionedSettings settings(Organisation, Application, SoftwareVersion(2, 1, 1));
    PersistentRecentFiles files(settings, Prefix, 5);
    const QString a = touch("a.lp");
    const QString b = touch("b.lp");
    const QString c = touch("c.lp");
    files.add(c);
    files.add(b);
    files.add(a);

    EXPECT_TRUE(files.remove(b));
    QSettings store = raw();
    EXPECT_EQ(store.value("2.1.1/File/RecentFile1").toString(), a);
    EXPECT_EQ(store.value("2.1.1/File/RecentFile2").toString(), c);
    // Two paths remain, so keys 3 to 5 are surplus and must go from the current version and from
    // the older one.
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(store.contains(QStringLiteral("2.1.1/File/RecentFile%1").arg(i))) << i;
        EXPECT_FALSE(store.contains(QStringLiteral("2.0.0/File/RecentFile%1").arg(i))) << i;
    }
    EXPECT_TRUE(store.contains("3.0.0/File/RecentFile4"));
}

TEST_F(RecentFilesTest, LoadingSkipsGapsMissingFilesAndNonTexts)
{
    const QString first = touch("first.lp");
    const QString third = touch("third.lp");
    raw().setValue("2.1.1/File/RecentFile1", first);
    raw().setValue("2.1.1/File/RecentFile3", third);
    raw().setValue("2.0.0/File/RecentFile4", m_files.file("gone.lp"));
    // A list of strings is not a single path, so slot 5 is skipped although both files exist. Slot
    // 2 is absent and the file of slot 4 was never created, which leaves slots 1 and 3.
    raw().setValue("2.1.1/File/RecentFile5", QStringList{third, first});
    VersionedSettings settings(Organisation, Application, SoftwareVersion(2, 1, 1));
    PersistentRecentFiles files(settings, Prefix, 5);
    SignalRecorder<> changed;
    QObject::connect(&files, &RecentFiles::changed, changed.slot());

    files.load();
    EXPECT_EQ(files.getFiles(), (QStringList{first, third}));
    // Loading fills the list without announcing a change.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace RecentFilesTestFile
