/*
 * Keeps the settings of each program version in a group of its own within one store and turns to
 * the groups of older versions for what the own group lacks. Construction first lists those
 * groups, then carries out a clearing requested in an earlier run. A single value found in an
 * older group is copied into the own one, so a read can change the store. Holding writes delays
 * only the write-out to the file: changes are visible in the store at once.
 */
#include "pellin_core/settings/versioned_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>

#include <utility>

namespace {

QString joinKey(const QString& group, const QString& name)
{
    if (group.isEmpty())
        return name;
    if (name.isEmpty())
        return group;
    return group + QLatin1Char('/') + name;
}

// Whether the store holds `value` already: the same value of the same kind,
// or, read back from its file, as the text the file would hold for it (the
// file keeps numbers and flags as text).
bool isStored(const QVariant& held, const QVariant& value)
{
    if (!held.isValid())
        return false;
    if (held.metaType() == value.metaType())
        return held == value;
    if (held.metaType().id() != QMetaType::QString)
        return false;
    // The int 5 matches a held "5" and is not written again. Types not listed here, such as
    // double, count as changed when the file gives them back as text.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return held.toString() == value.toString();
    default: return false;
    }
}

// Version 0.0.0 stands for "no version": settings opened with it work at the root of the store,
// and a group whose name gives it is not taken for a version group.
bool isVersionOfStore(const SoftwareVersion& version)
{
    return version.getMajor() != 0 || version.getMinor() != 0 || version.getPatch() != 0;
}

struct DefaultStore
{
    QString organisation;
    QString application;
};

DefaultStore& defaultStore()
{
    // Created on first use, so the names can be set at any point of start-up, whatever the order
    // of static initialisation.
    static DefaultStore store;
    return store;
}

} // namespace

// Both names depend on the same test of the application name, so the organisation of one source is
// never paired with the application of the other.
VersionedSettings::VersionedSettings(const SoftwareVersion& version, QObject* parent)
    : QObject(parent)
    , m_store(defaultStore().application.isEmpty() ? QCoreApplication::organizationName()
                                                   : defaultStore().organisation,
              defaultStore().application.isEmpty() ? QCoreApplication::applicationName()
                                                   : defaultStore().application)
    , m_version(version)
{
    initialise();
}

// Affects only objects constructed afterwards. Call it before the first instance(), which opens
// its store once and keeps it.
void VersionedSettings::setDefaultStore(const QString& organisation, const QString& application)
{
    defaultStore() = {organisation, application};
}

VersionedSettings::VersionedSettings(const QString& organisation, const QString& application,
                                     const SoftwareVersion& version, QObject* parent)
    : QObject(parent)
    , m_store(organisation, application)
    , m_version(version)
{
    initialise();
}

VersionedSettings& VersionedSettings::instance()
{
    // Deliberately leaked: settings are written up to the last moment of the
    // process, after static destructors may already have run.
    static VersionedSettings* const settings = new VersionedSettings(SoftwareVersion::program());
    return *settings;
}

void VersionedSettings::initialise()
{
    if (isVersionOfStore(m_version)) {
        m_versionGroup = m_version.toString(true);
        findOlderVersions();
    }

    // Read from the own group directly, not through value(): a request left in an older version's
    // group must not be inherited and clear this one.
    const QVariant clear = m_store.value(versionedPath(QLatin1String(ClearSettingsOnStartupKey)));
    if (!clear.isNull() && clear.toBool()) {
        clearAllButNewerVersions();
        // Written after the clearing, which would remove it. Later versions whose search reaches
        // this group stop here because of the second mark.
        setValue(QLatin1String(ClearSettingsOnStartupKey), false);
        setValue(QLatin1String(InheritsOlderVersionsKey), false);
        // Their groups are gone.
        m_olderVersions.clear();
    }
}

void VersionedSettings::findOlderVersions()
{
    m_olderVersions.clear();
    const QStringList groups = m_store.childGroups();
    for (const QString& name : groups) {
        const SoftwareVersion version = SoftwareVersion::fromString(name);
        // For version 2.1.0 this takes 2.0.3 and passes over 2.1.0 itself, 3.0.0 and groups that
        // are not versions.
        if (!isVersionOfStore(version) || !(version < m_version))
            continue;
        OlderVersion entry;
        // Lookups use the canonical text: a group written as "2.1" is never read.
        entry.group = version.toString(true);
        // A group without the mark counts as inheriting, so the search goes on past it by default.
        entry.inheritsOlderVersions =
            m_store.value(joinKey(entry.group, QLatin1String(InheritsOlderVersionsKey)), true).toBool();
        m_olderVersions.emplace(version, entry); // the first group listed for a version wins
    }
}

