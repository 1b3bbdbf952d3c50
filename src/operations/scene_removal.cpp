#include "operations/scene_removal.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_operations.h"

namespace TarnelOperations {

Archive::PointerBase removeScene(std::uint32_t sceneId)
{
    const Archive::PointerBase kept =
        Archive::getFromContext(Scene::_getArrayId(), static_cast<Archive::ObjectId>(sceneId));
    const Archive::ConstObjectPtr<Scene> scene(kept);
    if (!scene)
        return Archive::PointerBase();
    // The events that recall the scene go with it.
    const Pellin::Bitvector events = UsageTracker::getSceneEvents(sceneId);
    for (auto event = events.find_first(); event != Pellin::Bitvector::npos; event = events.find_next(event))
        deleteSchedulingEvent(static_cast<std::uint32_t>(event));
    Archive::removeObject(Scene::_getArrayId(), kept);
    UsageTracker::removeScene(*scene);
    // Number 0 is no number (a space's own scene): the pool is not asked about it.
    if (scene->getUserNumber() != 0)
        UsageTracker::releaseUserNumber(Scene::_getArrayId(), scene->getUserNumber(), sceneId);
    return kept;
}

} // namespace TarnelOperations
