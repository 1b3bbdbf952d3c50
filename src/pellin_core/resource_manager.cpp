#include "pellin_core/resource_manager.h"

#include "os/file_system.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/log_message.h"
#include "pellin_core/progress_handler.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace bmi = boost::multi_index;

namespace {

struct ByKey {};
struct ByHash {};

using Resource = ResourceManager::Resource;

// Insertion order for walks, unique key order for lookups, hash order (with
// duplicates) for finding content.
using ResourceContainer = bmi::multi_index_container<
    Resource,
    bmi::indexed_by<bmi::sequenced<>,
                    bmi::ordered_unique<bmi::tag<ByKey>, bmi::member<Resource, QUuid, &Resource::key>>,
                    bmi::ordered_non_unique<bmi::tag<ByHash>, bmi::member<Resource, QByteArray, &Resource::hash>>>>;

constexpr qint64 CompareBlockSize = 64 * 1024;

bool openRegularFile(QFile& file)
{
    // Only regular files: a pipe or device would block or never end.
    if (!QFileInfo(file.fileName()).isFile())
        return false;
    return file.open(QIODevice::ReadOnly) && !file.isSequential();
}

// Reads the next block of both devices and compares them until both end.
bool sameRemainingContent(QIODevice& a, QIODevice& b)
{
    QByteArray blockA(CompareBlockSize, Qt::Uninitialized);
    QByteArray blockB(CompareBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 gotA = a.read(blockA.data(), CompareBlockSize);
        const qint64 gotB = b.read(blockB.data(), CompareBlockSize);
        if (gotA < 0 || gotB < 0 || gotA != gotB)
            return false;
        if (gotA == 0)
            return a.atEnd() && b.atEnd();
        if (std::memcmp(blockA.constData(), blockB.constData(), std::size_t(gotA)) != 0)
            return false;
    }
}

// Whether two paths hold the same bytes, read in full.
bool sameFileContent(const QString& pathA, const QString& pathB)
{
    QFile a(pathA);
    QFile b(pathB);
    if (!openRegularFile(a) || !openRegularFile(b))
        return false;
    const QString canonicalA = QFileInfo(pathA).canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == QFileInfo(pathB).canonicalFilePath())
        return true;
    if (a.size() != b.size())
        return false;
    return sameRemainingContent(a, b);
}

bool sameFileContent(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!openRegularFile(file) || file.size() != data.size())
        return false;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return sameRemainingContent(file, buffer);
}

// The resource now lives in the working folder, as the copy at target.
void markEmbedded(Resource& resource, const QString& target)
{
    resource.absolutePath.clear();
    resource.embeddedPath = target;
    resource.embedded = true;
}

QByteArray dataHash(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return ResourceManager::computeContentHash(buffer);
}

} // namespace

struct ResourceManager::Registry
{
    ResourceContainer resources;

    auto& byKey() { return resources.get<ByKey>(); }
    const auto& byKey() const { return resources.get<ByKey>(); }
    const auto& byHash() const { return resources.get<ByHash>(); }

    const Resource* find(const QUuid& key) const
    {
        const auto it = byKey().find(key);
        return it == byKey().end() ? nullptr : &*it;
    }

    // The first resource in hash order whose hash matches and whose file holds
    // the same bytes. Files that agree only in size and first mebibyte share a
    // hash, so the hash alone never decides. An empty hash (unreadable file)
    // matches nothing.
    template <typename SameContent>
    const Resource* findContent(const QByteArray& hash, SameContent sameContent) const
    {
        if (hash.isEmpty())
            return nullptr;
        const auto [first, last] = byHash().equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (sameContent(it->getAbsolutePath()))
                return &*it;
        }
        return nullptr;
    }

    template <typename Change>
    void change(const QUuid& key, Change change)
    {
        const auto it = byKey().find(key);
        if (it != byKey().end())
            byKey().modify(it, change);
    }
};

