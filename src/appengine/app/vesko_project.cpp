/*
 * Holds the application's rules for reading, preparing and writing a project file. Before a save,
 * prepareForSave() brings the database in line with the target file and working folder; the
 * archive has to be written after it, or it would store the old values. Saving and exporting meet
 * in writeArchive(), which packs the project's folder and database into one container. An export
 * adds an optional header in front and puts the modified flag back, because the project file
 * itself was not saved. The class also passes prepared timeline operations from one caller to the
 * next, once.
 */
#include "appengine/app/vesko_project.h"

#include "appengine/app/last_message_handler.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/application_identity.h"
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "editors/scene_editor.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/colour_data_state.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/provenance_record.h"
#include "model/output/project_replication.h"
#include "pellin_core/message_handler.h"
#include "project_file/build_stamp.h"
#include "project_file/project_container.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"
#include "project_file/resource_locations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>

#ifndef KIVORRA_SOURCE_REVISION
// A build that defines this must give a quoted string literal, as QStringLiteral takes it directly
// in prepareForSave().
#define KIVORRA_SOURCE_REVISION "unknown"
#endif

namespace {

QString projectTr(const char* text)
{
    return QCoreApplication::translate("VeskoProject", text);
}

// Copies a file or a folder with everything below it.
bool copyEntry(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    // isDir() follows symbolic links, so a linked folder is copied as a real folder with its
    // contents.
    if (info.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        const QDir source(from);
        bool ok = true;
        // The recursive call stands before "&& ok" so that it runs even after an earlier failure:
        // the remaining entries are still copied, and the result is false if one of them failed.
        for (const QString& name : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            ok = copyEntry(source.filePath(name), to + QLatin1Char('/') + name) && ok;
        return ok;
    }
    // QFile::copy() does not overwrite, so an existing target makes this fail; copyCachesFrom()
    // removes the target first.
    return QFile::copy(from, to);
}

void removeEntry(const QString& path)
{
    // A symbolic link is removed as a link, and the folder behind it keeps its contents. The
    // separate isSymLink() test also catches a link whose target is gone, for which exists() is
    // false.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

} // namespace

VeskoProject::VeskoProject(const FlavourDefinition& flavour, bool developerMode, bool keepFolder)
    : TarnelEditorProject(ProductKind, flavour.edition(), keepFolder)
    , m_flavour(flavour)
    , m_developerMode(developerMode)
{
}

VeskoProject::~VeskoProject()
{
    // Closing here, in the derived destructor, means this class's members and overrides are still
    // in place; in the base class's destructor they would already be gone.
    closeProject(*this);
}

int VeskoProject::readFileHeader(QIODevice& device, QString& error)
{
    // Describes the running program for the origin check. The base class reads the header first,
    // and its result goes into checkProjectFileOrigin(), whose answer becomes the result of this
    // method.
    RunningProduct product;
    product.productName = VeskoIdentity::fullProductName;
    product.siblingProductName = VeskoIdentity::siblingProductName;
    product.edition = m_flavour.edition();
    product.developerMode = m_developerMode;
    product.editionName = &productNameForEdition;
    return checkProjectFileOrigin(TarnelEditorProject::readFileHeader(device, error), header(), product, error);
}

bool VeskoProject::saveContents(QIODevice& device, QString& error, ProgressHandler* progress)
{
    // A plain save uses the descriptor's defaults; only an export passes one chosen by its caller.
    ProjectArchiveDescriptor descriptor;
    return writeArchive(device, descriptor, error, progress);
}

bool VeskoProject::confirmBreakLock()
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(projectTr("Project is locked"));
    box.setText(projectTr("This project is open in another instance of %1. Do you want to break the lock?")
                    .arg(VeskoIdentity::productName));
    box.setInformativeText(projectTr("Only break the lock if you are sure that the project is not in use. "
                                     "Otherwise, this could lead to corruption of the project if another "
                                     "application is editing it."));
    QPushButton* breakLock = box.addButton(projectTr("Break Lock"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Pressing Enter without choosing therefore keeps the lock.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // Closing the box leaves no clicked button, or the escape button.
    return box.clickedButton() == breakLock;
}

bool VeskoProject::clearCachedData(const QString& folder, QString& error)
{
    return removeCachedData(folder, {QStringLiteral("archive.tarn"), QStringLiteral("custom_certificate")}, error);
}

bool VeskoProject::writeExport(const ProjectArchiveDescriptor& descriptor, QIODevice& device,
                               const ProjectFileHeader* header, QString& error, ProgressHandler* progress)
{
    // The header must be written before the container, as the device is filled in sequence. With a
    // null header the output is the container alone.
    if (header && !header->write(&device)) {
        error = projectTr("Failed to write the project file header.");
        return false;
    }
    return writeArchive(device, descriptor, error, progress);
}

bool VeskoProject::writeArchive(QIODevice& device, const ProjectArchiveDescriptor& descriptor, QString& error,
                                ProgressHandler* progress)
{
    ProjectSaveOptions options;
    options.controllerId = descriptor.controllerId;
    options.knownFrames = descriptor.firstKeys;
    return writeProjectContainer(folderPath(), device, getDatabaseId(), options, error, progress);
}

bool VeskoProject::prepareForSave(const QString& targetPath, const SceneEditor* sceneEditor, MessageHandler& handler)
{
    const Archive::DatabaseId db = getDatabaseId();
    // Read once at the start, since it decides two things below: whether a provenance record is
    // added and whether the database update starts a new sequence point. Saving an unmodified
    // project does neither.
    const bool modified = isModified();
    try {
        Archive::EditContext edit(db);
        if (modified) {
            if (auto provenance = Archive::editObject<ProjectProvenance>(ProjectProvenance::SingletonId, db)) {
                provenance->addRecord(ProvenanceRecord(runningProgramVersion(),
                                                       QStringLiteral(KIVORRA_SOURCE_REVISION),
                                                       Tarnel::archiveVersion, QSysInfo::prettyProductName()));
                // Read after addRecord(), so the file header carries the revision that includes
                // the record just made.
                header().saveRevision = provenance->getLatestRevision();
            }
        }
        const QUuid uuid = projectUuid();
        // Here and below the stored value is compared first and the object opened for editing only
        // when it differs, so a repeated save leaves matching objects alone.
        if (auto replication = Archive::findObject<ProjectReplication>(0, db); replication && replication->getUuid() != uuid) {
            if (auto edited = Archive::editObject<ProjectReplication>(0, db))
                edited->setUuid(uuid);
        }
        // The name without its folder: "/shows/Hall.x" is stored as "Hall.x". exportCopy() passes
        // the project's own path, so an export does not store the name of the exported file here.
        const QString fileName = QFileInfo(targetPath).fileName();
        if (auto properties = Archive::findObject<ProjectProperties>(0, db); properties && properties->getFileName() != fileName) {
            if (auto edited = Archive::editObject<ProjectProperties>(0, db))
                edited->setFileName(fileName);
        }
        if (sceneEditor) {
            const std::vector<std::uint32_t>& colours = sceneEditor->customColours();
            const Archive::ConstObjectPtr<ColourDataState> stored(Archive::get(35, 0, db));
            if (stored && stored->getStoredColours() != colours) {
                if (Archive::ObjectPtr<ColourDataState> edited = Archive::getMod(35, 0, db))
                    edited->setStoredColours(colours);
            }
        }
        // After a save as new the target has a folder of its own, while the manager in its
        // database may still name the previous one.
        if (const TarnelProjectResourceManager* resources = TarnelProjectResourceManager::find(db)) {
            if (resources->workingFolder() != folderPath()) {
                if (TarnelProjectResourceManager* edited = TarnelProjectResourceManager::ensure(db))
                    edited->setWorkingFolderPath(folderPath());
            }
        }
        edit.commit();
        Archive::updateDatabase(db, modified ? Archive::UpdateNewSequencePoint : 0u);
    } catch (const Archive::archive_exception& failure) {
        // An archive exception skips whatever remained of the steps above and the
        // setModified(false) below, so the project still counts as modified after a failure.
        handler.handleStringMessage(Archive::getErrorString(failure.code()));
        return false;
    }
    setModified(false);
    return true;
}

bool VeskoProject::exportCopy(const ProjectArchiveDescriptor& descriptor, QIODevice& device,
                              const ProjectFileHeader* header, const SceneEditor* sceneEditor, QString& error,
                              ProgressHandler* progress)
{
    const bool modified = isModified();
    // Keeps the message of a failed preparation, so that it can be returned through error instead
    // of being shown here.
    LastMessageHandler handler;
    const bool prepared = prepareForSave(filePath(), sceneEditor, handler);
    // Only a save of the project file makes the document unmodified.
    setModified(modified);
    if (!prepared) {
        error = handler.lastMessage();
        return false;
    }
    return writeExport(descriptor, device, header, error, progress);
}

ProjectFileHeader VeskoProject::controllerCopyHeader() const
{
    // A project without a provenance object gets revision 0.
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, getDatabaseId());
    return controllerCopyHeader(Archive::getDatabaseUniqueId(getDatabaseId()),
                                provenance ? provenance->getLatestRevision() : 0, m_flavour.edition());
}

// Works from plain values alone, so a header can be made without an open project.
ProjectFileHeader VeskoProject::controllerCopyHeader(const QUuid& uuid, std::uint32_t revision, std::uint8_t edition)
{
    ProjectFileHeader copy;
    copy.projectUuid = uuid;
    copy.contentCode = ControllerCopyContent;
    copy.saveRevision = revision;
    copy.productKind = ProductKind;
    copy.flavour = edition;
    return copy;
}

QString VeskoProject::suggestedExportName(const QString& projectFile)
{
    if (projectFile.isEmpty())
        return {};
    // Only the last suffix is dropped: "/shows/Hall.v2.x" gives "Hall.v2.upload." plus the project
    // extension. The folder is lost here, and exportControllerProject() adds it again.
    return QFileInfo(projectFile).completeBaseName() + QStringLiteral(".upload.") + VeskoIdentity::projectFileExtension;
}

QString VeskoProject::displayName(const QString& projectFile)
{
    if (projectFile.isEmpty())
        return QCoreApplication::translate("VeskoApp", "unnamed");
    return QFileInfo(projectFile).completeBaseName();
}

void VeskoProject::copyCachesFrom(const VeskoProject& source)
{
    // Each target is removed even when the source has no such entry, so nothing stale stays
    // behind. The two projects must have different folders, because the removal comes before the
    // source is looked at.
    for (const char* name : {ProjectMembers::Resources, ProjectMembers::FrameArrays, ProjectMembers::Certificate}) {
        const QString target = folderPath() + QLatin1Char('/') + QLatin1String(name);
        removeEntry(target);
        const QString from = source.folderPath() + QLatin1Char('/') + QLatin1String(name);
        if (QFileInfo::exists(from))
            copyEntry(from, target);
    }
}

void VeskoProject::setPendingOperations(std::unique_ptr<TimelineBuilder::Operations> operations)
{
    // Operations set earlier and not yet taken are destroyed here.
    m_pendingOperations = std::move(operations);
}

std::unique_ptr<TimelineBuilder::Operations> VeskoProject::takePendingOperations()
{
    // Moving leaves the member null: the caller owns the operations, and a second call returns
    // null until new ones are set.
    return std::move(m_pendingOperations);
}
