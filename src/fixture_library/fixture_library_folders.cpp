/*
 * Builds the library's three root paths from Qt's standard locations and the caller's resource
 * folder, without creating or checking anything on disk.
 */
#include "fixture_library/fixture_library_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

// Set the organisation and application names before calling, since userRoot is put together from
// them here and is not updated later.
FixtureLibraryFolders FixtureLibraryFolders::standard(const QString& resourceFolder)
{
    FixtureLibraryFolders folders;
    folders.systemRoot = QDir::cleanPath(resourceFolder + QStringLiteral("/system_library"));
    // Empty names would collapse into the documents folder itself; cleanPath
    // keeps the separators single either way.
    folders.userRoot = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                       + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
                                       + QCoreApplication::applicationName());
    folders.downloadsRoot = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                            + QStringLiteral("/downloads"));
    return folders;
}