// Clearing on start-up must not reach the groups of newer program versions,
// which this version never reads, changes or removes.
void VersionedSettings::clearAllButNewerVersions()
{
    if (m_versionGroup.isEmpty()) {
        m_store.clear();
        return;
    }
    const QStringList keys = m_store.childKeys();
    for (const QString& key : keys)
        m_store.remove(key);
    const QStringList groups = m_store.childGroups();
    for (const QString& group : groups) {
        const SoftwareVersion version = SoftwareVersion::fromString(group);
        // With version 2.1.0 the group 3.0.0 stays, while 2.0.0, 2.1.0 and groups that are not
        // versions are removed.
        if (isVersionOfStore(version) && m_version < version)
            continue;
        m_store.remove(group);
    }
}

QStringList VersionedSettings::getOlderVersionGroups() const
{
    QStringList groups;
    for (const auto& [version, entry] : m_olderVersions)
        groups.append(entry.group);
    return groups;
}

QString VersionedSettings::versionedPath(const QString& key) const
{
    return joinKey(m_versionGroup, key);
}

QVariant VersionedSettings::value(const QString& key, const QVariant& defaultValue, bool inherit)
{
    if (key.isEmpty())
        return defaultValue;
    QVariant found = m_store.value(versionedPath(key));
    if (found.isNull() && inherit) {
        for (const auto& [version, entry] : m_olderVersions) {
            QVariant older = m_store.value(joinKey(entry.group, key));
            if (!older.isNull()) {
                // From now on the own group answers for this key, and later changes in the older
                // group no longer show through.
                m_store.setValue(versionedPath(key), older);
                found = std::move(older);
                break;
            }
            // Tested after the group's own lookup: a group that does not inherit is still searched
            // itself, but none of those after it.
            if (!entry.inheritsOlderVersions)
                break;
        }
    }
    return found.isNull() ? defaultValue : found;
}

void VersionedSettings::setValue(const QString& key, const QVariant& value)
{
    if (key.isEmpty())
        return;
    const QString path = versionedPath(key);
    // The store rewrites and syncs its whole file after any change, even one
    // to the value it holds: an unchanged value is left.
    if (isStored(m_store.value(path), value))
        return;
    m_store.setValue(path, value);
}

void VersionedSettings::removeStored(const QString& path)
{
    // As for an unchanged value: nothing there, nothing to write. A key
    // names its subkeys too.
    bool there = m_store.contains(path);
    if (!there) {
        // contains() finds values only. With just "a/b" stored, "a" is not contained, yet removing
        // "a" must take "a/b" along, so the group is examined too.
        m_store.beginGroup(path);
        there = !m_store.childKeys().isEmpty() || !m_store.childGroups().isEmpty();
        // The group must be closed before the removal, because path is counted from the root.
        m_store.endGroup();
    }
    if (there)
        m_store.remove(path);
}

void VersionedSettings::remove(const QString& key, bool alsoOlderVersions)
{
    // An empty key would name the whole version group (or the whole store).
    if (key.isEmpty())
        return;
    removeStored(versionedPath(key));
    if (alsoOlderVersions) {
        for (const auto& [version, entry] : m_olderVersions)
            removeStored(joinKey(entry.group, key));
    }
}

void VersionedSettings::sync()
{
    // This sync covers whatever was held back so far, so releaseWrites need not repeat it. The
    // hold itself stays in force.
    m_writeHeldBack = false;
    m_store.sync();
}

void VersionedSettings::holdWrites()
{
    // Holds are not counted: a second call does nothing, and a single releaseWrites ends the hold.
    if (std::exchange(m_writesHeld, true))
        return;
    m_store.installEventFilter(this);
    // Changes still held when the program quits are written then. The connection outlives a
    // release, so a later hold would add a second one without the unique flag.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &VersionedSettings::releaseWrites,
                Qt::UniqueConnection);
}

void VersionedSettings::releaseWrites()
{
    if (!std::exchange(m_writesHeld, false))
        return;
    // The filter goes first, so the store's own update requests get through again. A sync is
    // needed only if one was swallowed meanwhile.
    m_store.removeEventFilter(this);
    if (m_writeHeldBack)
        sync();
}

