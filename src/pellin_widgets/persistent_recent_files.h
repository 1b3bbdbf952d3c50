#pragma once

// A recent-files list kept in the versioned settings under numbered keys: the
// prefix followed by the 1-based position ("File/RecentFile1" .. 5). Every
// change is written at once; the owner loads it once after construction.

#include "pellin_widgets/recent_files.h"

#include <QString>

class VersionedSettings;

class PersistentRecentFiles : public RecentFiles
{
    Q_OBJECT

public:
    PersistentRecentFiles(VersionedSettings& settings, const QString& keyPrefix, int maximumCount,
                          QObject* parent = nullptr);

    const QString& getKeyPrefix() const { return m_keyPrefix; }
    QString keyAt(int position) const;

    // Replaces the list with the stored entries that name existing files, densely
    // and as stored; no signal.
    void load();
    // Writes the entries and removes the keys past them in every version.
    void save();

    bool add(const QString& path) override;
    bool remove(const QString& path) override;
    void clear() override;

private:
    VersionedSettings& m_settings;
    QString m_keyPrefix;
};
