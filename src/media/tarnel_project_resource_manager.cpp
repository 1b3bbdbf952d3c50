/*
 * Walks the project's objects in the archive database, hands each resource key and source path to
 * one ResourceManager, and counts how often the keys are used. initialise comes first: it loads
 * the stored resources, registers the uses, then counts them. Registration also fills the list and
 * set of changed sources; removeChangedResourcesFromReload trims the set, and
 * reloadChangedResources gives fresh keys to the objects whose key is still in it. The extract
 * operations go the other way, copying stored resources out to a folder and, in the editing form,
 * pointing the objects at the copies. The walks share the helpers in the unnamed namespaces, so a
 * rule changed there affects several operations.
 */
#include "media/tarnel_project_resource_manager.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/output_mask.h"
#include "model/core/content_target.h"
#include "model/core/composition.h"
#include "model/core/adjustment.h"
#include "model/core/enum_names.h"
#include "model/core/layout.h"
#include "model/core/background_element.h"
#include "model/core/media_clip.h"
#include "model/core/project_properties.h"
#include "model/interfaces/interface_font.h"
#include "model/programming/dmx_recording.h"
#include "model/programming/fixture_model.h"
#include "model/stations/touch_station.h"
#include "model/stations/station.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Where a project's resource files live in its working folder.
QString resourceFolder(const QString& workingFolder)
{
    return workingFolder + QStringLiteral("/resources");
}

QString translated(const char* text)
{
    // A free function has no tr(), so the translation context is spelled out; texts are looked up
    // under exactly this name.
    return QCoreApplication::translate("TarnelProjectResourceManager", text);
}

template <class T>
QString nameOrNumbered(const T& object, const char* numbered)
{
    // A name given by the user wins. Otherwise the number fills the placeholder: "Layout %1" with
    // user number 3 gives "Layout 3", so `numbered` must contain %1.
    if (!object.getUserName().isEmpty())
        return object.getUserName();
    return translated(numbered).arg(object.getUserNumber());
}

// Each content-target entry of a composition, ascending by target and entry:
// the target type and its record.
template <class F>
void forEachTargetEntry(const Composition& composition, F&& f)
{
    // The callback receives the whole target once per instance, not the instance itself. A target
    // with three instances is therefore reported three times with the same record, and one without
    // instances not at all.
    for (const auto& [type, target] : composition.getTargets())
        for (std::size_t i = 0; i < target.getInstances().size(); ++i)
            f(static_cast<int>(type), target);
}

// The background element ids of the project's default list, then of every layout.
template <class F>
void forEachBackgroundUse(Archive::DatabaseId db, F&& f)
{
    // An element that stands in the default list and in two layouts is reported three times. That
    // suits counting; callers that edit or copy gather the ids in a set first.
    if (const Archive::ConstObjectPtr<ProjectProperties> properties(
            Archive::getFromContext(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId, db));
        properties) {
        for (const std::uint32_t id : properties->getLayoutProperties().backgroundElements)
            f(id, translated("Default layout background"));
    }
    for (auto layout = Archive::ObjectIterator<Layout>::begin(db, true); layout.next();)
        for (const std::uint32_t id : layout->getProperties().backgroundElements)
            f(id, nameOrNumbered(*layout.get(), "Layout %1"));
}

Archive::ConstObjectPtr<BackgroundElement> background(std::uint32_t id, Archive::DatabaseId db)
{
    // The result can be empty for an id taken from a list, so test it before reading the element.
    return Archive::ConstObjectPtr<BackgroundElement>(Archive::getFromContext(BackgroundElement::_getArrayId(), id, db));
}

} // namespace

TarnelProjectResourceManager::TarnelProjectResourceManager()
    : m_resources(std::make_unique<ResourceManager>())
{
}

// Written out because the unique_ptr member cannot be copied by default. The ResourceManager is
// duplicated, so a clone's index and the original's change independently. A new member must be
// added here by hand, or clones lose its value.
TarnelProjectResourceManager::TarnelProjectResourceManager(const TarnelProjectResourceManager& other)
    : Archive::ObjectBase(other)
    , m_resources(std::make_unique<ResourceManager>(*other.m_resources))
    , m_workingFolder(other.m_workingFolder)
    , m_changed(other.m_changed)
    , m_changedKeys(other.m_changedKeys)
{
}

TarnelProjectResourceManager::~TarnelProjectResourceManager() = default;

std::unique_ptr<Archive::ObjectBase> TarnelProjectResourceManager::clone() const
{
    return std::make_unique<TarnelProjectResourceManager>(*this);
}

