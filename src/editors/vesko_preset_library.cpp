#include "editors/vesko_preset_library.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/media_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/static_scene_preset_template.h"
#include "text_utils/text_utils.h"

#include <QtGlobal>

#include <vector>

namespace {

constexpr Archive::ObjectId PresetStateId = 18;

Archive::ConstObjectPtr<PresetTemplateState> committedState()
{
    return Archive::ConstObjectPtr<PresetTemplateState>(Archive::get(0, PresetStateId));
}

} // namespace

VeskoPresetLibrary::VeskoPresetLibrary(MediaMetaDataProvider& media, PresetTemplates::DrawnIcons& icons,
                                       QObject* parent)
    : PresetTemplates::Library(parent)
    , m_media(media)
{
    PresetTemplates::addCatalogueTemplates(*this, icons);
    m_builtInCount = static_cast<int>(entries().size());
}

VeskoPresetLibrary::~VeskoPresetLibrary() = default;

QUuid VeskoPresetLibrary::defaultTemplateUuid() const
{
    return ColourSequencePresetTemplate::staticUuid();
}

void VeskoPresetLibrary::addMediaPresetTemplate(std::uint32_t clipId)
{
    const auto clip = Archive::findObject<MediaClip>(Archive::ObjectId(clipId));
    if (!clip || clip->getResource().isNull())
        return;
    Entry entry;
    entry.uuid = clip->getResource();
    MediaMetaDataProvider& media = m_media;
    entry.factory = std::make_unique<PresetTemplates::ConcreteFactory<MediaPresetTemplate>>(
        [clipId] { return TextUtils::mediaClipName(clipId); },
        [uuid = entry.uuid, clipId, &media](const PresetTemplates::Library& library) {
            return std::make_unique<MediaPresetTemplate>(library, uuid, clipId, media);
        });
    addTemplate(std::move(entry));
}

void VeskoPresetLibrary::addScenePresetTemplate(std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    if (!scene)
        return;
    const bool hasLook = scene->getType() == Scene::Static || scene->getType() == Scene::Off;
    const std::uint32_t lookId = hasLook ? scene->getContentId() : 0xFFFFFFFFu;
    Entry entry;
    entry.uuid = Scene::presetUuid(sceneId);
    entry.factory = std::make_unique<PresetTemplates::ConcreteFactory<StaticScenePresetTemplate>>(
        [sceneId] { return TextUtils::sceneName(sceneId, true); },
        [uuid = entry.uuid, lookId](const PresetTemplates::Library& library) {
            return std::make_unique<StaticScenePresetTemplate>(library, uuid, lookId);
        });
    addTemplate(std::move(entry));
}

void VeskoPresetLibrary::assignPresetTemplateIds()
{
    const Archive::ConstObjectPtr<PresetTemplateState> current(Archive::getFromContext(0, PresetStateId));
    if (!current)
        return;
    // Worked out on a copy: a project whose templates are all numbered (any
    // project saved since) is not edited, so opening it and saving it again
    // writes the file it was opened from.
    PresetTemplateState state(*current);
    // The library's templates keep their numbers first, so that a repair
    // moves the project's own clips and scenes rather than the built-ins.
    std::vector<QUuid> order;
    order.reserve(entries().size());
    for (const Entry& entry : entries())
        order.push_back(entry.uuid);
    for (const QUuid& uuid : state.repairNumbers(order))
        qWarning("Preset template %s held a number twice or none; renumbered", qPrintable(uuid.toString()));
    for (const QUuid& uuid : order) {
        if (!state.numberTemplate(uuid))
            qWarning("No preset template number is free for %s", qPrintable(uuid.toString()));
    }
    if (state.getTemplateNumbers() == current->getTemplateNumbers())
        return;
    if (const Archive::ObjectPtr<PresetTemplateState> edited{Archive::getMod(0, PresetStateId)})
        *edited = state;
}

void VeskoPresetLibrary::activateProject()
{
    auto clips = Archive::ObjectIterator<MediaClip>::begin();
    while (clips.next())
        addMediaPresetTemplate(std::uint32_t(clips.getObjectId()));
    auto scenes = Archive::ObjectIterator<Scene>::begin();
    while (scenes.next())
        if (scenes->getType() == Scene::Static)
            addScenePresetTemplate(std::uint32_t(scenes.getObjectId()));
    refreshIds();
}

void VeskoPresetLibrary::deactivateProject()
{
    // Whatever the project holds now, only the built-ins stay.
    while (static_cast<int>(entries().size()) > m_builtInCount)
        removeTemplate(entries().back().uuid);
    clearIds();
}

void VeskoPresetLibrary::refreshIds()
{
    const auto state = committedState();
    if (!state)
        return;
    // A number held twice (a state not yet repaired) binds no template.
    std::map<std::uint16_t, int> holders;
    for (const auto& [uuid, number] : state->getTemplateNumbers())
        ++holders[number];
    std::map<QUuid, std::uint16_t> ids;
    for (const Entry& entry : entries()) {
        const std::optional<std::uint16_t> number = state->getNumber(entry.uuid);
        ids[entry.uuid] = number && holders[*number] == 1 ? *number : NoId;
    }
    setIds(ids);
}

void VeskoPresetLibrary::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes)
{
    for (const auto& clip : changes.removed)
        removeTemplate(clip->getResource());
    for (const auto& clip : changes.added)
        addMediaPresetTemplate(std::uint32_t(clip->getObjectId()));
    if (!changes.added.empty() || !changes.removed.empty())
        refreshIds();
    for (const auto& [before, after] : changes.modified) {
        if (before->getUserName() != after->getUserName()) {
            emit presetDataChanged();
            break;
        }
    }
}

void VeskoPresetLibrary::onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes)
{
    bool handled = false;
    for (const auto& scene : changes.removed) {
        if (scene->getType() != Scene::Static)
            continue;
        removeTemplate(Scene::presetUuid(std::uint32_t(scene->getObjectId())));
        handled = true;
    }
    for (const auto& scene : changes.added) {
        if (scene->getType() != Scene::Static)
            continue;
        addScenePresetTemplate(std::uint32_t(scene->getObjectId()));
        handled = true;
    }
    if (handled)
        refreshIds();
    for (const auto& [before, after] : changes.modified) {
        if (before->getUserName() != after->getUserName() || before->getUserNumber() != after->getUserNumber()) {
            emit presetDataChanged();
            break;
        }
    }
}

std::int32_t VeskoPresetLibrary::getSceneId(std::uint16_t templateId) const
{
    const int index = indexOfType(templateId);
    if (index < 0)
        return -1;
    const std::uint32_t sceneId = Scene::idFromPresetUuid(entries()[std::size_t(index)].uuid);
    return sceneId == Scene::NoScene ? -1 : std::int32_t(sceneId);
}

std::int32_t VeskoPresetLibrary::getSpaceId(std::uint16_t templateId) const
{
    const std::int32_t sceneId = getSceneId(templateId);
    if (sceneId < 0)
        return -1;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    return scene ? std::int32_t(scene->getLocation().spaceId) : -1;
}
