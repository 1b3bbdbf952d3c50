#pragma once

// The loader of an IO-module package folder: checks the manifest, the
// configuration, every script and icon they name, collects every problem in
// three lists, and builds the module when there is none. A loaded package can
// be copied elsewhere, scrambled or descrambled. Nothing in the folder is
// trusted: paths stay inside it, files are read with a size bound and scripts
// are only compiled, never run.

#include "model/interfaces/io_module.h"

#include <QString>
#include <QStringList>

#include <set>

enum class IoMScrambling {
    Invalid = 0, // not loaded, or any error
    None = 1, // no checked file is scrambled
    Partial = 2,
    Full = 3,
};

class IoMPackageFolder
{
public:
    // libraryRoot: where "libs/" scripts missing from the package are looked
    // up; empty for nowhere. Nothing is read before load.
    explicit IoMPackageFolder(const QString& folder, const QString& libraryRoot = QString());

    // Runs once to completion; again only while the folder or its manifest
    // was missing.
    void load();
    bool isValid() const;

    // Copy the files of a valid package into targetFolder (created as needed).
    // The messages of the copies that failed; empty when all succeeded.
    QStringList exportTo(const QString& targetFolder, bool scramble) const;
    QStringList exportDescrambled(const QString& targetFolder) const;

    IoMScrambling scramblingState() const;

    const QString& getFolder() const { return m_folder; }
    const QString& getLibraryRoot() const { return m_libraryRoot; }
    const QString& getPackageFileName() const { return m_packageFileName; }
    const QString& getConfigurationFile() const { return m_configurationFile; }
    const QString& getReadme() const { return m_readme; }
    const QString& getInstanceMainScript() const { return m_instanceMainScript; }
    const QString& getModuleMainScript() const { return m_moduleMainScript; }
    const std::set<QString>& getIcons() const { return m_icons; }
    const std::set<QString>& getSources() const { return m_sources; }
    const IoModule& getModule() const { return m_module; }
    const QStringList& getConfigurationErrors() const { return m_configurationErrors; }
    const QStringList& getPackageErrors() const { return m_packageErrors; }
    const QStringList& getFileErrors() const { return m_fileErrors; }
    bool isLoaded() const { return m_loaded; }

private:
    struct Run;

    // The stored names of every file of the package, in export order, and
    // whether each is one the exports may scramble.
    std::vector<std::pair<QString, bool>> exportFiles() const;

    QString m_folder;
    QString m_packageFileName;
    QString m_configurationFile;
    QString m_readme;
    QString m_instanceMainScript;
    QString m_moduleMainScript;
    std::set<QString> m_icons;
    std::set<QString> m_sources;
    IoModule m_module;
    QStringList m_configurationErrors;
    QStringList m_packageErrors;
    QStringList m_fileErrors;
    bool m_loaded = false;
    QString m_libraryRoot;
};