bool VersionedSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The store asks for its write-out once per batch of changes, by an
    // update request to itself; held back, it asks no more until synced.
    if (watched == &m_store && m_writesHeld && event->type() == QEvent::UpdateRequest) {
        m_writeHeldBack = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void VersionedSettings::removeGroup(const QString& group, bool alsoOlderVersions)
{
    auto removeUnder = [this](const QString& path) {
        if (!path.isEmpty())
            m_store.beginGroup(path);
        // An empty name removes everything in the open group. With no version and an empty group
        // no group is open, and the whole store is emptied.
        m_store.remove(QString());
        if (!path.isEmpty())
            m_store.endGroup();
    };
    removeUnder(versionedPath(group));
    if (alsoOlderVersions) {
        for (const auto& [version, entry] : m_olderVersions)
            removeUnder(joinKey(entry.group, group));
    }
}

// Own items come first, then older ones not yet in the list. With a maximum of 4, own a, b and
// older b, c, d, e give a, b, c, d. An own list longer than the maximum is returned uncut, and
// unlike in value() nothing inherited is written back.
QVariantList VersionedSettings::listValue(const QString& key, int maximumCount, bool inherit)
{
    QVariantList list = m_store.value(versionedPath(key)).toList();
    if (!inherit || list.size() >= maximumCount)
        return list;
    for (const auto& [version, entry] : m_olderVersions) {
        const QVariantList older = m_store.value(joinKey(entry.group, key)).toList();
        for (const QVariant& item : older) {
            if (list.size() >= maximumCount)
                return list;
            if (!list.contains(item))
                list.append(item);
        }
        if (list.size() >= maximumCount || !entry.inheritsOlderVersions)
            break;
    }
    return list;
}

void VersionedSettings::prependToList(const QString& key, const QVariant& value, int maximumCount)
{
    // Also keeps the trimming loop finite: with a maximum of 0 its condition would hold for an
    // empty list too.
    if (maximumCount <= 0)
        return;
    QVariantList list = m_store.value(versionedPath(key)).toList();
    const qsizetype at = list.indexOf(value);
    if (at >= 0)
        list.removeAt(at);
    // Leaves room for the new item. With a maximum of 3, adding d to a, b, c gives d, a, b; adding
    // c gives c, a, b, as its old place was removed above.
    while (list.size() >= maximumCount)
        list.removeLast();
    list.prepend(value);
    setValue(key, list);
}

// The names come back relative to the opened group, which lets listKeys compare them between
// versions.
QStringList VersionedSettings::keysUnder(const QString& root, const QString& group, bool recursive)
{
    const QString path = joinKey(root, group);
    if (!path.isEmpty())
        m_store.beginGroup(path);
    QStringList keys = recursive ? m_store.allKeys() : m_store.childKeys();
    if (!path.isEmpty())
        m_store.endGroup();
    return keys;
}

QStringList VersionedSettings::listKeys(const QString& group, int inheritance, bool recursive)
{
    QStringList result;
    QSet<QString> seen;
    const QStringList own = keysUnder(m_versionGroup, group, recursive);
    for (const QString& name : own) {
        result.append(joinKey(group, name));
        seen.insert(name);
    }
    // Merge always goes on to the older versions, Fallback only when the own group has no keys,
    // and other values stop here.
    if (!(inheritance == Merge || (inheritance == Fallback && result.isEmpty())))
        return result;

    for (const auto& [version, entry] : m_olderVersions) {
        const QStringList names = keysUnder(entry.group, group, recursive);
        for (const QString& name : names) {
            if (seen.contains(name))
                continue;
            const QString relative = joinKey(group, name);
            const QVariant older = m_store.value(joinKey(entry.group, relative));
            if (older.isNull())
                continue;
            // Direct children are inherited once, like single values.
            if (!recursive)
                m_store.setValue(versionedPath(relative), older);
            result.append(relative);
            seen.insert(name);
        }
        // Fallback takes the keys of the first older group that yields some and does not mix in
        // those of further groups.
        if ((inheritance == Fallback && !result.isEmpty()) || !entry.inheritsOlderVersions)
            break;
    }
    return result;
}

QStringList VersionedSettings::childKeys(const QString& group, int inheritance)
{
    return listKeys(group, inheritance, false);
}

QStringList VersionedSettings::allKeys(const QString& group, int inheritance)
{
    return listKeys(group, inheritance, true);
}

QStringList VersionedSettings::unversionedChildKeys(const QString& group)
{
    // The empty root bypasses the version group, so the group is looked up from the top of the
    // store and nothing is inherited.
    return keysUnder(QString(), group, false);
}

void VersionedSettings::clearOnNextStart()
{
    // Stored in this version's own group, where initialise looks for it when settings for the same
    // version are next constructed.
    setValue(QLatin1String(ClearSettingsOnStartupKey), true);
}
