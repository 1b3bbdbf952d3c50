/*
 * Checks a settings store that keeps its values in one group per software version and can look
 * back into the groups of older versions. The tests plant or inspect keys through raw(), which
 * sees the full key with its version prefix, and act through a VersionedSettings built for a
 * chosen running version, mostly 2.1.1. Both work on the same store, so a change made through one
 * is visible through the other. The last tests look at the file itself to see when it is written.
 */
#include "pellin_core/settings/versioned_settings.h"

#include "settings_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace VersionedSettingsTestFile {

using V = SoftwareVersion;

using VersionedSettingsTest = SettingsFixture;

// VersionedSettings is a QObject and not movable: build it in place.
#define MAKE_SETTINGS(name, version) VersionedSettings name(organisation(), application(), version)

TEST_F(VersionedSettingsTest, OlderVersionsAreListedNewestFirstAndNewerOnesIgnored)
{
    {
        // The block ends this store before the versioned settings are built and read the groups.
        QSettings store = raw();
        store.setValue("2.0.0/a", 1);
        store.setValue("2.1.0/a", 1);
        store.setValue("3.0.0/a", 1);
        store.setValue("2.1.1/a", 1);
        store.setValue("Geometry/Size", 3);
        store.setValue("File/RecentFile1", "/x");
        store.setValue("2.1.1.RC2/a", 1);
        store.setValue("0.0.0/a", 1);
        store.setValue("banana/a", 1);
    }
    MAKE_SETTINGS(settings, V(2, 1, 1));
    EXPECT_EQ(settings.getVersionGroup(), "2.1.1");
    // Of the nine keys planted, three groups remain. 3.0.0 is newer, 2.1.1 is the running version,
    // and 0.0.0, banana, Geometry and File do not count as versions. The release candidate of
    // 2.1.1 is older than 2.1.1 itself and so leads the list.
    EXPECT_EQ(settings.getOlderVersionGroups(), (QStringList{"2.1.1.RC2", "2.1.0", "2.0.0"}));
}

TEST_F(VersionedSettingsTest, PreReleasesOrderBeforeTheirRelease)
{
    struct Row
    {
        V older;
        V newer;
    };
    // The stage decides before the number does: Beta 5 is older than ReleaseCandidate 1, and Debug
    // 9 older than Beta 1.
    const Row rows[] = {
        {V(2, 1, 1, V::ReleaseCandidate, 2), V(2, 1, 1)},
        {V(2, 1, 1, V::Beta, 5), V(2, 1, 1, V::ReleaseCandidate, 1)},
        {V(2, 1, 1, V::Debug, 9), V(2, 1, 1, V::Beta, 1)},
    };
    for (const Row& row : rows) {
        raw().setValue(row.older.toString(true) + "/k", "old");
        MAKE_SETTINGS(settings, row.newer);
        // No third argument is given, so this also shows that a plain read inherits.
        EXPECT_EQ(settings.value("k", "none").toString(), "old") << row.newer.toString(true).toStdString();
        // Without this, the groups of one row would still be there as older versions for the next.
        raw().clear();
    }
}

TEST_F(VersionedSettingsTest, InheritedValueIsCopiedIntoTheRunningVersion)
{
    raw().setValue("2.0.0/Preference/Key", "from 2.0");
    raw().setValue("2.1.0/Other", 1);
    MAKE_SETTINGS(settings, V(2, 1, 1));

    // 2.1.0 exists but lacks the key, so the walk passes over it to 2.0.0. The value found is then
    // stored under 2.1.1.
    EXPECT_EQ(settings.value("Preference/Key", "default", true).toString(), "from 2.0");
    EXPECT_EQ(raw().value("2.1.1/Preference/Key").toString(), "from 2.0");
    // The second read is served by the running version, even after the old group is gone.
    raw().remove("2.0.0");
    EXPECT_EQ(settings.value("Preference/Key", "default", true).toString(), "from 2.0");
}

TEST_F(VersionedSettingsTest, AVersionThatCutsInheritanceStopsTheWalk)
{
    raw().setValue("2.0.0/Key", "from 2.0");
    // The flag sits in the middle version: it cuts off what is older than 2.1.0, here the only
    // group that has the key.
    raw().setValue("2.1.0/InheritsOlderVersions", false);
    MAKE_SETTINGS(settings, V(2, 1, 1));

    EXPECT_EQ(settings.value("Key", "default", true).toString(), "default");
    // The default is handed back but not stored, unlike an inherited value.
    EXPECT_FALSE(raw().contains("2.1.1/Key"));
}

TEST_F(VersionedSettingsTest, AReadWithoutInheritanceNeverLooksBack)
{
    raw().setValue("2.1.0/Key", "old");
    MAKE_SETTINGS(settings, V(2, 1, 1));
    EXPECT_EQ(settings.value("Key", "default", false).toString(), "default");
    EXPECT_FALSE(raw().contains("2.1.1/Key"));
}

