#include "pellin_widgets/persistent_recent_files.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QFileInfo>

PersistentRecentFiles::PersistentRecentFiles(VersionedSettings& settings, const QString& keyPrefix,
                                             int maximumCount, QObject* parent)
    : RecentFiles(maximumCount, parent)
    , m_settings(settings)
    , m_keyPrefix(keyPrefix)
{
}

// A fixed format: a translated one would move the keys with the language.
QString PersistentRecentFiles::keyAt(int position) const
{
    return m_keyPrefix + QString::number(position);
}

void PersistentRecentFiles::load()
{
    clearSilently();
    for (int i = 1; i <= getMaximumCount(); ++i) {
        const QVariant stored = m_settings.value(keyAt(i), QVariant(), true);
        if (stored.metaType().id() != QMetaType::QString)
            continue;
        const QString path = stored.toString();
        if (!path.isEmpty() && QFileInfo::exists(path))
            insertPath(path, false);
    }
}

void PersistentRecentFiles::save()
{
    const QStringList& files = getFiles();
    for (qsizetype i = 0; i < files.size(); ++i)
        m_settings.setValue(keyAt(int(i) + 1), files.at(i));
    for (int i = int(files.size()) + 1; i <= getMaximumCount(); ++i)
        m_settings.remove(keyAt(i), true);
}

bool PersistentRecentFiles::add(const QString& path)
{
    const bool added = RecentFiles::add(path);
    if (added)
        save();
    return added;
}

bool PersistentRecentFiles::remove(const QString& path)
{
    const bool removed = RecentFiles::remove(path);
    if (removed)
        save();
    return removed;
}

void PersistentRecentFiles::clear()
{
    RecentFiles::clear();
    save();
}
