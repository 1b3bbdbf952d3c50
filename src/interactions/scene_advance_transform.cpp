/*
 * Builds the list of candidate scene ids once, in the constructor, and hands it with the advance
 * mode to an AdvanceSelection, which transform then asks for each result. Scenes added or
 * renumbered after construction therefore don't alter the list.
 */
#include "interactions/scene_advance_transform.h"

#include "archive/committed_objects.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/programming/scene.h"

#include <algorithm>

namespace {

// The archive's capacity of spaces: no id at or beyond it names one.
constexpr std::uint32_t SpaceCapacity = 30;

std::vector<std::uint32_t> sceneCandidates(const SceneAdvanceTransformDefinition& definition,
                                           const std::shared_ptr<InteractionSink>& target)
{
    // Content values from CustomScenes upwards take the definition's list as it is, without
    // sorting it, dropping duplicates or consulting the target.
    const auto content = static_cast<std::uint8_t>(definition.getAdvanceContent());
    if (content >= SceneAdvanceTransformDefinition::CustomScenes)
        return definition.getScenes();
    // Without a target the id becomes 0xFFFFFFFF, which the capacity check rejects, so the list
    // stays empty.
    const std::uint32_t spaceId = target ? target->getKey().providerObjectId : 0xFFFFFFFFu;
    if (spaceId >= SpaceCapacity)
        return {};
    // The space's scenes in archive order, then by their numbers; of equal
    // numbers the first stays.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> numbered;
    forEachCommittedObject<Scene>(0, [&](Archive::ObjectId id, const Scene& scene) {
        if (scene.getLocation().spaceId != spaceId)
            return;
        if (content == SceneAdvanceTransformDefinition::AllScenesExceptOff && scene.getType() == Scene::Off)
            return;
        numbered.emplace_back(scene.getUserNumber(), static_cast<std::uint32_t>(id));
    });
    // The sort must come first, as unique drops only neighbours, and must be stable to keep
    // archive order among equals: (2, id 7), (1, id 4), (2, id 9) sorts to (1, 4), (2, 7), (2, 9)
    // and leaves ids 4 and 7.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    numbered.erase(std::unique(numbered.begin(), numbered.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   numbered.end());
    std::vector<std::uint32_t> scenes;
    for (const auto& entry : numbered)
        scenes.push_back(entry.second);
    return scenes;
}

} // namespace

#include "interactions/interaction_messages.h"
#include "model/interfaces/scene_advance_transform_definition.h"

#include <QCoreApplication>

// The parameter target is already moved from when m_selection is built, so the candidates are
// found through getTarget().
SceneAdvanceTransform::SceneAdvanceTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_selection(sceneCandidates(*definition, getTarget()), static_cast<std::uint8_t>(definition->getAdvanceMode()))
{
}

InteractionValue SceneAdvanceTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // The target's present value is passed as a callable, so it is read, and its messages added,
    // only if select calls it.
    return m_selection.select(
        value, [&] { return getTarget()->currentValue(messages); }, messages, QCoreApplication::translate("Interactions", "Selecting next scene"),
        QCoreApplication::translate("Interactions", "Selecting random scene"));
}