const TarnelProjectResourceManager* TarnelProjectResourceManager::find(Archive::DatabaseId databaseId)
{
    // An archive_exception during the lookup is answered like an absent object, so callers have
    // only null to check for.
    try {
        const Archive::ConstObjectPtr<TarnelProjectResourceManager> object(
            Archive::getFromContext(_getArrayId(), SingletonId, databaseId));
        // The raw pointer carries no ownership; use it only as long as the database holds the
        // object.
        return object.get();
    } catch (const Archive::archive_exception&) {
        return nullptr;
    }
}

TarnelProjectResourceManager* TarnelProjectResourceManager::ensure(Archive::DatabaseId databaseId)
{
    // There is no catch here, unlike in find: an exception from the lookup reaches the caller.
    if (!Archive::ConstObjectPtr<TarnelProjectResourceManager>(
            Archive::getFromContext(_getArrayId(), SingletonId, databaseId))) {
        Archive::ObjectId id = SingletonId;
        // The new object has an empty working folder, which setWorkingFolderPath takes as "not
        // activated yet" until initialise sets one.
        Archive::addObject(_getArrayId(), id, Archive::PointerBase(std::make_shared<TarnelProjectResourceManager>()),
                           databaseId);
    }
    // Fetched again through getMod even when just added, so both cases return the writable object
    // of the database.
    return Archive::ObjectPtr<TarnelProjectResourceManager>(Archive::getMod(_getArrayId(), SingletonId, databaseId))
        .get();
}

void TarnelProjectResourceManager::initialise(const QString& workingFolder, Archive::DatabaseId databaseId)
{
    m_workingFolder = workingFolder;
    // The stored resources must be in place before any use is registered, since registering
    // reports whether a source file still matches its stored content.
    m_resources->loadEmbeddedResources(resourceFolder(workingFolder));
    // Files the user adds from now on are copied into the project at once.
    m_resources->setImportFolder(resourceFolder(workingFolder));
    // Registering starts from cleared change lists, while the counting step after it only adds
    // references and resets nothing itself.
    indexUsedResources(databaseId);
    initialiseResourceUsage(databaseId);
}

void TarnelProjectResourceManager::registerUse(std::uint32_t type, const QUuid& key, const QString& path,
                                               const QString& label)
{
    // Any status other than DifferentContent ends here, so the caller isn't told how the
    // registration went.
    if (m_resources->registerResource(type, key, path).status != ResourceManager::DifferentContent)
        return;
    // The list keeps one row per reported use, with its own label, while the set keeps the key
    // once. Two clips reported under one changed key give two rows and one key.
    m_changed.push_back(ChangedResource{label, key, path, static_cast<std::int32_t>(type)});
    m_changedKeys.insert(key);
}

void TarnelProjectResourceManager::indexUsedResources(Archive::DatabaseId db)
{
    // Both are cleared together so that a repeated run describes the present state and doesn't
    // pile up old rows.
    m_changed.clear();
    m_changedKeys.clear();
    for (auto station = Archive::ObjectIterator<TouchStation>::begin(db, true); station.next();) {
        const QString label = Station::getDisplayName(station.getObjectId(), true);
        // Each slot has its own key and file name, but both are reported under the station's one
        // display name.
        for (std::uint8_t slot : {0, 1})
            registerUse(TouchStationBit, station->getResourceId(slot), station->getResourceName(slot), label);
    }
    forEachBackgroundUse(db, [&](std::uint32_t id, const QString& label) {
        if (const auto element = background(id, db))
            registerUse(BackgroundBit, element->image, element->fileName, label);
    });
    for (auto clip = Archive::ObjectIterator<MediaClip>::begin(db, true); clip.next();)
        registerUse(MediaClipBit, clip->getResource(), clip->getSourcePath(), translated("%1").arg(clip->getUserName()));
    for (auto recording = Archive::ObjectIterator<DmxRecording>::begin(db, true); recording.next();)
        registerUse(DmxRecordingBit, recording->uuidB, recording->filePath, recording->name);
    for (auto model = Archive::ObjectIterator<FixtureModel>::begin(db, true); model.next();) {
        // A model without a definition resource holds a null key and is left out.
        if (!model->getDefinitionResourceKey().isNull())
            registerUse(FixtureModelBit, model->getDefinitionResourceKey(), model->getDefinitionFile(),
                        model->getSpec().displayName());
    }
    for (auto adjustment = Archive::ObjectIterator<Adjustment>::begin(db, true); adjustment.next();) {
        // A mask of another kind can hold a file name too, but only an image mask registers its
        // file.
        if (adjustment->mask.kind == OutputMask::ImageMask)
            registerUse(AdjustmentBit, adjustment->mask.image, adjustment->mask.fileName,
                        nameOrNumbered(*adjustment.get(), "Adjustment %1"));
    }
    for (auto composition = Archive::ObjectIterator<Composition>::begin(db, true); composition.next();) {
        const QString name = nameOrNumbered(*composition.get(), "Composition %1");
        // The label joins composition and target, as in "Composition 4 - " followed by the
        // target's name. The type arrives as an int and is cast back for the name lookup.
        forEachTargetEntry(*composition.get(), [&](int type, const ContentTarget& target) {
            if (target.mask.kind == OutputMask::ImageMask)
                registerUse(AdjustmentBit, target.mask.image, target.mask.fileName,
                            name + QStringLiteral(" - ") + Tarnel::getContentTargetName(static_cast<ContentTargetType>(type)));
        });
    }
}