TEST_F(VersionedSettingsTest, NonVersionGroupsAreNeverReadThroughTheVersionLogic)
{
    raw().setValue("Geometry/Size", 7);
    raw().setValue("File/RecentFile1", "/a");
    MAKE_SETTINGS(settings, V(2, 1, 1));
    // Neither the bare key nor the one with its group finds the value, even with inheritance on.
    EXPECT_FALSE(settings.value("Size", QVariant(), true).isValid());
    EXPECT_FALSE(settings.value("Geometry/Size", QVariant(), true).isValid());
    EXPECT_FALSE(settings.value("RecentFile1", QVariant(), true).isValid());
    EXPECT_TRUE(settings.getOlderVersionGroups().isEmpty());
    // This call reaches such groups, and gives names relative to the group: Size, not
    // Geometry/Size.
    EXPECT_EQ(settings.unversionedChildKeys("Geometry"), QStringList{"Size"});
}

TEST_F(VersionedSettingsTest, NonCanonicalGroupNamesAreNeverMatched)
{
    raw().setValue("2.1/Key", "written as 2.1");
    MAKE_SETTINGS(settings, V(2, 1, 1));
    // The name 2.1 is read as version 2.1.0 and listed in that spelling. A lookup then goes to
    // 2.1.0/Key, which does not exist, so the value under 2.1 stays out of reach.
    EXPECT_EQ(settings.getOlderVersionGroups(), QStringList{"2.1.0"});
    EXPECT_EQ(settings.value("Key", "default").toString(), "default");
}

TEST_F(VersionedSettingsTest, ClearOnStartupKeepsOnlyNewerVersionsAndTheTwoFlags)
{
    raw().setValue("2.0.0/Key", 1);
    raw().setValue("3.0.0/Key", "newer");
    raw().setValue("Geometry/Size", 1);
    raw().setValue("TopLevel", 1);
    raw().setValue("2.1.1/Key", 1);
    {
        MAKE_SETTINGS(first, V(2, 1, 1));
        // This only leaves a mark in the store; the clearing happens when the next settings object
        // for the version is built.
        first.clearOnNextStart();
    }
    MAKE_SETTINGS(settings, V(2, 1, 1));

    QSettings store = raw();
    QStringList keys = store.allKeys();
    keys.sort();
    // Older versions, unversioned keys and the running version's own Key are gone. The first flag
    // is back to false, so the next start does not clear again, and the second keeps older groups
    // from being inherited.
    EXPECT_EQ(keys, (QStringList{"2.1.1/ClearSettingsOnStartup", "2.1.1/InheritsOlderVersions", "3.0.0/Key"}));
    EXPECT_FALSE(store.value("2.1.1/ClearSettingsOnStartup").toBool());
    EXPECT_FALSE(store.value("2.1.1/InheritsOlderVersions").toBool());
    EXPECT_EQ(store.value("3.0.0/Key").toString(), "newer");
    EXPECT_TRUE(settings.getOlderVersionGroups().isEmpty());
}

