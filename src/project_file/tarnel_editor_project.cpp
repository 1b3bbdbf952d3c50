/*
 * Adds the editor's handling of working folders and of older archives to the base project. Loading
 * an existing archive creates a record that the project and the load share, so what the loaders
 * put there can still be read through legacyData() once the load is over.
 */
#include "project_file/tarnel_editor_project.h"

#include "archive/database.h"
#include "model/legacy_streamed_data.h"
#include "os/file_system.h"

#include <QCoreApplication>
#include <QFileInfo>

TarnelEditorProject::TarnelEditorProject(std::uint8_t productKind, std::uint8_t edition, bool keepFolder)
    : TarnelBaseProject(productKind, edition, keepFolder)
{
}

TarnelEditorProject::~TarnelEditorProject() = default;

QDateTime TarnelEditorProject::workingFolderTimestamp(const QString& folder) const
{
    const QFileInfo marker(folder + QLatin1Char('/') + QLatin1String(ProjectMembers::Database) + QLatin1Char('/')
                           + QLatin1String(ProjectMembers::Marker));
    // A folder without the marker has no date, which the caller sees as a null time.
    if (!marker.exists())
        return QDateTime();
    return marker.lastModified();
}

void TarnelEditorProject::prepareDatabaseLoad(Archive::OpenInitialiser& load, bool newProject)
{
    if (newProject)
        return;
    m_legacyData = std::make_shared<LegacyStreamedData>();
    // The load context of every stream of the load; the loaders find it
    // through the part of their own folder.
    load.loadContext = m_legacyData;
}

bool TarnelEditorProject::removeCachedData(const QString& folder, const QStringList& names, QString& error)
{
    for (const QString& name : names) {
        const QFileInfo entry(folder + QLatin1Char('/') + name);
        // exists() follows links and is false for one whose target is gone, so the link itself is
        // asked for too; otherwise a dangling link would stay in the folder.
        if (!entry.exists() && !entry.isSymLink())
            continue;
        if (!removePath(entry.absoluteFilePath(), false)) {
            error = QCoreApplication::translate("QObject", "Failed to remove old cached data");
            // True means failure here. The names before this one are already removed, those after
            // it are untouched.
            return true;
        }
    }
    return false;
}
