#pragma once

// The one layer through which the program reads and writes its persistent
// settings. Every key a program version writes lives in a top-level group named
// after that version ("2.1.1/Preference/System/Theme"), so versions installed
// side by side never overwrite each other; a version that lacks a key may take
// over the value an older version wrote, walking back newest first, and a
// version can cut that walk for the versions after it.

#include "pellin_core/software_version.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>

class VersionedSettings : public QObject
{
    Q_OBJECT

public:
    // How the key listings consult older versions.
    enum Inheritance : int {
        NoInheritance = 0, // the running version only
        Fallback = 1,      // older versions only while the running version has nothing
        Merge = 2,         // every walked older version adds its keys
    };

    // Keys of the running version's own group that steer the version logic.
    static constexpr const char* InheritsOlderVersionsKey = "InheritsOlderVersions";
    static constexpr const char* ClearSettingsOnStartupKey = "ClearSettingsOnStartup";

    // Over the application's default store: the one named by setDefaultStore,
    // else the store of the application's organisation and application names.
    explicit VersionedSettings(const SoftwareVersion& version, QObject* parent = nullptr);
    // Over the store of another organisation and application (settings migration).
    VersionedSettings(const QString& organisation, const QString& application, const SoftwareVersion& version,
                      QObject* parent = nullptr);

    // The process-wide instance for the running program version, made on first
    // use over the default store and never destroyed. GUI thread only.
    static VersionedSettings& instance();
    // Names the default store, for a program whose settings store is named
    // other than the application (before the first default store is made;
    // stores made earlier keep theirs). Empty names restore Qt's default.
    static void setDefaultStore(const QString& organisation, const QString& application);

    const SoftwareVersion& getVersion() const { return m_version; }
    // Empty for an unversioned store (version 0.0.0).
    const QString& getVersionGroup() const { return m_versionGroup; }
    // The older version groups found at construction, newest first.
    QStringList getOlderVersionGroups() const;

    // With inherit, a value found only in an older version is copied into the
    // running version, so it is inherited once.
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant(), bool inherit = true);
    void setValue(const QString& key, const QVariant& value);
    // Older versions are reached only when asked; newer versions never.
    void remove(const QString& key, bool alsoOlderVersions = false);
    void removeGroup(const QString& group, bool alsoOlderVersions = false);

    // The key's list, completed from older versions up to maximumCount entries
    // (no duplicates); nothing is written.
    QVariantList listValue(const QString& key, int maximumCount, bool inherit = true);
    // Puts the value first (most recent first), without duplicates, keeping at
    // most maximumCount entries.
    void prependToList(const QString& key, const QVariant& value, int maximumCount);

    // Keys directly under the group as group/name paths; inherited keys are
    // copied into the running version.
    QStringList childKeys(const QString& group, int inheritance);
    QStringList childKeys(const QString& group, bool inherit) { return childKeys(group, inherit ? Merge : NoInheritance); }
    // Every key below the group at any depth; nothing is written.
    QStringList allKeys(const QString& group, int inheritance);
    // Child key names of the group at the top level of the store, no version prefix.
    QStringList unversionedChildKeys(const QString& group);

    // The next construction for this version clears the store.
    void clearOnNextStart();

    // Writes pending changes to the platform store now.
    void sync();
    // While held, changes stay in memory (read back as ever) instead of being
    // written out at the next turn of the event loop; releasing writes them
    // in one go. The start holds them until the window shows its content, so
    // that the file's write and sync do not delay the first paint. Quitting
    // the application releases a hold.
    void holdWrites();
    void releaseWrites();
    bool writesHeld() const { return m_writesHeld; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The platform store's file (empty where the store is no file).
    QString fileName() const { return m_store.fileName(); }

private:
    struct OlderVersion
    {
        QString group;
        bool inheritsOlderVersions = true;
    };
    using OlderVersions = std::map<SoftwareVersion, OlderVersion, std::greater<SoftwareVersion>>;

    void initialise();
    void findOlderVersions();
    void clearAllButNewerVersions();
    QString versionedPath(const QString& key) const;
    // Removes a key of the store (with its subkeys) only where it is there.
    void removeStored(const QString& path);
    // Keys below `group` in the store group `root` (empty: the top level).
    QStringList keysUnder(const QString& root, const QString& group, bool recursive);
    QStringList listKeys(const QString& group, int inheritance, bool recursive);

    QSettings m_store;
    bool m_writesHeld = false;
    // A write-out the store asked for while writes were held.
    bool m_writeHeldBack = false;
    SoftwareVersion m_version;
    QString m_versionGroup;
    OlderVersions m_olderVersions;
};