void TarnelProjectResourceManager::initialiseResourceUsage(Archive::DatabaseId db)
{
    // References are counted per use, not per object: a station with the same key in both slots
    // adds two.
    for (auto station = Archive::ObjectIterator<TouchStation>::begin(db, true); station.next();)
        for (std::uint8_t slot : {0, 1})
            m_resources->addReference(station->getResourceId(slot), TouchStationBit, true);
    // An element listed in the default layout and in two others adds three references to its image
    // key.
    forEachBackgroundUse(db, [&](std::uint32_t id, const QString&) {
        if (const auto element = background(id, db))
            m_resources->addReference(element->image, BackgroundBit, true);
    });
    for (auto clip = Archive::ObjectIterator<MediaClip>::begin(db, true); clip.next();)
        m_resources->addReference(clip->getResource(), MediaClipBit, true);
    for (auto recording = Archive::ObjectIterator<DmxRecording>::begin(db, true); recording.next();)
        m_resources->addReference(recording->uuidB, DmxRecordingBit, true);
    for (auto model = Archive::ObjectIterator<FixtureModel>::begin(db, true); model.next();)
        m_resources->addReference(model->getDefinitionResourceKey(), FixtureModelBit, true);
    // The mask kind isn't tested here, so the key held by a mask of any kind is passed on.
    for (auto adjustment = Archive::ObjectIterator<Adjustment>::begin(db, true); adjustment.next();)
        m_resources->addReference(adjustment->mask.image, AdjustmentBit, true);
    for (auto composition = Archive::ObjectIterator<Composition>::begin(db, true); composition.next();)
        forEachTargetEntry(*composition.get(), [&](int, const ContentTarget& target) {
            m_resources->addReference(target.mask.image, AdjustmentBit, true);
        });
}

void TarnelProjectResourceManager::setWorkingFolderPath(const QString& folder)
{
    // An empty folder means initialise hasn't run, so no paths exist to move; an unchanged folder
    // needs no work.
    if (m_workingFolder.isEmpty() || folder == m_workingFolder)
        return;
    // Needs the old folder as well as the new one, so it must run before m_workingFolder is
    // overwritten.
    m_resources->rebaseEmbeddedPaths(m_workingFolder, folder);
    m_workingFolder = folder;
    // Without this, files added later would still be copied into the old folder.
    m_resources->setImportFolder(resourceFolder(folder));
}

void TarnelProjectResourceManager::importStartingFile(TypeBit type, const QUuid& key, const QString& path,
                                                      const QString& workingFolder)
{
    // The folder comes in as an argument because m_workingFolder is still empty before activation;
    // this call doesn't set it either.
    m_resources->importResource(type, key, path, resourceFolder(workingFolder));
}