// ---- Resource -----------------------------------------------------------------

bool ResourceManager::Resource::isUsed(std::uint32_t mask) const
{
    for (int bit = 0; bit < TypeBitCount; ++bit) {
        if ((mask & (1u << bit)) && useCounts[std::size_t(bit)] != 0)
            return true;
    }
    return false;
}

const QString& ResourceManager::Resource::getAbsolutePath() const
{
    return embeddedPath.isEmpty() ? absolutePath : embeddedPath;
}

QString ResourceManager::Resource::getSuffix() const
{
    const QString& path = embeddedPath.isEmpty() ? absolutePath : embeddedPath;
    QString suffix = QString::fromUtf8(QFileInfo(path).completeSuffix().toLatin1());
    suffix.remove(u'?');
    return suffix;
}

QString ResourceManager::Resource::generateEmbeddedFileName() const
{
    QString name = key.toString(QUuid::WithBraces);
    const QString suffix = getSuffix();
    if (!suffix.isEmpty())
        name += u'.' + suffix;
    return name;
}

// ---- ResourceManager ----------------------------------------------------------

ResourceManager::ResourceManager() : m_registry(std::make_unique<Registry>()) {}

ResourceManager::ResourceManager(const ResourceManager& other)
    : m_registry(std::make_unique<Registry>(*other.m_registry))
    , m_importFolder(other.m_importFolder)
{
}

ResourceManager::~ResourceManager() = default;

QByteArray ResourceManager::computeContentHash(QIODevice& device)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    char block[HashBlockSize];
    qint64 hashed = 0;
    while (hashed < MaxHashedBytes) {
        const qint64 got = device.read(block, HashBlockSize);
        if (got <= 0)
            break;
        md5.addData(QByteArrayView(block, got));
        hashed += got;
        if (got < HashBlockSize)
            break;
    }
    md5.addData(QByteArray::number(device.size()));
    return md5.result();
}

QByteArray ResourceManager::computeFileHash(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return QByteArray();
    return computeContentHash(file);
}

ResourceManager::RegisterResult ResourceManager::registerResource(std::uint32_t typeBits, const QUuid& key,
                                                                  const QString& path)
{
    if (key.isNull())
        return {key, Known};
    const QByteArray hash = computeFileHash(path);
    if (hash.isEmpty())
        return {key, Unreadable};

    if (const Resource* known = m_registry->find(key)) {
        if (known->hash != hash || !sameFileContent(known->getAbsolutePath(), path))
            return {key, DifferentContent};
        m_registry->change(key, [typeBits](Resource& r) { r.typeMask |= typeBits; });
        return {key, Known};
    }

    Resource resource;
    resource.key = key;
    resource.hash = hash;
    resource.absolutePath = path;
    resource.typeMask = typeBits;
    m_registry->resources.push_back(std::move(resource));
    return {key, Added};
}

ResourceManager::RegisterResult ResourceManager::importResource(std::uint32_t typeBits, const QUuid& key,
                                                                const QString& path, const QString& folder)
{
    const RegisterResult result = registerResource(typeBits, key, path);
    if (result.status != Added)
        return result;
    bool folderExists = QDir(folder).exists();
    const QString target = copyIntoFolder(*m_registry->find(key), folder, folderExists);
    if (!target.isEmpty())
        m_registry->change(key, [&target](Resource& r) { markEmbedded(r, target); });
    return result;
}

