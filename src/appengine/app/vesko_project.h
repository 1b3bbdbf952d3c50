#pragma once

// The application's project class: its files carry product kind 2 and the
// running edition, and another product's or edition's file is refused with
// the product names of both. It packs the working folder into a project file
// (the whole project, or the copy a controller is loaded with), does the
// database work before every save, and holds what validation computed for
// activation to pick up (the timelines' build operations, the repair lines).

#include "model/programming/timeline_build_keys.h"
#include "project_file/tarnel_editor_project.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>

class FlavourDefinition;
class MessageHandler;
class ProjectFileHeader;
class SceneEditor;

// What the body writer packs: the whole project (controller id -1) or the
// copy for one controller.
struct ProjectArchiveDescriptor
{
    std::int32_t controllerId = -1;
    std::int32_t second = -1;
    std::uint32_t resourceKindMask = 0;
    std::set<QUuid> firstKeys;
    std::set<QUuid> secondKeys;
};

class VeskoProject : public TarnelEditorProject
{
public:
    static constexpr std::uint8_t ProductKind = 2;
    // The header's content code of controller exports and uploads.
    static constexpr std::uint8_t ControllerCopyContent = 4;

    // A project opened from a file keeps its working folder when it closes,
    // so that the next opening of the file reuses its rendered frame arrays
    // and resources (the oldest unused folders are pruned).
    VeskoProject(const FlavourDefinition& flavour, bool developerMode, bool keepFolder = false);
    ~VeskoProject() override;

    int readFileHeader(QIODevice& device, QString& error) override;
    bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress) override;
    // Asks the user; only "Break Lock" breaks it (closing the box cancels).
    bool confirmBreakLock() override;
    bool clearCachedData(const QString& folder, QString& error) override;

    // The header (when given), then the body the descriptor selects. False
    // when anything failed or was cancelled; the reason goes to error.
    bool writeExport(const ProjectArchiveDescriptor& descriptor, QIODevice& device, const ProjectFileHeader* header,
                     QString& error, ProgressHandler* progress);
    bool writeArchive(QIODevice& device, const ProjectArchiveDescriptor& descriptor, QString& error,
                      ProgressHandler* progress);
    // The database work before a save to the target path, in one edit
    // transaction: the provenance entry (only when modified), the
    // replication's project identity, the stored file name, the scene
    // editor's custom colours (the editor may be null), the resources folder;
    // then the database is written into the working folder (a new save
    // identity when modified) and the modified flag cleared. An archive
    // error goes to the handler once, leaves the database unchanged and
    // returns false.
    bool prepareForSave(const QString& targetPath, const SceneEditor* sceneEditor, MessageHandler& handler);
    // The controller copy of the open project: the database work of a save,
    // then the header and body, leaving the document's modified state as it
    // was (no project file was written). A failure's text goes to error only.
    bool exportCopy(const ProjectArchiveDescriptor& descriptor, QIODevice& device, const ProjectFileHeader* header,
                    const SceneEditor* sceneEditor, QString& error, ProgressHandler* progress);
    // The header of a controller copy: the database's identity, content
    // code 4, the newest save revision, this product and edition.
    ProjectFileHeader controllerCopyHeader() const;
    // The header of a controller copy of the project `uuid` at save
    // revision `revision`, written by the edition `edition`.
    static ProjectFileHeader controllerCopyHeader(const QUuid& uuid, std::uint32_t revision, std::uint8_t edition);
    // "<base>.upload.kvproj" for a saved project; empty for one never saved.
    static QString suggestedExportName(const QString& projectFile);
    // The project file's complete base name; "unnamed" for one never saved.
    static QString displayName(const QString& projectFile);

    // Replaces this working folder's "resources", "framearrays" and
    // "custom_certificate" by copies of the source project's.
    void copyCachesFrom(const VeskoProject& source);

    // Validation's results, taken once by activation (and the open).
    void setPendingOperations(std::unique_ptr<TimelineBuilder::Operations> operations);
    std::unique_ptr<TimelineBuilder::Operations> takePendingOperations();
    bool hasPendingOperations() const { return m_pendingOperations != nullptr; }
    void setRepairLines(QStringList lines) { m_repairLines = std::move(lines); }
    QStringList takeRepairLines() { return std::exchange(m_repairLines, {}); }

private:
    const FlavourDefinition& m_flavour;
    bool m_developerMode;
    std::unique_ptr<TimelineBuilder::Operations> m_pendingOperations;
    QStringList m_repairLines;
};
