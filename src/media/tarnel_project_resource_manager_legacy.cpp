// Projects of archive version 61 and older kept their pictures and media in
// "layouts" and "media_clips" and named them through numbered entries of the
// ResourceKeys object; this moves them into "resources" under resource keys.

#include "media/tarnel_project_resource_manager.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/background_element.h"
#include "model/core/legacy_core_data.h"
#include "model/core/media_clip.h"
#include "model/core/project_properties.h"
#include "model/core/resource_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Upgrades an old project in one pass: files are moved first, then the objects that named them are
// rewritten to the new keys. The manager's entry method drives a LegacyUpgrade, which copies the
// ResourceKeys object when constructed and records in m_moved which number received which key.
// Layouts, project properties and media clips are resolved against that record, so moving has to
// come before resolving. The ResourceKeys object is removed last, after the final lookup.
constexpr std::uint32_t NoNumber = 0xFFFFFFFFu;

struct Resolved
{
    // For a moved file this is also the base name of the file in the resources folder; for an
    // outside file no such file is made here.
    QUuid key;
    // The bare file name of a moved file, or the full stored name of an outside one.
    QString path;
};

class LegacyUpgrade
{
public:
    LegacyUpgrade(const QString& workingFolder, Archive::DatabaseId db)
        : m_workingFolder(QDir::cleanPath(workingFolder))
        , m_resourcesFolder(m_workingFolder + QStringLiteral("/resources"))
        , m_db(db)
    {
        const Archive::ConstObjectPtr<ResourceKeys> keys(
            Archive::getFromContext(ResourceKeys::_getArrayId(), ResourceKeys::SingletonId, db));
        if (keys) {
            m_keys = *keys;
            m_hasKeys = true;
        }
    }

    bool hasKeys() const { return m_hasKeys; }
    bool makeResourcesFolder() const { return QDir().mkpath(m_resourcesFolder); }

    void moveLegacyFolder(const QString& subfolder)
    {
        const QDir dir(m_workingFolder + QLatin1Char('/') + subfolder);
        // Plain files only: a link could point anywhere, and moving it would
        // carry a file from outside the project into it.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
            // The lookup uses the name relative to the working folder, such as "layouts/plan.png".
            // Several numbers may name one file; a file without a number stays where it is.
            const std::set<std::uint32_t> numbers = m_keys.getResourceKeys(subfolder + QLatin1Char('/') + file.fileName());
            if (numbers.empty())
                continue;
            const QUuid key = QUuid::createUuid();
            QString target = m_resourcesFolder + QLatin1Char('/') + key.toString();
            // Everything after the first dot is kept, and toString() includes braces:
            // "stage.tar.gz" becomes "{key}.tar.gz".
            if (!file.completeSuffix().isEmpty())
                target += QLatin1Char('.') + file.completeSuffix();
            // Numbers are recorded only after the rename has succeeded, otherwise resolve() would
            // hand out a key with no file behind it.
            if (!QFile::rename(file.filePath(), target))
                continue;
            for (const std::uint32_t number : numbers)
                m_moved[number] = key;
        }
    }

    std::optional<Resolved> resolve(std::uint32_t number)
    {
        if (number == NoNumber)
            return std::nullopt;
        const QString name = m_keys.getResourcePath(number);
        if (name.isEmpty())
            return std::nullopt;
        // Has to come before the relative-name test, which would turn moved files away too:
        // "layouts/plan.png" is itself relative.
        if (const auto moved = m_moved.find(number); moved != m_moved.end())
            return Resolved{moved->second, QFileInfo(name).fileName()};
        // A name that is not absolute was inside the project; only the moved
        // files are followed. An absolute name inside the working folder is
        // not an outside file either: it is never taken up.
        if (QDir::isRelativePath(name))
            return std::nullopt;
        const QString clean = QDir::cleanPath(name);
        // The added slash keeps sibling folders apart: with the working folder "/p/show",
        // "/p/show2/a.png" is outside and "/p/show/a.png" is not.
        if (clean == m_workingFolder || clean.startsWith(m_workingFolder + QLatin1Char('/')))
            return std::nullopt;
        // Numbers with the same stored name share one key; a new key is drawn only when the name
        // is first seen.
        auto [entry, added] = m_outside.try_emplace(name, QUuid());
        if (added)
            entry->second = QUuid::createUuid();
        return Resolved{entry->second, name};
    }

    // Adds a new element on each successful call, even for a number seen before; such elements
    // share the resource key. INVALID_OBJECT means that nothing was added, so callers test for it
    // before storing the id.
    Archive::ObjectId createBackground(std::uint32_t number, std::uint8_t flag)
    {
        const std::optional<Resolved> resolved = resolve(number);
        if (!resolved)
            return Archive::INVALID_OBJECT;
        auto element = std::make_shared<BackgroundElement>();
        element->image = resolved->key;
        element->fileName = resolved->path;
        element->scale = 10.0;
        element->extraByte = flag;
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(BackgroundElement::_getArrayId(), id, Archive::PointerBase(element), m_db);
        return id;
    }

