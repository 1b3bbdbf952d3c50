#pragma once

// The open project's resource index: the project's ResourceManager filled
// from the working folder's "resources" folder at activation, told which
// resource keys the project's objects use and how often, per kind of user
// (type bit). A run-time object of array 37 (object 27), never stored.
//
// Objects keep a resource key and the path of the file it was imported from;
// a source file whose content no longer matches the stored resource is
// recorded in the changed-source list, which the resolving operations read.
//
// Also converts projects of the older resource layout (numbered entries and
// the "layouts" and "media_clips" folders) into resource keys.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "pellin_core/resource_manager.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class LegacyCoreData;

class TarnelProjectResourceManager : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::UsageTracker; }
    static constexpr Archive::ObjectId SingletonId = 27;

    // The kinds of user, one type bit each.
    enum TypeBit : std::uint32_t {
        BackgroundBit = 2,
        MediaClipBit = 4,
        InterfaceFontBit = 8,
        AdjustmentBit = 16,
        TouchStationBit = 32,
        DmxRecordingBit = 64,
        FixtureModelBit = 128,
        InterfaceThemeBit = 256,
    };

    // A source file whose content differs from its stored resource.
    struct ChangedResource
    {
        QString label;
        QUuid key;
        QString sourcePath;
        std::int32_t type = 0;
        bool operator==(const ChangedResource&) const = default;
    };

    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The object of a database as the calling thread sees it; null when absent.
    static const TarnelProjectResourceManager* find(Archive::DatabaseId databaseId = 0);
    // The writable object, created empty when missing; inside an edit.
    static TarnelProjectResourceManager* ensure(Archive::DatabaseId databaseId = 0);

    // Activation: loads "resources" of the folder, registers and counts every use.
    void initialise(const QString& workingFolder, Archive::DatabaseId databaseId);
    void indexUsedResources(Archive::DatabaseId databaseId);
    void initialiseResourceUsage(Archive::DatabaseId databaseId);
    // A file a new project starts with, before its first activation: registered
    // under the key its object already holds and copied into the working
    // folder's "resources" at once, so the project owns it from the start. Its
    // uses are counted at activation, as every project's are. A file that
    // cannot be read is not registered.
    void importStartingFile(TypeBit type, const QUuid& key, const QString& path, const QString& workingFolder);
    // The working folder moved: in-project paths follow it. Nothing before activation.
    void setWorkingFolderPath(const QString& folder);

    // Gives every object using a changed key a fresh key; whether any changed.
    bool reloadChangedResources(Archive::DatabaseId databaseId);
    void removeChangedResourcesFromReload(const std::vector<ChangedResource>& resources);
    // Copies the resource files of the selected kinds into the folder and
    // points the objects at the copies.
    void extractResourcesFromWorkingFolder(std::uint32_t typeFlags, const QString& folder,
                                           Archive::DatabaseId databaseId);
    void extractResourcesFromWorkingFolderWithoutEdits(std::uint32_t typeFlags, const QString& folder,
                                                       Archive::DatabaseId databaseId) const;

    // The older resource layout (archive version 61 and older) into resource
    // keys: files moved into "resources", backgrounds and clips re-pointed.
    static void validateLegacyProject(const QString& workingFolder, Archive::DatabaseId databaseId,
                                      std::uint32_t archiveVersion, const LegacyCoreData& context);

    ResourceManager& resources() { return *m_resources; }
    const ResourceManager& resources() const { return *m_resources; }
    const QString& workingFolder() const { return m_workingFolder; }
    const std::vector<ChangedResource>& changedResources() const { return m_changed; }
    const std::set<QUuid>& changedKeys() const { return m_changedKeys; }

    TarnelProjectResourceManager();
    TarnelProjectResourceManager(const TarnelProjectResourceManager& other);
    ~TarnelProjectResourceManager() override;

private:
    void registerUse(std::uint32_t type, const QUuid& key, const QString& path, const QString& label);
    std::unique_ptr<ResourceManager> m_resources;
    QString m_workingFolder;
    std::vector<ChangedResource> m_changed;
    std::set<QUuid> m_changedKeys;
};