QUuid ResourceManager::addResourceFile(const QString& path)
{
    const QByteArray hash = computeFileHash(path);
    if (hash.isEmpty())
        return QUuid(); // a file that cannot be read is no resource
    if (const Resource* same =
            m_registry->findContent(hash, [&path](const QString& other) { return sameFileContent(other, path); }))
        return same->key;

    Resource resource;
    resource.key = QUuid::createUuid();
    resource.hash = hash;
    resource.absolutePath = path;
    if (!m_importFolder.isEmpty()) {
        // The user chose this file: the project keeps its own copy, so what
        // is drawn and played never depends on the file staying where it was.
        bool folderExists = QDir(m_importFolder).exists();
        const QString target = copyIntoFolder(resource, m_importFolder, folderExists);
        if (!target.isEmpty())
            markEmbedded(resource, target);
    }
    const QUuid key = resource.key;
    m_registry->resources.push_back(std::move(resource));
    return key;
}

void ResourceManager::setImportFolder(const QString& folder)
{
    m_importFolder = folder;
}

const QString& ResourceManager::importFolder() const
{
    return m_importFolder;
}

QString ResourceManager::copyIntoFolder(const Resource& resource, const QString& folder, bool& folderExists)
{
    if (!folderExists) {
        if (!QDir().mkpath(folder))
            return QString();
        folderExists = true;
    }
    const QString target = folder + u'/' + resource.generateEmbeddedFileName();
    if (!QFile::copy(resource.absolutePath, target))
        return QString();
    return QDir::cleanPath(target);
}

QUuid ResourceManager::addResourceData(const QString& folder, const QByteArray& data)
{
    const QByteArray hash = dataHash(data);
    if (const Resource* same =
            m_registry->findContent(hash, [&data](const QString& other) { return sameFileContent(other, data); }))
        return same->key;

    Resource resource;
    resource.key = QUuid::createUuid();
    resource.hash = hash;
    const QString path = folder + u'/' + resource.generateEmbeddedFileName();

    // A new file only: an existing one is never overwritten, and a partly
    // written one is removed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QUuid();
    if (file.write(data) != data.size() || !file.flush()) {
        file.remove();
        return QUuid();
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        file.remove();
        return QUuid();
    }

    resource.embeddedPath = QDir::cleanPath(path);
    resource.embedded = true;
    const QUuid key = resource.key;
    m_registry->resources.push_back(std::move(resource));
    return key;
}

void ResourceManager::loadEmbeddedResources(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    for (const QString& name : names) {
        const QUuid key = QUuid::fromString(QFileInfo(name).baseName());
        if (key.isNull() || m_registry->find(key))
            continue;
        Resource resource;
        resource.key = key;
        resource.embeddedPath = QDir::cleanPath(folder + u'/' + name);
        resource.hash = computeFileHash(resource.embeddedPath);
        resource.embedded = true;
        m_registry->resources.push_back(std::move(resource));
    }
}

void ResourceManager::addReference(const QUuid& key, std::uint32_t typeBit, bool add)
{
    if (key.isNull() || typeBit == 0)
        return;
    const auto counter = std::size_t(std::countr_zero(typeBit));
    m_registry->change(key, [&](Resource& r) {
        std::int32_t& count = r.useCounts[counter];
        if (add) {
            if (count < std::numeric_limits<std::int32_t>::max())
                ++count;
            r.typeMask |= typeBit;
        } else if (count != 0) {
            if (--count == 0)
                r.typeMask &= ~typeBit;
        }
    });
}

bool ResourceManager::isUsed(const QUuid& key, std::uint32_t mask) const
{
    const Resource* resource = m_registry->find(key);
    return resource && resource->isUsed(mask);
}

bool ResourceManager::hasEmbeddedResources(std::uint32_t mask) const
{
    for (const Resource& resource : m_registry->resources) {
        if (resource.embedded && resource.isUsed(resource.typeMask & mask))
            return true;
    }
    return false;
}

std::set<QUuid> ResourceManager::getEmbeddedResourceKeys() const
{
    std::set<QUuid> keys;
    for (const Resource& resource : m_registry->byKey()) {
        if (resource.embedded)
            keys.insert(keys.end(), resource.key);
    }
    return keys;
}