private:
    QString m_workingFolder;
    QString m_resourcesFolder;
    Archive::DatabaseId m_db;
    ResourceKeys m_keys;
    bool m_hasKeys = false;
    std::map<std::uint32_t, QUuid> m_moved;
    std::map<QString, QUuid> m_outside;
};

} // namespace

void TarnelProjectResourceManager::validateLegacyProject(const QString& workingFolder, Archive::DatabaseId databaseId,
                                                         std::uint32_t archiveVersion, const LegacyCoreData& context)
{
    if (archiveVersion > 61)
        return;
    LegacyUpgrade upgrade(workingFolder, databaseId);
    upgrade.makeResourcesFolder();
    upgrade.moveLegacyFolder(QStringLiteral("layouts"));
    upgrade.moveLegacyFolder(QStringLiteral("media_clips"));

    for (const auto& [arrayId, objects] : context.getLayoutBackgroundReferences()) {
        for (const auto& [objectId, use] : objects) {
            if (arrayId == Layout::_getArrayId()) {
                // Fetched before the element is created, so a missing layout leaves no
                // unreferenced element in the archive.
                auto layout = Archive::editObject<Layout>(objectId, databaseId);
                if (!layout)
                    continue;
                const Archive::ObjectId id = upgrade.createBackground(use.reference, use.value);
                if (id != Archive::INVALID_OBJECT)
                    layout->getProperties().backgroundElements.push_back(id);
            } else if (arrayId == ProjectProperties::_getArrayId() && objectId == ProjectProperties::SingletonId) {
                auto properties = Archive::editObject<ProjectProperties>(objectId, databaseId);
                if (!properties)
                    continue;
                const Archive::ObjectId id = upgrade.createBackground(use.reference, use.value);
                if (id != Archive::INVALID_OBJECT)
                    properties->getLayoutProperties().backgroundElements.push_back(id);
            }
        }
    }
    for (const auto& [clipId, number] : context.getMediaClipResourceKeys()) {
        // Existence and key are both settled before editObject, so a clip is opened for editing
        // only when it will be changed.
        if (!Archive::findCommittedObject<MediaClip>(clipId, databaseId))
            continue;
        const std::optional<Resolved> resolved = upgrade.resolve(number);
        if (!resolved)
            continue;
        auto clip = Archive::editObject<MediaClip>(clipId, databaseId);
        clip->setResource(resolved->key);
        clip->setSourcePath(resolved->path);
    }
    if (upgrade.hasKeys()) {
        // Fetched again because removeObject is given the archived object, not the copy held by
        // the upgrade.
        const Archive::PointerBase keys =
            Archive::getFromContext(ResourceKeys::_getArrayId(), ResourceKeys::SingletonId, databaseId);
        Archive::removeObject(ResourceKeys::_getArrayId(), keys, databaseId);
    }
}
