/*
 * Keeps one entry per splitter with the last known size of the chosen pane. registerSplitter
 * creates the entry and connects the signal, onSplitterMoved updates its size, and restore and
 * save exchange the sizes with the settings. Splitters must be registered before restore for their
 * stored sizes to reach them.
 */
#include "style/splitter_geometry_manager.h"

#include "pellin_core/settings/versioned_settings.h"

// The settings are held by reference and must outlive this object.
SplitterGeometryManager::SplitterGeometryManager(VersionedSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

SplitterGeometryManager::Entry* SplitterGeometryManager::find(const QSplitter* splitter)
{
    // The check for an empty pointer keeps a null argument from matching an entry whose splitter
    // is gone.
    for (Entry& entry : m_entries)
        if (entry.splitter && entry.splitter == splitter)
            return &entry;
    return nullptr;
}

void SplitterGeometryManager::registerSplitter(QSplitter* splitter, int pane, const QString& key, int defaultSize)
{
    if (!splitter || find(splitter))
        return;
    // A splitter destroyed meanwhile leaves its entry empty; a new one may be
    // made at its address, so empty entries go rather than shadow it.
    m_entries.removeIf([](const Entry& entry) { return !entry.splitter; });
    m_entries.append({splitter, pane, key, defaultSize});
    // The early return above keeps a splitter from being connected twice.
    connect(splitter, &QSplitter::splitterMoved, this, &SplitterGeometryManager::onSplitterMoved);
}

void SplitterGeometryManager::onSplitterMoved()
{
    // sender() is set only while a signal is being delivered, so this slot cannot be called
    // directly to refresh a size.
    auto* splitter = qobject_cast<QSplitter*>(sender());
    if (Entry* entry = find(splitter))
        entry->size = splitter->sizes().value(entry->pane == 0 ? 0 : 1);
}

void SplitterGeometryManager::restore()
{
    for (Entry& entry : m_entries) {
        bool number = false;
        // The entry's present size is the fallback, so a key with nothing stored keeps the
        // registered default.
        const int stored = m_settings.value(entry.key, entry.size, true).toInt(&number);
        entry.size = number ? stored : 0;
        if (entry.splitter)
            entry.splitter->setSizes(entry.pane == 0 ? QList<int>{entry.size, 1} : QList<int>{1, entry.size});
    }
}

void SplitterGeometryManager::save()
{
    // An entry whose splitter is gone is still written, until the next registration drops it.
    for (const Entry& entry : m_entries)
        m_settings.setValue(entry.key, entry.size);
}

int SplitterGeometryManager::size(const QSplitter* splitter) const
{
    for (const Entry& entry : m_entries)
        if (entry.splitter && entry.splitter == splitter)
            return entry.size;
    return -1;
}
