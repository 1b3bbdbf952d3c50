/*
 * Runs the one-time copy of older settings against real QSettings stores and checks what arrives,
 * what stays behind and when nothing is copied at all. Most tests make their own store names with
 * freshStores, fill the two older stores with fillLegacy and then call migrateLegacySettings,
 * whose result says whether it copied. The plain store's keys keep their names, while chosen
 * groups of the versioned store arrive under the running version. Whether a copy happens depends
 * on the current store being empty, so a test must prepare that store before the call.
 */
#include "appengine/app/legacy_settings_migration.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

#include <QSettings>
#include <QUuid>

#include <gtest/gtest.h>

namespace SettingsMigrationTestFile {

// Stores of their own per test, under the process's temporary XDG folders.
LegacySettingsStores freshStores()
{
    // The Id128 form has neither braces nor dashes, and one tag serves all three store names. The
    // four strings are the organisation, the current store, the legacy store and the versioned
    // legacy store, in that order.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    return {QStringLiteral("Lumeri Controls"), QStringLiteral("KivorraSystem-") + tag,
            QStringLiteral("MorvathSystem-") + tag, QStringLiteral("Morvath-") + tag};
}

void fillLegacy(const LegacySettingsStores& stores)
{
    QSettings legacy(stores.organisation, stores.legacy);
    legacy.setValue(QStringLiteral("File/LastProject"), QStringLiteral("/projects/old.kvproj"));
    legacy.setValue(QStringLiteral("Cloud/Region"), 3);
    QSettings versioned(stores.organisation, stores.legacyVersioned);
    // Each value repeats its own key, so a check notices a value that was copied to the wrong
    // place. The last key belongs to a group that must not be copied.
    for (const char* key : {"File/RecentFile1", "Geometry/VeskoGui/Size", "NewProject/Units",
                            "Preference/System/Theme", "Walkthrough/Seen/Intro", "Other/NotCopied"})
        versioned.setValue(QStringLiteral("2.1.1/") + QString::fromLatin1(key), QStringLiteral("v:") + key);
    // An older version's key is merged in too.
    versioned.setValue(QStringLiteral("2.0.4/Preference/System/Language"), QStringLiteral("de"));
    versioned.setValue(QStringLiteral("2.1.0/Unrelated"), 1);
}

TEST(SettingsMigration, AnEmptyStoreReceivesTheLegacyKeysAndVersionedGroups)
{
    const LegacySettingsStores stores = freshStores();
    fillLegacy(stores);
    ASSERT_TRUE(migrateLegacySettings(stores, SoftwareVersion(2, 1, 1)));

    QSettings current(stores.organisation, stores.current);
    EXPECT_EQ(current.value(QStringLiteral("File/LastProject")).toString(), "/projects/old.kvproj");
    EXPECT_EQ(current.value(QStringLiteral("Cloud/Region")).toInt(), 3);
    for (const char* key : {"File/RecentFile1", "Geometry/VeskoGui/Size", "NewProject/Units",
                            "Preference/System/Theme", "Walkthrough/Seen/Intro"})
        EXPECT_EQ(current.value(QStringLiteral("2.1.1/") + QString::fromLatin1(key)).toString(),
                  QStringLiteral("v:") + key)
            << key;
    EXPECT_EQ(current.value(QStringLiteral("2.1.1/Preference/System/Language")).toString(), "de");
    EXPECT_FALSE(current.contains(QStringLiteral("2.1.1/Other/NotCopied")));

    // What the program reads through its versioned layer is in the same store.
    VersionedSettings program(stores.organisation, stores.current, SoftwareVersion(2, 1, 1));
    EXPECT_EQ(program.value(QStringLiteral("Preference/System/Theme")).toString(), "v:Preference/System/Theme");

    QSettings legacyVersioned(stores.organisation, stores.legacyVersioned);
    // The group of the version that was migrated is removed from the old store, while the older
    // version's group stays there even though one of its keys was copied.
    EXPECT_FALSE(legacyVersioned.childGroups().contains(QStringLiteral("2.1.1")));
    EXPECT_TRUE(legacyVersioned.childGroups().contains(QStringLiteral("2.0.4")));
}

// The copy used to go into another store than the one it checked, so it ran
// at every start and put the old values back over the user's changes.
TEST(SettingsMigration, RunsOnceAndNeverOverwritesLaterChanges)
{
    const LegacySettingsStores stores = freshStores();
    fillLegacy(stores);
    ASSERT_TRUE(migrateLegacySettings(stores, SoftwareVersion(2, 1, 1)));
    {
        VersionedSettings program(stores.organisation, stores.current, SoftwareVersion(2, 1, 1));
        program.setValue(QStringLiteral("Preference/System/Theme"), QStringLiteral("light"));
        // Written out and closed before the second migration, which therefore finds a store in
        // use.
        program.sync();
    }
    // Puts the 2.1.1 group back into the old store, where the first run had removed it. The second
    // call thus has something to copy and must decline because the current store isn't empty.
    fillLegacy(stores); // the older program ran again meanwhile
    EXPECT_FALSE(migrateLegacySettings(stores, SoftwareVersion(2, 1, 1)));
    VersionedSettings program(stores.organisation, stores.current, SoftwareVersion(2, 1, 1));
    EXPECT_EQ(program.value(QStringLiteral("Preference/System/Theme")).toString(), "light");
}

TEST(SettingsMigration, AStoreHoldingOneKeyIsNeverTouched)
{
    const LegacySettingsStores stores = freshStores();
    fillLegacy(stores);
    {
        QSettings current(stores.organisation, stores.current);
        current.setValue(QStringLiteral("Only"), 1);
    }
    EXPECT_FALSE(migrateLegacySettings(stores, SoftwareVersion(2, 1, 1)));
    QSettings current(stores.organisation, stores.current);
    // The complete key list shows that nothing was added. The old store must keep its 2.1.1 group
    // as well, since a migration that declines may not remove anything.
    EXPECT_EQ(current.allKeys(), QStringList{QStringLiteral("Only")});
    QSettings legacyVersioned(stores.organisation, stores.legacyVersioned);
    EXPECT_TRUE(legacyVersioned.childGroups().contains(QStringLiteral("2.1.1")));
}

TEST(SettingsMigration, TheProgramsStoresAreNamed)
{
    // Only the names are compared and no store is opened, so the test leaves the settings under
    // these names alone. A changed name would make the program look for existing settings in a
    // different place.
    const LegacySettingsStores stores = programSettingsStores();
    EXPECT_EQ(stores.organisation, "Lumeri Controls");
    EXPECT_EQ(stores.current, "KivorraSystem");
    EXPECT_EQ(stores.legacy, "MorvathSystem");
    EXPECT_EQ(stores.legacyVersioned, "Morvath");
}

} // namespace SettingsMigrationTestFile
