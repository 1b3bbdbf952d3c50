/*
 * Supplies the scene-creating base class with what a copy needs: the source's type when
 * constructed, a check that the source exists and its timeline's copy has room, the copying
 * itself, and the announcement of the new scene.
 */
#include "commands/copy_scene_command.h"

#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"

#include <QObject>

namespace {

std::uint8_t typeOf(std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId));
    // A missing source still lets the constructor finish; canCreate then refuses the command.
    return scene ? scene->getType() : AbstractCreateSceneCommand::NoType;
}

// The elements of the timeline whose copies need frame arrays of their own.
std::uint64_t frameArrayElements(std::uint32_t timelineId)
{
    const auto timeline = Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
    if (!timeline)
        return 0;
    std::uint64_t count = 0;
    timeline->forEachElement([&](std::uint32_t index) {
        const TimelineFragment* fragment = timeline->findFragment(index);
        // An index may have no fragment, hence the null test. A timeline of three elements, two of
        // them rendering into frame arrays, gives 2.
        if (fragment && Timeline::rendersIntoFrameArray(fragment->getTimelineEl()))
            ++count;
    });
    return count;
}

} // namespace

CopySceneCommand::CopySceneCommand(std::uint32_t sourceSceneId, const SpaceLocation& location,
                                   const CommandServices& services, QUndoCommand* parent)
    : AbstractCreateSceneCommand(QObject::tr("Copy Scene"), typeOf(sourceSceneId), location, services, parent)
    , m_sourceSceneId(sourceSceneId)
{
}

bool CopySceneCommand::canCreate() const
{
    const auto source = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(m_sourceSceneId));
    if (!source)
        return false;
    // Only these two types have their content id read as a timeline id; other scenes need no frame
    // arrays checked.
    if (source->getType() != Scene::Dynamic && source->getType() != Scene::Timeline)
        return true;
    const std::uint64_t count = frameArrayElements(source->getContentId());
    // With a count of zero the capacity check is not even asked.
    return count == 0 || TarnelOperations::checkFrameArrayCapacity(services().messages(), count);
}

std::uint32_t CopySceneCommand::makeScene(TimelineBuilder::Operations& operations)
{
    return static_cast<std::uint32_t>(VeskoOperations::copyScene(m_sourceSceneId, location(), operations));
}

void CopySceneCommand::onSceneCreation(std::uint32_t sceneId)
{
    announceCreated(Scene::_getArrayId(), sceneId);
}
