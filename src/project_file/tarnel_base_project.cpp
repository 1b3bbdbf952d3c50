/*
 * Keeps one file header in memory and uses it in both directions. The constructor puts the product
 * kind and edition into it, reading a file fills it from the device, a changed project id is
 * copied into it, and writing sends it out as it then stands. The renaming of old members asks the
 * header for its version, so the header has to be read before upgradeMemberNames() runs.
 */
#include "project_file/tarnel_base_project.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

TarnelBaseProject::TarnelBaseProject(std::uint8_t productKind, std::uint8_t edition, bool keepFolder)
    : ArchiveProject(keepFolder, WorkingFolderRetention)
{
    m_header.productKind = productKind;
    m_header.flavour = edition;
}

QUuid TarnelBaseProject::projectUuid() const
{
    return m_header.projectUuid;
}

QString TarnelBaseProject::projectsRootFolder() const
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without this return the result would be "/projects/", a folder at the root of the file
    // system.
    if (data.isEmpty())
        return QString();
    return data + QStringLiteral("/projects/");
}

bool TarnelBaseProject::writeFileHeader(QIODevice& device)
{
    return m_header.write(&device);
}

int TarnelBaseProject::readFileHeader(QIODevice& device, QString& error)
{
    return m_header.read(&device, error);
}

bool TarnelBaseProject::upgradeMemberNames(const QString& folder)
{
    const QString database = folder + QLatin1Char('/') + QLatin1String(ProjectMembers::Database) + QLatin1Char('/');
    const QString staticScenes = database + QLatin1String(ProjectMembers::StaticScenes);
    // A member of the current name is never replaced: the old one stays as it is.
    auto renameToStaticScenes = [&](const char* oldName) {
        const QString old = database + QLatin1String(oldName);
        if (QFileInfo::exists(old) && !QFileInfo::exists(staticScenes))
            QFile::rename(old, staticScenes);
    };
    // The palette goes first: in a folder that holds both old names, "palette.tarn" takes the
    // current name and "scene.tarn" then stays where it is.
    renameToStaticScenes(ProjectMembers::OldPalette);
    // From header version 3 on, a member called "scene.tarn" is left alone.
    if (m_header.headerVersion <= 2)
        renameToStaticScenes(ProjectMembers::OldStaticScenes);

    // A custom certificate may hold a private key.
    const QString certificate = folder + QLatin1Char('/') + QLatin1String(ProjectMembers::Certificate);
    if (QFileInfo(certificate).isDir()) {
        // A folder needs the execute right for its entries to be reached, files do not. The top
        // folder is set before the walk, which has to read it.
        QFile::setPermissions(certificate, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDirIterator it(certificate, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isDir())
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            else
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return true;
}

void TarnelBaseProject::modifiedChanged(bool)
{
}

void TarnelBaseProject::projectUuidChanged(const QUuid& uuid)
{
    m_header.projectUuid = uuid;
}
