/*
 * Adds new scenes, static scenes and timelines to the archive and answers whether a planned number
 * of objects still fits the project. The creating functions share one helper that stores the
 * object and returns it opened for editing; the usage tracker then supplies user numbers and
 * counts what was made. The checks compare the present count with a limit, either here or in the
 * general capacity guard, and stop at the first limit that refuses, so the user sees one message
 * per request.
 */
#include "commands/operations/creation_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/gui_feature_ids.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>

namespace VeskoOperations {

namespace {

bool isEdmx(std::uint16_t kind)
{
    const auto protocol = static_cast<OutputProtocol>(kind);
    return protocol == OutputProtocol::ArtNet || protocol == OutputProtocol::Kinet || protocol == OutputProtocol::Sacn;
}

template <class T>
Archive::ObjectPtr<T> addNew(std::shared_ptr<T> object, Archive::DatabaseId databaseId)
{
    // The id goes in as INVALID_OBJECT and comes back through the reference as the one the archive
    // gave the object; editObject() needs that id to open the stored object for the caller's
    // further changes.
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)), databaseId);
    return Archive::editObject<T>(id, databaseId);
}

} // namespace

Archive::ObjectPtr<Scene> createScene(Archive::DatabaseId databaseId)
{
    // The class's defaults are the documented ones: no tags, number 0, no
    // name, untyped, no space at (0, 0), no content, visible.
    return addNew(std::make_shared<Scene>(), databaseId);
}

Archive::ObjectPtr<StaticScene> createStaticScene(Archive::DatabaseId databaseId)
{
    Archive::ObjectPtr<StaticScene> scene = addNew(std::make_shared<StaticScene>(), databaseId);
    // Counted per static scene, as activation counts them and deletion releases them.
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::StaticScene);
    return scene;
}

std::uint32_t newStaticScene(std::int32_t fadeHundredths)
{
    // createStaticScene() has already counted the feature use, so only the fade time and the user
    // number remain to be set here.
    const Archive::ObjectPtr<StaticScene> scene = createStaticScene();
    const auto id = static_cast<std::uint32_t>(scene->getObjectId());
    scene->getLook().setFadeTime(fadeHundredths);
    scene->setUserNumber(UsageTracker::allocateUserNumber(StaticScene::_getArrayId()));
    return id;
}

std::uint32_t createTimeline()
{
    const Archive::ObjectPtr<Timeline> timeline = addNew(std::make_shared<Timeline>(), 0);
    // A variable, because addObject() takes the id by reference: handing it the timeline's own id
    // instead of INVALID_OBJECT is what puts the cue list below under the same id.
    Archive::ObjectId id = timeline->getObjectId();
    timeline->userObjectId.userNumber = UsageTracker::allocateUserNumber(Timeline::_getArrayId());
    // As activation records every timeline: its time source and playback group.
    UsageTracker::addTimeline(*timeline);
    // The playback engine plays a timeline through the cue list of its id.
    Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(std::make_shared<Cuelist>()));
    return static_cast<std::uint32_t>(id);
}

bool checkSceneCapacity(OperationMessages& messages, std::uint64_t count)
{
    return TarnelOperations::checkCapacity(messages, Scene::_getArrayId(), count);
}

bool checkStaticSceneCapacity(OperationMessages& messages, std::uint64_t count)
{
    return TarnelOperations::checkStaticSceneCapacity(messages, count);
}

std::uint32_t countEdmxOutputs()
{
    std::uint32_t used = 0;
    for (auto it = Archive::ObjectIterator<Universe>::begin(); it.next();) {
        if (isEdmx(static_cast<std::uint16_t>(it.get()->getAddress().getProtocol())))
            ++used;
    }
    return used;
}

bool canCreateEdmxOutputs(OperationMessages& messages, std::uint64_t count)
{
    const std::uint32_t used = countEdmxOutputs();
    // Held at 0 because the subtraction is unsigned and would wrap to a huge free count in a
    // project already above the limit.
    const std::uint32_t free = used >= MaxEdmxOutputs ? 0 : MaxEdmxOutputs - used;
    // With 18 outputs in use 2 are free: a request for 2 passes, one for 3 is refused and told
    // that 2 more can be created. A count of 0 passes even when the limit is reached.
    if (free >= count)
        return true;
    QString detail;
    if (used > MaxEdmxOutputs - 1) {
        detail = QCoreApplication::translate(
                     "VeskoOperations",
                     "You have already added the maximum allowed number (%1) of eDMX outputs in this project.")
                     .arg(MaxEdmxOutputs);
    } else {
        detail = QCoreApplication::translate("VeskoOperations",
                                             "You can only create %n more eDMX output(s) in this project.", "",
                                             static_cast<int>(free));
    }
    messages.show(
        {QString(),
         QCoreApplication::translate("VeskoOperations", "There is insufficient capacity to create these outputs."),
         detail, OperationMessages::Icon::None});
    return false;
}

bool checkUniverseCapacity(OperationMessages& messages, OutputProtocol kind, std::uint64_t count)
{
    switch (kind) {
    case OutputProtocol::ArtNet:
    case OutputProtocol::Kinet:
    case OutputProtocol::Sacn:
        // The eDMX limit is asked first, and its refusal skips the universe check and a second
        // message.
        return canCreateEdmxOutputs(messages, count) && TarnelOperations::checkUniverseCapacity(messages, count);
    case OutputProtocol::Dmx:
    case OutputProtocol::Dali:
    case OutputProtocol::CorvaneBrevlox:
        return TarnelOperations::checkUniverseCapacity(messages, count);
    default:
        // Outputs of devices that make their own universes: never by count.
        return false;
    }
}

bool checkUniverseAddressCapacity(OperationMessages& messages, const std::vector<Universe::Address>& addresses)
{
    // Only the eDMX addresses count against the eDMX limit, but all of them need a universe: two
    // sACN and one DMX address ask for 2 outputs and 3 universes. A list without eDMX kinds passes
    // the first check even at the limit.
    const auto edmx = std::count_if(addresses.begin(), addresses.end(), [](const Universe::Address& address) {
        return isEdmx(static_cast<std::uint16_t>(address.getProtocol()));
    });
    return canCreateEdmxOutputs(messages, static_cast<std::uint64_t>(edmx))
           && TarnelOperations::checkUniverseCapacity(messages, addresses.size());
}

bool checkTouchDeviceCapacity(OperationMessages& messages, std::uint64_t count)
{
    const std::uint64_t used = UsageTracker::getTouchStationCount();
    // Testing count first keeps the unsigned subtraction from wrapping. With 30 devices in use, 2
    // more pass (30 <= 30) and 3 are refused (30 > 29).
    if (count <= MaxTouchDevices && used <= MaxTouchDevices - count)
        return true;
    messages.show({QString(), QCoreApplication::translate("QObject", "Maximum number of touch devices reached."),
                   QCoreApplication::translate("QObject", "You cannot create any more touch devices in this project."),
                   OperationMessages::Icon::None});
    return false;
}

} // namespace VeskoOperations
