#pragma once

// The project class of the editor layer's project file: the file header, the
// names of the members inside the working folder, and where working folders
// live. The application's project class derives from it (through
// TarnelEditorProject) and writes the container.

#include "archive/archive_project.h"
#include "project_file/project_file_header.h"

#include <cstdint>

class TarnelBaseProject : public ArchiveProject
{
public:
    // Working folders not in use are pruned until fewer than this many remain.
    static constexpr int WorkingFolderRetention = 6;

    // productKind and edition go into the header; a folder that is not kept
    // is deleted when the project object goes.
    TarnelBaseProject(std::uint8_t productKind, std::uint8_t edition, bool keepFolder);

    QUuid projectUuid() const override;
    // The application-local data location followed by "/projects/".
    QString projectsRootFolder() const override;
    bool writeFileHeader(QIODevice& device) override;
    int readFileHeader(QIODevice& device, QString& error) override;
    // Renames the members that older versions named differently; keeps a
    // custom certificate readable by its owner only.
    bool upgradeMemberNames(const QString& folder) override;

    ProjectFileHeader& header() { return m_header; }
    const ProjectFileHeader& header() const { return m_header; }

protected:
    void modifiedChanged(bool modified) override;
    void projectUuidChanged(const QUuid& uuid) override;

private:
    ProjectFileHeader m_header;
};

// Names inside the working folder and the project file.
namespace ProjectMembers {
inline constexpr const char* Database = "archive.tarn";
inline constexpr const char* Marker = ".tarnel_project";
inline constexpr const char* StaticScenes = "static_scene.tarn";
inline constexpr const char* OldPalette = "palette.tarn";
inline constexpr const char* OldStaticScenes = "scene.tarn";
inline constexpr const char* CueLists = "cuelist.tarn";
inline constexpr const char* Resources = "resources";
inline constexpr const char* Certificate = "custom_certificate";
inline constexpr const char* FrameArrays = "framearrays";
inline constexpr const char* Migration = ".migration";
} // namespace ProjectMembers
