#pragma once

// Remembers the size of one pane of each registered splitter across runs, in
// the versioned settings (a size an older version saved is taken over). A
// size of 0 or none saved leaves the splitter as its layout made it.

#include <QList>
#include <QPointer>
#include <QSplitter>
#include <QString>

class VersionedSettings;

class SplitterGeometryManager
{
public:
    explicit SplitterGeometryManager(VersionedSettings& settings);

    // The pane (index) whose size is remembered under key; default when none is saved.
    void registerSplitter(QSplitter* splitter, int pane, const QString& key, int defaultSize = 0);
    void restoreAll();
    // Splitters already destroyed, and panes never laid out, are left out.
    void saveAll();

private:
    struct Entry
    {
        QPointer<QSplitter> splitter;
        int pane = 0;
        QString key;
        int defaultSize = 0;
    };

    VersionedSettings& m_settings;
    QList<Entry> m_entries;
};
