#include "operations/dali_interface_rebuild.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/interfaces/dali_scene.h"
#include "model/programming/timeline.h"
#include "operations/row_keys.h"

namespace TarnelOperations {

void addDaliInterfaceOperations(const Pellin::Bitvector& interfaces, TimelineBuilder::Operations& operations)
{
    if (interfaces.none())
        return;
    // A DALI scene's levels reach the lights through whichever interfaces
    // their fixtures are patched to; every element playing a scene is
    // rendered again rather than miss one.
    for (auto scene = Archive::ObjectIterator<DaliScene>::begin(0, true); scene.next();) {
        for (const auto& [timelineId, indexes] :
             UsageTracker::getDaliSceneUsers(static_cast<std::uint32_t>(scene.getObjectId()))) {
            const auto timeline = Archive::findCommittedObject<Timeline>(timelineId);
            if (!timeline)
                continue;
            TimelineOperations& timelineOperations = operations[timelineId];
            for (const std::uint32_t index : indexes) {
                if (timeline->hasElement(index))
                    addElementTimePoints(timelineOperations, *timeline, index, true);
            }
        }
    }
}

} // namespace TarnelOperations