TEST_F(VersionedSettingsTest, ListReadCompletesFromOlderVersionsUpToTheMaximum)
{
    raw().setValue("2.1.1/List", QVariantList{"a", "b"});
    raw().setValue("2.1.0/List", QVariantList{"a", "c", "d"});
    raw().setValue("2.0.0/List", QVariantList{"e", "f", "g"});
    MAKE_SETTINGS(settings, V(2, 1, 1));

    // The running version gives a and b, 2.1.0 adds c and d because a is there already, and 2.0.0
    // adds e, which makes five. The values f and g no longer fit.
    EXPECT_EQ(settings.listValue("List", 5, true), (QVariantList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(settings.listValue("List", 5, false), (QVariantList{"a", "b"}));
    // Nothing was written back.
    EXPECT_EQ(raw().value("2.1.1/List").toList().size(), 2);
}

TEST_F(VersionedSettingsTest, PrependMovesAnExistingValueAndDropsTheLastOfAFullList)
{
    MAKE_SETTINGS(settings, V(2, 1, 1));
    settings.setValue("List", QVariantList{"a", "b", "c"});
    settings.prependToList("List", "c", 3);
    // The value c was in the list already, so it moves to the front and nothing is dropped.
    EXPECT_EQ(settings.listValue("List", 3, false), (QVariantList{"c", "a", "b"}));
    settings.prependToList("List", "d", 3);
    // The value d is new and would make four, so the last one, b, falls out.
    EXPECT_EQ(settings.listValue("List", 3, false), (QVariantList{"d", "c", "a"}));
}

TEST_F(VersionedSettingsTest, RemovalFromOlderVersionsLeavesNewerVersionsAlone)
{
    for (const char* group : {"2.0.0", "2.1.0", "2.1.1", "3.0.0"})
        raw().setValue(QString::fromLatin1(group) + "/Gone/Key", 1);
    MAKE_SETTINGS(settings, V(2, 1, 1));

    // With true the key goes from the running version and all older ones; 3.0.0 is newer and keeps
    // it.
    settings.remove("Gone/Key", true);
    EXPECT_FALSE(raw().contains("2.0.0/Gone/Key"));
    EXPECT_FALSE(raw().contains("2.1.0/Gone/Key"));
    EXPECT_FALSE(raw().contains("2.1.1/Gone/Key"));
    EXPECT_TRUE(raw().contains("3.0.0/Gone/Key"));

    for (const char* group : {"2.0.0", "2.1.1", "3.0.0"})
        raw().setValue(QString::fromLatin1(group) + "/Group/Sub/Key", 1);
    // With false only the running version's group goes, including its nested subgroups.
    settings.removeGroup("Group", false);
    EXPECT_TRUE(raw().contains("2.0.0/Group/Sub/Key"));
    EXPECT_FALSE(raw().contains("2.1.1/Group/Sub/Key"));
    settings.removeGroup("Group", true);
    EXPECT_FALSE(raw().contains("2.0.0/Group/Sub/Key"));
    EXPECT_TRUE(raw().contains("3.0.0/Group/Sub/Key"));
}

TEST_F(VersionedSettingsTest, AnUnversionedStoreUsesKeysUnchanged)
{
    raw().setValue("2.0.0/A/B", "versioned");
    // Version 0.0.0 means no version group: keys are stored without a prefix, and the 2.0.0 group
    // is not taken for an older version.
    MAKE_SETTINGS(settings, V(0, 0, 0));
    settings.setValue("A/B", 5);
    EXPECT_EQ(raw().value("A/B").toInt(), 5);
    EXPECT_TRUE(settings.getVersionGroup().isEmpty());
    EXPECT_TRUE(settings.getOlderVersionGroups().isEmpty());
    EXPECT_EQ(settings.value("A/B").toInt(), 5);
}

TEST_F(VersionedSettingsTest, ChildKeysByInheritanceMode)
{
    raw().setValue("2.1.1/G/own", 1);
    raw().setValue("2.1.0/G/own", 2);
    raw().setValue("2.1.0/G/mid", 2);
    raw().setValue("2.1.0/G/Sub/deep", 2);
    raw().setValue("2.0.0/G/old", 3);
    MAKE_SETTINGS(settings, V(2, 1, 1));

    // Keys come back with the group in front, G/own, in contrast to unversionedChildKeys.
    EXPECT_EQ(settings.childKeys("G", VersionedSettings::NoInheritance), QStringList{"G/own"});
    // The running version has keys: the fallback does not look back.
    EXPECT_EQ(settings.childKeys("G", VersionedSettings::Fallback), QStringList{"G/own"});
    QStringList all = settings.allKeys("G", VersionedSettings::Merge);
    all.sort();
    // The merge takes in every version and lists G/own once though two versions have it.
    // G/Sub/deep appears because allKeys descends into subgroups, which childKeys does not.
    EXPECT_EQ(all, (QStringList{"G/Sub/deep", "G/mid", "G/old", "G/own"}));
    EXPECT_FALSE(raw().contains("2.1.1/G/mid")); // allKeys writes nothing

    // Passing true instead of a mode also copies the inherited keys into the running version.
    // G/own keeps its value 1 and is not overwritten by the 2 from 2.1.0.
    EXPECT_EQ(settings.childKeys("G", true), (QStringList{"G/own", "G/mid", "G/old"}));
    EXPECT_EQ(raw().value("2.1.1/G/mid").toInt(), 2);
    EXPECT_EQ(raw().value("2.1.1/G/old").toInt(), 3);
    EXPECT_EQ(raw().value("2.1.1/G/own").toInt(), 1);
}

TEST_F(VersionedSettingsTest, FallbackStopsAtTheFirstOlderVersionThatContributes)
{
    raw().setValue("2.1.0/G/mid", 2);
    raw().setValue("2.0.0/G/old", 3);
    MAKE_SETTINGS(settings, V(2, 1, 1));
    // 2.1.1 has no keys in G, so 2.1.0 is asked and gives G/mid; the walk ends there and G/old
    // from 2.0.0 is left out.
    EXPECT_EQ(settings.childKeys("G", VersionedSettings::Fallback), QStringList{"G/mid"});
}

// The store replaces its file by a new one at every write-out: the file's
// inode tells whether it was written.
ino_t inodeOf(const QString& path)
{
    struct stat status{};
    // Zero stands for a file that cannot be examined, so a caller must rule it out before
    // comparing two results.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(VersionedSettingsTest, AStoreOnlyRewritesItsFileForAChange)
{
    MAKE_SETTINGS(settings, V(2, 1, 1));
    settings.setValue("File/RecentFile1", QStringLiteral("/projects/a.kvr"));
    settings.setValue("Count", 3);
    settings.remove("File/RecentFile2", true);
    settings.setValue("Group/Sub/Key", 1);
    // Writes out the starting state, so that a later new inode can only come from the row being
    // tried.
    settings.sync();
    const ino_t written = inodeOf(settings.fileName());
    ASSERT_NE(written, ino_t(0));

    struct Row
    {
        const char* what;
        std::function<void()> change;
        bool rewrites;
    };
    // The rows build on each other and must stay in this order: Count has to be 3 still when the
    // same number is set, becomes 4 later and is removed last.
    const Row rows[] = {
        {"the same text", [&] { settings.setValue("File/RecentFile1", QStringLiteral("/projects/a.kvr")); }, false},
        {"the same number", [&] { settings.setValue("Count", 3); }, false},
        {"an absent key removed", [&] { settings.remove("File/RecentFile3", true); }, false},
        {"an absent group removed", [&] { settings.remove("Nothing/Here"); }, false},
        {"another number", [&] { settings.setValue("Count", 4); }, true},
        {"another text", [&] { settings.setValue("File/RecentFile1", QStringLiteral("/projects/b.kvr")); }, true},
        {"a group removed by its key", [&] { settings.remove("Group"); }, true},
        {"a key removed", [&] { settings.remove("Count"); }, true},
    };
    ino_t before = written;
    for (const Row& row : rows) {
        row.change();
        // Forces out any pending write; without it the inode would be compared before the change
        // could reach the file.
        settings.sync();
        const ino_t after = inodeOf(settings.fileName());
        EXPECT_EQ(after != before, row.rewrites) << row.what;
        // Each row is measured against the file the previous one left, not against the first.
        before = after;
    }
    QSettings store = raw();
    EXPECT_EQ(store.value("2.1.1/File/RecentFile1").toString(), "/projects/b.kvr");
    EXPECT_FALSE(store.contains("2.1.1/Count"));
    EXPECT_FALSE(store.contains("2.1.1/Group/Sub/Key"));
}

TEST_F(VersionedSettingsTest, ValuesReadFromTheFileAreNotRewrittenUnchanged)
{
    const QString path = raw().fileName();
    // The file is written by hand below, and opening it for writing does not create missing
    // directories.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Values in an INI file are plain text, so after loading, Count is the string 3 and not a
        // number.
        file.write("[2.1.1]\nCount=3\nFlag=false\nName=Lobby\nNumber=7\n");
    }
    MAKE_SETTINGS(settings, V(2, 1, 1));
    const ino_t written = inodeOf(path);
    // The number 3 and the flag false have to be recognised as equal to the text loaded for them,
    // or each start would rewrite the file.
    settings.setValue("Count", 3);
    settings.setValue("Flag", false);
    settings.setValue("Name", QStringLiteral("Lobby"));
    settings.setValue("Number", QStringLiteral("7"));
    settings.sync();
    EXPECT_EQ(inodeOf(path), written);
    // A real change still gets through, and the other values survive the rewrite.
    settings.setValue("Flag", true);
    settings.sync();
    EXPECT_NE(inodeOf(path), written);
    EXPECT_TRUE(raw().value("2.1.1/Flag").toBool());
    EXPECT_EQ(raw().value("2.1.1/Count").toInt(), 3);
}

TEST_F(VersionedSettingsTest, HeldWritesReachTheFileWhenReleased)
{
    MAKE_SETTINGS(settings, V(2, 1, 1));
    settings.setValue("Before", 1);
    // Puts a file on disk first, so that the check for the held text reads a real file.
    settings.sync();
    const QString path = settings.fileName();

    settings.holdWrites();
    settings.setValue("File/RecentFile1", QStringLiteral("/projects/held.kvr"));
    // The turn of the event loop at which the store would write its file.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(settings.writesHeld());
    // Holding delays only the file: the new value can be read back at once.
    EXPECT_EQ(settings.value("File/RecentFile1").toString(), "/projects/held.kvr");
    EXPECT_FALSE(fileText(path).contains("held.kvr"));

    settings.releaseWrites();
    EXPECT_FALSE(settings.writesHeld());
    // No event was processed since the release, so releaseWrites itself wrote the held value out.
    EXPECT_TRUE(fileText(path).contains("held.kvr"));

    // Released, the store writes at the next turn again.
    settings.setValue("After", 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(fileText(path).contains("After=2"));
}

} // namespace VersionedSettingsTestFile
