#pragma once

// The registry of files a project uses but does not hold in its object database:
// media clips, layout background images and the like.
//
// Each file is a resource under a UUID key. A resource is external (only its
// path on disk is known) or embedded (a copy lives in the project's working
// folder, named after its key). Project objects count their uses per type bit;
// the owner decides what the 32 bits mean. The registry finds resources by key
// and by content: the content hash covers the size and the first mebibyte only,
// so a hash match is always confirmed by comparing the files in full before a
// resource is shared.
//
// Not synchronised: the registry belongs to one thread (the GUI thread). No
// operation throws; failures come back as false, empty texts or null keys.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class FileArchive;
class ProgressHandler;
class QDir;
class QIODevice;

class ResourceManager
{
public:
    static constexpr int TypeBitCount = 32;
    static constexpr qint64 HashBlockSize = 1024;
    static constexpr qint64 MaxHashedBytes = 1024 * 1024;

    // One file. Read-only to callers: the registry changes it.
    struct Resource
    {
        QUuid key;
        QByteArray hash;      // empty when the file could not be read
        QString absolutePath; // an external file's location; empty once embedded
        QString embeddedPath; // cleaned path of the copy in the working folder
        std::array<std::int32_t, TypeBitCount> useCounts{};
        std::uint32_t typeMask = 0;
        bool embedded = false; // the copy belongs to the project

        bool isUsed(std::uint32_t mask) const;
        bool hasEmbeddedPath() const { return !embeddedPath.isEmpty(); }
        // The embedded copy when there is one, else the external file.
        const QString& getAbsolutePath() const;
        // Everything after the first dot of the file name, without any '?'.
        QString getSuffix() const;
        // "{8-4-4-4-12}" plus "." and the suffix when there is one.
        QString generateEmbeddedFileName() const;
    };

    enum RegisterStatus : int {
        Unreadable = 0,       // the file could not be read; nothing added
        DifferentContent = 1, // the key holds other content; nothing changed
        Known = 2,            // the key holds this content (or the key is null)
        Added = 3,            // a new external resource
    };
    struct RegisterResult
    {
        QUuid key;
        RegisterStatus status;
    };

    ResourceManager();
    ~ResourceManager();
    // A deep copy of the registry, for the copies an edit transaction makes of
    // the object that holds it; the files are not touched.
    ResourceManager(const ResourceManager& other);
    ResourceManager& operator=(const ResourceManager&) = delete;

    // MD5 of the content read in blocks of 1,024 bytes (stopping after a short
    // block, a read error or the first mebibyte) followed by the device's whole
    // size in decimal digits. Reads from the device's current position.
    static QByteArray computeContentHash(QIODevice& device);
    // The content hash of a regular file; empty when it cannot be read.
    static QByteArray computeFileHash(const QString& path);

    RegisterResult registerResource(std::uint32_t typeBits, const QUuid& key, const QString& path);
    // registerResource, and a resource it adds is copied into the folder (made
    // when missing) at once and is embedded; when the copy fails it stays
    // external. A known key keeps what it has.
    RegisterResult importResource(std::uint32_t typeBits, const QUuid& key, const QString& path, const QString& folder);
    // The key of a resource with the same content, else a new resource; the
    // null key for a file that cannot be read (nothing is added). With an
    // import folder set the new resource is copied there at once and is
    // embedded; when the copy fails it stays external.
    QUuid addResourceFile(const QString& path);
    // Where addResourceFile copies new files; empty (the default) keeps them
    // external until embedResources.
    void setImportFolder(const QString& folder);
    const QString& importFolder() const;
    // The key of a resource with the same content, else the data written to a new
    // embedded file in the folder; the null key when that file cannot be written.
    QUuid addResourceData(const QString& folder, const QByteArray& data);
    // Adds every file of the folder whose base name is a UUID not yet known.
    void loadEmbeddedResources(const QString& folder);

    // Counts one use more or less in the counter of typeBit's lowest set bit.
    void addReference(const QUuid& key, std::uint32_t typeBit, bool add);
    bool isUsed(const QUuid& key, std::uint32_t mask) const;
    bool hasEmbeddedResources(std::uint32_t mask) const;
    std::set<QUuid> getEmbeddedResourceKeys() const;

    // The key of a resource with the same content as the file, else null.
    QUuid findResourceKey(const QString& path) const;
    bool isResourceIdentical(const QString& path, const QUuid& key) const;
    QString getAbsoluteResourcePath(const QUuid& key) const;
    // The external file's location when the resource has one, else the path of
    // its embedded copy; empty for an unknown key.
    QString getPath(const QUuid& key) const;
    // Null for an unknown key; valid until the resource is removed.
    const Resource* getResource(const QUuid& key) const;
    std::size_t getResourceCount() const;

    // Copies the used external resources of the mask into the folder and marks
    // those whose types are no longer packed. False when the folder could not be
    // made or a copy failed (those resources stay external).
    bool embedResources(const QString& folder, std::uint32_t mask);
    // Copies an embedded resource into dir; returns the path written, or empty.
    QString extractEmbeddedResource(const QDir& dir, const QUuid& key, const QString& name) const;
    // Moves the embedded paths under oldFolder to newFolder.
    void rebaseEmbeddedPaths(const QString& oldFolder, const QString& newFolder);

    // Packs the resources in include and the used resources of typeMask into an
    // archive open for writing, as folder + the embedded file name; those in
    // placeholders become empty entries. Every resource is tried; true only when
    // all of them went in and the packing was not cancelled. The keys of
    // resources that could not be added, and included keys that are not
    // registered, go to failedKeys when given.
    bool addResourcesToFileArchive(FileArchive& archive, const QString& folder, std::uint32_t typeMask,
                                   const std::set<QUuid>& include, const std::set<QUuid>& placeholders,
                                   ProgressHandler* progress, std::vector<QUuid>* failedKeys = nullptr) const;

    // Deletes the copies that no longer belong to the project, then forgets
    // every resource.
    void clear();
    // Writes the registry to the log bus, one debug line per field (category Project).
    void debugDump() const;

private:
    struct Registry;
    // Copies an external file into the folder (made when missing) under its
    // embedded name; the target path, or empty when that failed.
    static QString copyIntoFolder(const Resource& resource, const QString& folder, bool& folderExists);

    std::unique_ptr<Registry> m_registry;
    QString m_importFolder;
};