// Edits only the objects: source paths stay as they are, the fresh keys aren't registered here,
// and m_changedKeys keeps its content until indexUsedResources clears it. Each edited place gets
// its own random key, so two clips that shared a changed key end up with two different ones.
bool TarnelProjectResourceManager::reloadChangedResources(Archive::DatabaseId db)
{
    if (m_changedKeys.empty())
        return false;
    bool changed = false;
    // A null key means no resource and never counts as changed, so such an object isn't given a
    // key.
    auto changedKey = [this](const QUuid& key) { return !key.isNull() && m_changedKeys.count(key) != 0; };
    for (auto it = Archive::ObjectIterator<TouchStation>::beginEdit(db); it.next();) {
        for (std::uint8_t slot : {0, 1}) {
            if (changedKey(it->getResourceId(slot))) {
                // current() is asked for only once a key has to change; the test before it reads
                // through the iterator.
                it.current()->setResourceId(slot, QUuid::createUuid());
                changed = true;
            }
        }
    }
    // Ids are gathered first, so an element used by several layouts is handled once and no edit
    // happens while the layouts are being walked.
    std::set<std::uint32_t> backgrounds;
    forEachBackgroundUse(db, [&](std::uint32_t id, const QString&) { backgrounds.insert(id); });
    for (const std::uint32_t id : backgrounds) {
        const auto element = background(id, db);
        if (element && changedKey(element->image)) {
            Archive::editObject<BackgroundElement>(id, db)->image = QUuid::createUuid();
            changed = true;
        }
    }
    for (auto it = Archive::ObjectIterator<MediaClip>::beginEdit(db); it.next();) {
        if (changedKey(it->getResource())) {
            it.current()->setResource(QUuid::createUuid());
            changed = true;
        }
    }
    for (auto it = Archive::ObjectIterator<DmxRecording>::beginEdit(db); it.next();) {
        if (changedKey(it->uuidB)) {
            it.current()->uuidB = QUuid::createUuid();
            changed = true;
        }
    }
    for (auto it = Archive::ObjectIterator<FixtureModel>::beginEdit(db); it.next();) {
        if (changedKey(it->getDefinitionResourceKey())) {
            it.current()->setDefinitionResourceKey(QUuid::createUuid());
            changed = true;
        }
    }
    for (auto it = Archive::ObjectIterator<Adjustment>::beginEdit(db); it.next();) {
        if (it->mask.kind == OutputMask::ImageMask && changedKey(it->mask.image)) {
            it.current()->mask.image = QUuid::createUuid();
            changed = true;
        }
    }
    for (auto it = Archive::ObjectIterator<Composition>::beginEdit(db); it.next();) {
        for (const auto& [type, target] : it->getTargets()) {
            if (target.mask.kind == OutputMask::ImageMask && changedKey(target.mask.image)) {
                // The target in the loop is const, so its writable record is looked up again by
                // type.
                it.current()->getContentTarget(type)->mask.image = QUuid::createUuid();
                changed = true;
            }
        }
    }
    for (auto it = Archive::ObjectIterator<InterfaceFont>::beginEdit(db); it.next();) {
        if (changedKey(it->getResourceId())) {
            it.current()->setResourceId(QUuid::createUuid());
            changed = true;
        }
    }
    return changed;
}

void TarnelProjectResourceManager::removeChangedResourcesFromReload(const std::vector<ChangedResource>& resources)
{
    // Only the set shrinks; changedResources() still lists the rows. Erasing a key spares every
    // object that uses it at the next reload, and a key that is already gone does no harm.
    for (const ChangedResource& resource : resources)
        m_changedKeys.erase(resource.key);
}