QUuid ResourceManager::findResourceKey(const QString& path) const
{
    const Resource* same = m_registry->findContent(
        computeFileHash(path), [&path](const QString& other) { return sameFileContent(other, path); });
    return same ? same->key : QUuid();
}

bool ResourceManager::isResourceIdentical(const QString& path, const QUuid& key) const
{
    const Resource* resource = m_registry->find(key);
    if (!resource)
        return false;
    const QByteArray hash = computeFileHash(path);
    if (hash != resource->hash)
        return false;
    // Neither file could be read: nothing tells them apart.
    if (hash.isEmpty())
        return true;
    return sameFileContent(resource->getAbsolutePath(), path);
}

QString ResourceManager::getAbsoluteResourcePath(const QUuid& key) const
{
    const Resource* resource = m_registry->find(key);
    return resource ? resource->getAbsolutePath() : QString();
}

QString ResourceManager::getPath(const QUuid& key) const
{
    const Resource* resource = m_registry->find(key);
    if (!resource)
        return QString();
    return resource->absolutePath.isEmpty() ? resource->embeddedPath : resource->absolutePath;
}

const ResourceManager::Resource* ResourceManager::getResource(const QUuid& key) const
{
    return m_registry->find(key);
}

std::size_t ResourceManager::getResourceCount() const
{
    return m_registry->resources.size();
}

bool ResourceManager::embedResources(const QString& folder, std::uint32_t mask)
{
    bool folderExists = QDir(folder).exists();
    bool allEmbedded = true;
    auto& sequence = m_registry->resources.get<0>();
    for (auto it = sequence.begin(); it != sequence.end(); ++it) {
        if ((it->typeMask & mask) == 0) {
            // Its copy is no longer packed; clear() deletes it.
            if (it->hasEmbeddedPath())
                sequence.modify(it, [](Resource& r) { r.embedded = false; });
            continue;
        }
        if (it->hasEmbeddedPath()) {
            // Packed again after its types had dropped out: the copy is the
            // project's once more and must survive clear().
            if (!it->embedded)
                sequence.modify(it, [](Resource& r) { r.embedded = true; });
            continue;
        }
        if (!it->isUsed(mask))
            continue;
        const bool hadFolder = folderExists;
        const QString target = copyIntoFolder(*it, folder, folderExists);
        if (target.isEmpty()) {
            if (!hadFolder && !folderExists)
                return false; // the folder could not be made: stop the pass
            allEmbedded = false;
            continue;
        }
        sequence.modify(it, [&target](Resource& r) { markEmbedded(r, target); });
    }
    return allEmbedded;
}

QString ResourceManager::extractEmbeddedResource(const QDir& dir, const QUuid& key, const QString& name) const
{
    const Resource* resource = key.isNull() ? nullptr : m_registry->find(key);
    if (!resource || !resource->embedded)
        return QString();

    QString target;
    if (!name.isEmpty()) {
        // Only the name's own file name counts, so it cannot lead out of dir.
        const QFileInfo nameInfo(name);
        target = dir.absoluteFilePath(
            Pellin::createUniqueFileName(nameInfo.baseName(), nameInfo.completeSuffix(), dir.absolutePath()));
    } else {
        target = dir.absoluteFilePath(resource->generateEmbeddedFileName());
        if (QFileInfo(target).isFile())
            return target;
    }
    return QFile::copy(resource->getAbsolutePath(), target) ? target : QString();
}

void ResourceManager::rebaseEmbeddedPaths(const QString& oldFolder, const QString& newFolder)
{
    const QString oldBase = QDir::cleanPath(oldFolder);
    const QString newBase = QDir::cleanPath(newFolder);
    if (oldBase.isEmpty())
        return;
    // Whole path components only: "/work/a" is not the folder of "/work/ab/x".
    const QString oldPrefix = oldBase.endsWith(u'/') ? oldBase : oldBase + u'/';
    auto& sequence = m_registry->resources.get<0>();
    for (auto it = sequence.begin(); it != sequence.end(); ++it) {
        const QString& path = it->embeddedPath;
        if (path.isEmpty() || !(path == oldBase || path.startsWith(oldPrefix)))
            continue;
        const QString rebased = path == oldBase ? newBase : newBase + u'/' + path.mid(oldPrefix.size());
        sequence.modify(it, [&rebased](Resource& r) { r.embeddedPath = QDir::cleanPath(rebased); });
    }
}

