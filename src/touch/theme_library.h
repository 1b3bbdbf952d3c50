#pragma once

// The touch themes a station can use. A theme is a folder holding the
// manifest "theme.json" and the compiled resources "theme.rcc" (whose root
// holds "ProjectWindow.qml"), or an archive holding such a folder's files.
// One entry per theme UUID, the first loaded winning; looked up by UUID and
// by position in loading order.
//
// Themes are outside input. Manifests are read up to MaxManifestBytes and
// parsed defensively (wrong member types give the defaults); archives are
// extracted confined to a folder of their own with bounded entry counts and
// sizes, links refused, into a scratch folder in the application's cache
// folder, never into the project's working folder (which is packed into the
// project file). The scratch folder lives while a working folder is set.

#include "touch/theme_info.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Touch {

class ThemeLibrary
{
public:
    static constexpr qint64 MaxManifestBytes = 1024 * 1024;
    static constexpr int MaxSkins = 256;
    static constexpr int MaxEntriesPerFolder = 1024;
    static constexpr std::uint64_t MaxArchiveEntries = 4096;
    static constexpr std::uint64_t MaxArchiveFileBytes = 256ull * 1024 * 1024;
    static constexpr std::uint64_t MaxArchiveBytes = 512ull * 1024 * 1024;

    // `scratchRoot`: where extracted archives go; empty: the application's
    // cache folder followed by "/themes".
    explicit ThemeLibrary(bool allowBeta, const QString& scratchRoot = QString());
    ~ThemeLibrary();
    ThemeLibrary(const ThemeLibrary&) = delete;
    ThemeLibrary& operator=(const ThemeLibrary&) = delete;

    bool allowsBeta() const { return m_allowBeta; }
    const QString& manifestFileName() const { return m_manifestFileName; }
    const QString& resourceFileName() const { return m_resourceFileName; }

    // Empty: no project. Another folder than the current one forgets every
    // theme and removes the extracted ones and the scratch folder.
    void setWorkingFolder(const QString& folder);
    const QString& workingFolder() const { return m_workingFolder; }
    // Empty while no working folder is set.
    QString scratchFolder() const;

    // Every theme found directly in the folders: folders as theme folders,
    // other entries as archives.
    void loadThemes(const QStringList& folders);
    // True when a new entry was added.
    bool loadThemeFolder(const QString& path);
    bool loadThemeArchive(const QString& path);
    std::optional<ThemeInfo> parseManifest(const QDir& folder) const;

    bool contains(const QUuid& uuid) const { return m_byUuid.count(uuid) != 0; }
    const ThemeInfo* find(const QUuid& uuid) const;
    // Null for a position outside 0 .. count - 1.
    const ThemeInfo* themeAt(int position) const;
    int count() const { return static_cast<int>(m_themes.size()); }
    // The name of the theme's first skin with that id; empty when unknown.
    QString skinName(const QUuid& uuid, SkinId skinId) const;
    ThemeFiles themeFiles(const QUuid& uuid) const;
    // "theme.rcc" in the theme's folder; empty when the theme is unknown.
    QString rccPath(const QUuid& uuid) const;
    // The first theme in UUID order; null when the library is empty.
    QUuid firstThemeUuid() const;
    void removeScratchFolder();

    // Where the application looks for themes: "themes" in each of its XDG
    // data folders, then the folder a setting names (when not empty).
    static QStringList standardThemeFolders(const QString& extraFolder);

private:
    void clear();

    bool m_allowBeta;
    QString m_manifestFileName = QStringLiteral("theme.json");
    QString m_resourceFileName = QStringLiteral("theme.rcc");
    QString m_scratchRoot;
    QString m_workingFolder;
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::vector<std::unique_ptr<QTemporaryDir>> m_extracted;
    std::vector<std::unique_ptr<ThemeInfo>> m_themes;
    std::map<QUuid, const ThemeInfo*> m_byUuid;
};

} // namespace Touch
