/*
 * Supplies what the shared Advance editor needs for scenes: its texts, the candidate scenes of a
 * space and a test for whether a stored scene exists. Candidates start as the usage tracker's bits
 * for the space, are resolved to committed scenes and are put in number order. The list is built
 * anew on each call, so nothing here has to be kept in step with the archive.
 */
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "io/scene_name_lookup.h"
#include "model/core/space.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/programming/scene.h"
#include "text_utils/text_utils.h"

#include <map>

SceneAdvanceTransformWidget::SceneAdvanceTransformWidget(QWidget* parent)
    : SceneAdvanceBase(std::make_unique<SceneNameLookup>(), Space::_getArrayId(), 3, parent)
{
    setObjectName(QStringLiteral("sceneAdvanceTransformWidget"));
}

SceneAdvanceTransformWidget::~SceneAdvanceTransformWidget() = default;

void SceneAdvanceTransformWidget::retranslate()
{
    applyTexts({tr("In what order should the scenes be activated?"), tr("Which scenes should be activated?"),
                tr("Sequential"), tr("Random"), tr("Custom"), tr("Scenes"), tr("Unused scenes")});
}

void SceneAdvanceTransformWidget::updateContentTexts()
{
    // A negative owner id means there is no space, and it is tested before the cast because -1
    // would become id 4294967295.
    const QString space = ownerId() < 0 ? QString() : TextUtils::spaceName(std::uint32_t(ownerId()), false);
    setContentText(SceneAdvanceTransformDefinition::AllScenes, tr("All scenes in %1").arg(space));
    setContentText(SceneAdvanceTransformDefinition::AllScenesExceptOff, tr("All scenes in %1 except Off").arg(space));
}

std::vector<std::uint32_t> SceneAdvanceTransformWidget::scenesOfSpace(std::uint32_t spaceId)
{
    // The map does both the sorting and the dropping of duplicates. Bits are visited in rising id
    // order and emplace keeps an existing entry, so if scenes 12 and 15 both have number 3, 12
    // stays and 15 is left out. Assigning with [] instead would keep 15.
    std::map<std::uint32_t, std::uint32_t> byNumber;
    const Pellin::Bitvector scenes = UsageTracker::getSpaceSceneBits(spaceId);
    for (auto id = scenes.find_first(); id != Pellin::Bitvector::npos; id = scenes.find_next(id))
        if (const auto scene = Archive::findCommittedObject<Scene>(Archive::ObjectId(id)))
            byNumber.emplace(scene->getUserNumber(), std::uint32_t(id));
    std::vector<std::uint32_t> ordered;
    ordered.reserve(byNumber.size());
    for (const auto& [number, id] : byNumber)
        ordered.push_back(id);
    return ordered;
}

std::vector<std::uint32_t> SceneAdvanceTransformWidget::candidatesOf(int owner) const
{
    return scenesOfSpace(std::uint32_t(owner));
}

bool SceneAdvanceTransformWidget::exists(std::uint32_t id) const
{
    return bool(Archive::findCommittedObject<Scene>(Archive::ObjectId(id)));
}