bool ResourceManager::addResourcesToFileArchive(FileArchive& archive, const QString& folder, std::uint32_t typeMask,
                                                const std::set<QUuid>& include, const std::set<QUuid>& placeholders,
                                                ProgressHandler* progress, std::vector<QUuid>* failedKeys) const
{
    // An empty folder puts the entries at the top: never a leading "/".
    QString prefix = folder;
    if (!prefix.isEmpty() && !prefix.endsWith(u'/'))
        prefix += u'/';

    bool complete = true;
    const auto fail = [&](const Resource& resource) {
        complete = false;
        if (failedKeys)
            failedKeys->push_back(resource.key);
        _gDebugPrint("RESOURCE could not pack %s from \"%s\" (error %d)",
                     qPrintable(resource.key.toString(QUuid::WithBraces)), qPrintable(resource.getAbsolutePath()),
                     FileArchive::getOperationErrno());
    };

    // A key the caller asked for that the registry does not know is media the
    // archive will lack.
    for (const QUuid& key : include) {
        if (!m_registry->find(key)) {
            complete = false;
            if (failedKeys)
                failedKeys->push_back(key);
            _gDebugPrint("RESOURCE could not pack unknown %s", qPrintable(key.toString(QUuid::WithBraces)));
        }
    }

    std::vector<const Resource*> queue;
    for (const Resource& resource : m_registry->resources) {
        const bool packed = include.count(resource.key) != 0
                            || ((resource.typeMask & typeMask) != 0 && resource.isUsed(typeMask));
        if (!packed)
            continue;
        const QString entryName = prefix + resource.generateEmbeddedFileName();
        if (placeholders.count(resource.key) != 0) {
            if (!archive.addEmptyFile(entryName))
                fail(resource);
        } else {
            queue.push_back(&resource);
        }
    }
    if (queue.empty())
        return complete;

    if (progress)
        progress->beginStage(queue.size(), 0);
    bool cancelled = false;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Resource& resource = *queue[i];
        const QString entryName = prefix + resource.generateEmbeddedFileName();
        if (!archive.addFile(resource.getAbsolutePath(), entryName))
            fail(resource);
        if (progress) {
            if (progress->isCancelled()) {
                cancelled = true;
                break;
            }
            progress->setProgress(i + 1);
        }
    }
    if (progress)
        progress->endStage();
    return complete && !cancelled;
}

void ResourceManager::clear()
{
    for (const Resource& resource : m_registry->resources) {
        if (resource.hasEmbeddedPath() && !resource.embedded)
            QFile::remove(resource.embeddedPath);
    }
    m_registry->resources.clear();
}

void ResourceManager::debugDump() const
{
    constexpr LogCategory Category = LogCategory::Project;
    constexpr LogLevel Level = LogLevel::Debug;
    logMessage(Category, Level, "RESOURCE +++++ ResourceManager contents");
    for (const Resource& resource : m_registry->resources) {
        logMessage(Category, Level, "RESOURCE    Key: %s", qUtf8Printable(resource.key.toString(QUuid::WithBraces)));
        logMessage(Category, Level, "           Hash: %s", resource.hash.toBase64().constData());
        logMessage(Category, Level, "  Absolute path: %s", qUtf8Printable(resource.absolutePath));
        logMessage(Category, Level, "  Relative path: %s", qUtf8Printable(resource.embeddedPath));
        logMessage(Category, Level, "      Type mask: %x", resource.typeMask);
    }
}
