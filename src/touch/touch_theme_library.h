#pragma once

// The touch themes a station can use: the built-in ones and those installed in
// the open project ("theme.json" manifest and "theme.rcc" resources per theme
// folder). Empty until a project is activated; temporary folders of unpacked
// themes are removed with the library.

#include <QString>
#include <QTemporaryDir>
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

private:
    bool m_developerMode;
    QString m_manifestFileName = QStringLiteral("theme.json");
    QString m_resourceFileName = QStringLiteral("theme.rcc");
    QString m_text;
    QString m_themeFolder;
    std::vector<std::unique_ptr<QTemporaryDir>> m_temporaryFolders;
};
