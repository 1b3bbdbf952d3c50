#include "style/splitter_geometry_manager.h"

#include "pellin_core/settings/versioned_settings.h"

SplitterGeometryManager::SplitterGeometryManager(VersionedSettings& settings) : m_settings(settings) {}

void SplitterGeometryManager::registerSplitter(QSplitter* splitter, int pane, const QString& key, int defaultSize)
{
    m_entries.append({splitter, pane, key, defaultSize});
}

void SplitterGeometryManager::restoreAll()
{
    for (const Entry& entry : m_entries) {
        QSplitter* splitter = entry.splitter;
        if (!splitter || entry.pane < 0 || entry.pane >= splitter->count())
            continue;
        const int size = m_settings.value(entry.key, entry.defaultSize).toInt();
        if (size <= 0)
            continue;
        QList<int> sizes = splitter->sizes();
        int laidOut = 0;
        for (int paneSize : sizes)
            laidOut += paneSize;
        // The space of the panes, without the handles between them.
        const int total = std::max(laidOut, size + 1);
        // The other panes share what is left in their present proportions.
        int others = 0;
        for (int i = 0; i < sizes.size(); ++i)
            if (i != entry.pane)
                others += sizes[i];
        const int left = std::max(1, total - size);
        for (int i = 0; i < sizes.size(); ++i) {
            if (i == entry.pane)
                sizes[i] = size;
            else
                sizes[i] = others > 0 ? sizes[i] * left / others : left / std::max(1, int(sizes.size()) - 1);
        }
        splitter->setSizes(sizes);
    }
}

void SplitterGeometryManager::saveAll()
{
    for (const Entry& entry : m_entries) {
        QSplitter* splitter = entry.splitter;
        if (!splitter || entry.pane < 0 || entry.pane >= splitter->count())
            continue;
        const int size = splitter->sizes().value(entry.pane);
        if (size > 0)
            m_settings.setValue(entry.key, size);
    }
}
