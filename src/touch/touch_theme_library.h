#pragma once

// The touch themes a station can use: the built-in ones and those installed in
// the open project ("theme.json" manifest and "theme.rcc" resources per theme
// folder). Empty until a project is activated; temporary folders of unpacked
// themes are removed with the library.

#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TouchThemeLibrary
{
public:
    explicit TouchThemeLibrary(bool developerMode);
    ~TouchThemeLibrary();

    bool developerMode() const { return m_developerMode; }
    const QString& manifestFileName() const { return m_manifestFileName; }
    const QString& resourceFileName() const { return m_resourceFileName; }
    const QString& themeFolder() const { return m_themeFolder; }

    // The open project's folder; another folder unloads the project's
    // themes first. Empty: no project.
    void setProjectFolder(const QString& folder);
    const QString& projectFolder() const { return m_projectFolder; }
    // The installed themes by UUID with their revisions.
    void addTheme(const QUuid& uuid, std::uint32_t revision) { m_themes[uuid] = revision; }
    bool contains(const QUuid& uuid) const { return m_themes.count(uuid) != 0; }
    bool isEmpty() const { return m_themes.empty(); }
    // The theme a station without an installed theme gets: the first
    // installed one; null when none is installed.
    QUuid defaultTheme() const { return m_themes.empty() ? QUuid() : m_themes.begin()->first; }
    // 0xFFFFFFFF (revision -1) for a theme that is not installed.
    std::uint32_t revision(const QUuid& uuid) const
    {
        const auto found = m_themes.find(uuid);
        return found == m_themes.end() ? 0xFFFFFFFFu : found->second;
    }

private:
    bool m_developerMode;
    QString m_manifestFileName = QStringLiteral("theme.json");
    QString m_resourceFileName = QStringLiteral("theme.rcc");
    QString m_text;
    QString m_themeFolder;
    QString m_projectFolder;
    std::map<QUuid, std::uint32_t> m_themes;
    std::vector<std::unique_ptr<QTemporaryDir>> m_temporaryFolders;
};