namespace {

// For each object of class T (the current view): `copy` gives the path of
// its copied file or empty; with `edit`, `store` then points the object at it.
// Edits are made after the walk, so the walk never sees its own changes.
template <class T, class Copy, class Store>
void extractEach(Archive::DatabaseId db, bool edit, Copy&& copy, Store&& store)
{
    std::vector<std::pair<Archive::ObjectId, QString>> copies;
    // `copy` receives a callback instead of returning a path, so it can skip an object by not
    // calling it. An empty path, meaning nothing was copied, leaves the object alone as well.
    for (auto it = Archive::ObjectIterator<T>::begin(db, true); it.next();)
        copy(*it.get(), [&](const QString& path) {
            if (!path.isEmpty())
                copies.emplace_back(it.getObjectId(), path);
        });
    // The files are already written by now; the form without edits just drops the gathered paths.
    if (!edit)
        return;
    for (const auto& [id, path] : copies)
        if (auto object = Archive::editObject<T>(id, db))
            store(*object, path);
}

// The walk of both extract operations. Adjustments and composition targets:
// the editing form copies those with a file whose kind is not registered, the
// other form every one with a file.
void extractResources(const ResourceManager& resources, std::uint32_t flags, const QString& folder,
                      Archive::DatabaseId db, bool edit)
{
    // Creates missing parent folders and succeeds when the folder exists. On failure nothing is
    // copied or edited, and the caller gets no sign of it.
    if (!QDir().mkpath(folder))
        return;
    const QDir dir(folder);
    auto copy = [&](const QUuid& key, const QString& name) { return resources.extractEmbeddedResource(dir, key, name); };
    using R = TarnelProjectResourceManager;
    if (flags & R::BackgroundBit) {
        // The set makes a shared element be copied once. As the ids are complete before the loop
        // starts, each element can be edited right after its copy.
        std::set<std::uint32_t> ids;
        forEachBackgroundUse(db, [&](std::uint32_t id, const QString&) { ids.insert(id); });
        for (const std::uint32_t id : ids) {
            const auto element = background(id, db);
            if (!element)
                continue;
            const QString path = copy(element->image, element->fileName);
            if (edit && !path.isEmpty())
                Archive::editObject<BackgroundElement>(id, db)->fileName = path;
        }
    }
    if (flags & R::TouchStationBit) {
        // Two slots: each slot's copy is stored on its own.
        for (std::uint8_t slot : {0, 1})
            extractEach<TouchStation>(
                db, edit,
                [&](const TouchStation& station, auto&& found) {
                    found(copy(station.getResourceId(slot), station.getResourceName(slot)));
                },
                [slot](TouchStation& station, const QString& path) { station.setResourceName(slot, path); });
    }
    if (flags & R::MediaClipBit)
        extractEach<MediaClip>(
            db, edit, [&](const MediaClip& clip, auto&& found) { found(copy(clip.getResource(), clip.getSourcePath())); },
            [](MediaClip& clip, const QString& path) { clip.setSourcePath(path); });
    if (flags & R::DmxRecordingBit)
        extractEach<DmxRecording>(
            db, edit,
            [&](const DmxRecording& recording, auto&& found) { found(copy(recording.uuidB, recording.filePath)); },
            [](DmxRecording& recording, const QString& path) { recording.filePath = path; });
    if (flags & R::FixtureModelBit)
        extractEach<FixtureModel>(
            db, edit,
            [&](const FixtureModel& model, auto&& found) {
                if (!model.getDefinitionResourceKey().isNull())
                    found(copy(model.getDefinitionResourceKey(), model.getDefinitionFile()));
            },
            [](FixtureModel& model, const QString& path) { model.setDefinitionFile(path); });
    if (flags & R::AdjustmentBit) {
        auto wanted = [edit](const OutputMask& mask) {
            return !mask.fileName.isEmpty() && (!edit || mask.kind != OutputMask::ImageMask);
        };
        // Adjustments and composition targets share the `wanted` test, so both follow one rule,
        // and a mask without a file name is refused in either form.
        extractEach<Adjustment>(
            db, edit,
            [&](const Adjustment& adjustment, auto&& found) {
                if (wanted(adjustment.mask))
                    found(copy(adjustment.mask.image, adjustment.mask.fileName));
            },
            [](Adjustment& adjustment, const QString& path) { adjustment.mask.fileName = path; });
        // extractEach keeps no target type, and a composition can have several targets, so the
        // type is stored beside the path. Two copied targets of composition 5 give two rows with
        // id 5.
        std::vector<std::pair<Archive::ObjectId, std::pair<int, QString>>> targets;
        for (auto it = Archive::ObjectIterator<Composition>::begin(db, true); it.next();)
            for (const auto& [type, target] : it->getTargets())
                if (wanted(target.mask)) {
                    const QString path = copy(target.mask.image, target.mask.fileName);
                    if (!path.isEmpty())
                        targets.push_back({it.getObjectId(), {type, path}});
                }
        // Runs after the walk for the same reason as in extractEach. Composition and target are
        // both looked up again and tested before the name is written.
        if (edit)
            for (const auto& [id, copied] : targets)
                if (auto composition = Archive::editObject<Composition>(id, db))
                    if (ContentTarget* target = composition->getContentTarget(copied.first))
                        target->mask.fileName = copied.second;
    }
}

} // namespace

void TarnelProjectResourceManager::extractResourcesFromWorkingFolder(std::uint32_t typeFlags, const QString& folder,
                                                                     Archive::DatabaseId databaseId)
{
    // Kinds are combined as bits: MediaClipBit | DmxRecordingBit is 4 | 64 = 68 and leaves the
    // other kinds untouched.
    extractResources(*m_resources, typeFlags, folder, databaseId, true);
}

void TarnelProjectResourceManager::extractResourcesFromWorkingFolderWithoutEdits(std::uint32_t typeFlags,
                                                                                 const QString& folder,
                                                                                 Archive::DatabaseId databaseId) const
{
    // Can be const because the walk only reads the ResourceManager; with `edit` false the files in
    // the folder are the only result.
    extractResources(*m_resources, typeFlags, folder, databaseId, false);
}
