/*
 * Keeps a catalogue of the properties that interactions can read from (sources) and write to
 * (sinks), built from the controller, the DALI interfaces, the spaces and the tag sets. Each
 * direction has its own list, nested as kind, then providing object, then instance indices.
 * Additions and single removals go through addKey and removeKey, which keep the indices sorted and
 * unique and leave no empty entries behind. The queries rely on that: contains does a binary
 * search, and kindCount counts only kinds that some object offers.
 */
#include "interactions/interaction_property_library.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "dali/dali_frame.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_properties.h"
#include "model/output/controller.h"

#include <algorithm>

namespace {

constexpr std::uint32_t ControllerArray = InteractionProperties::ControllerArray;
constexpr std::uint32_t TagSetArray = InteractionProperties::TagSetArray;
constexpr std::uint32_t SpaceArray = InteractionProperties::SpaceArray;
constexpr std::uint32_t DaliInterfaceArray = InteractionProperties::DaliInterfaceArray;
// Outputs 0 and 1 are each offered as a sink of their own.
constexpr std::uint32_t DigitalOutputs = 2;

// The DALI group addresses of a 16-bit forward frame.
std::uint32_t daliGroupCount()
{
    return static_cast<std::uint32_t>(Dali::addressCount(Dali::FrameType::Frame16, Dali::AddressType::Group));
}

// A tag set as the running edit sees it; one that the edit has already
// removed is read as last committed, so its keys can still be told apart.
Archive::ConstObjectPtr<TagSet> tagSetSeen(std::uint32_t tagSetId)
{
    if (auto seen = Archive::findCommittedObject<TagSet>(tagSetId))
        return seen;
    return Archive::findObject<TagSet>(tagSetId);
}

const InteractionPropertyLibrary::PropertyList& emptyList()
{
    // Static, because propertyList returns a reference that must outlive the call.
    static const InteractionPropertyLibrary::PropertyList empty;
    return empty;
}

// Finds or creates the kind entry, then the object entry, then inserts the index in its sorted
// place. Kinds and objects keep the order in which they were first added. Adding 1 to the indices
// 0 and 2 gives 0, 1, 2; adding 2 again changes nothing.
void addKey(InteractionPropertyLibrary::PropertyList& list, const QUuid& kind, std::uint32_t array,
            std::uint32_t objectId, std::uint32_t index)
{
    auto kindIt = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.kind == kind; });
    if (kindIt == list.end())
        kindIt = list.insert(list.end(), {kind, {}});
    // Taken only after the kind entry exists, since inserting into the list may move its entries
    // and would leave an earlier reference dangling.
    auto& objects = kindIt->objects;
    auto objectIt = std::find_if(objects.begin(), objects.end(),
                                 [&](const auto& entry) { return entry.array == array && entry.objectId == objectId; });
    if (objectIt == objects.end())
        objectIt = objects.insert(objects.end(), {array, objectId, {}});
    auto& indices = objectIt->indices;
    const auto place = std::lower_bound(indices.begin(), indices.end(), index);
    if (place == indices.end() || *place != index)
        indices.insert(place, index);
}

// Undoes one addKey and prunes upwards: an object without indices goes, then a kind without
// objects. A key that is not in the list is ignored at whichever level the search fails.
void removeKey(InteractionPropertyLibrary::PropertyList& list, const QUuid& kind, std::uint32_t array,
               std::uint32_t objectId, std::uint32_t index)
{
    const auto kindIt = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.kind == kind; });
    if (kindIt == list.end())
        return;
    auto& objects = kindIt->objects;
    const auto objectIt = std::find_if(objects.begin(), objects.end(), [&](const auto& entry) {
        return entry.array == array && entry.objectId == objectId;
    });
    if (objectIt == objects.end())
        return;
    auto& indices = objectIt->indices;
    const auto place = std::lower_bound(indices.begin(), indices.end(), index);
    if (place == indices.end() || *place != index)
        return;
    indices.erase(place);
    if (indices.empty())
        objects.erase(objectIt);
    // Only the objects list may be used from here on, as the entry that held the indices may be
    // gone.
    if (objects.empty())
        list.erase(kindIt);
}

// The pointer leads into the list itself, so it holds only until the list is next changed; null
// means that no object offers the kind.
const InteractionPropertyLibrary::KindEntry* findKind(const InteractionPropertyLibrary::PropertyList& list,
                                                      const QUuid& kind)
{
    const auto kindIt = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.kind == kind; });
    return kindIt == list.end() ? nullptr : &*kindIt;
}

// An object is identified by array and id together, because ids of different arrays can be equal.
const InteractionPropertyLibrary::ObjectEntry* findProvider(const InteractionPropertyLibrary::PropertyList& list,
                                                            const QUuid& kind, std::uint32_t array,
                                                            std::uint32_t objectId)
{
    const auto* entry = findKind(list, kind);
    if (entry == nullptr)
        return nullptr;
    const auto objectIt = std::find_if(entry->objects.begin(), entry->objects.end(), [&](const auto& object) {
        return object.array == array && object.objectId == objectId;
    });
    return objectIt == entry->objects.end() ? nullptr : &*objectIt;
}

// Drops an object from every kind it appears under, whatever its indices.
void removeObjectFrom(InteractionPropertyLibrary::PropertyList& list, std::uint32_t array, std::uint32_t objectId)
{
    for (auto& entry : list) {
        std::erase_if(entry.objects,
                      [&](const auto& object) { return object.array == array && object.objectId == objectId; });
    }
    // A separate pass, because erasing kinds inside the loop above would invalidate its iteration.
    std::erase_if(list, [](const auto& entry) { return entry.objects.empty(); });
}

} // namespace

std::unique_ptr<Archive::ObjectBase> InteractionPropertyLibrary::clone() const
{
    return std::make_unique<InteractionPropertyLibrary>(*this);
}

void InteractionPropertyLibrary::addSource(const QUuid& kind, std::uint32_t array, std::uint32_t objectId,
                                           std::uint32_t index)
{
    addKey(m_sources, kind, array, objectId, index);
}

void InteractionPropertyLibrary::addSink(const QUuid& kind, std::uint32_t array, std::uint32_t objectId,
                                         std::uint32_t index)
{
    addKey(m_sinks, kind, array, objectId, index);
}

void InteractionPropertyLibrary::removeSource(const QUuid& kind, std::uint32_t array, std::uint32_t objectId,
                                              std::uint32_t index)
{
    removeKey(m_sources, kind, array, objectId, index);
}

void InteractionPropertyLibrary::removeSink(const QUuid& kind, std::uint32_t array, std::uint32_t objectId,
                                            std::uint32_t index)
{
    removeKey(m_sinks, kind, array, objectId, index);
}

// Works without knowing which kinds the object offered, so callers need not repeat the list of
// kinds used when it was added.
void InteractionPropertyLibrary::removeObject(std::uint32_t array, std::uint32_t objectId)
{
    removeObjectFrom(m_sources, array, objectId);
    removeObjectFrom(m_sinks, array, objectId);
}

void InteractionPropertyLibrary::clear()
{
    m_sources.clear();
    m_sinks.clear();
}

// Adds everything the project offers at present. The lists are not emptied first: keys already
// there stay, and adding one again has no effect. The order of the steps shows in the result,
// since new kinds are appended: controller kinds come first, then DALI, space and tag set kinds.
void InteractionPropertyLibrary::rebuild()
{
    addControllerProperties();
    // Every object of the DALI interface array; only the ids are read.
    auto interfaces = Archive::getIteratorFromContext(DaliInterfaceArray);
    while (interfaces.next())
        addDaliInterface(static_cast<std::uint32_t>(interfaces.getObjectId()));
    auto spaces = Archive::ObjectIterator<Space>::begin(0, true);
    while (spaces.next())
        addSpace(static_cast<std::uint32_t>(spaces.getObjectId()));
    auto sets = Archive::ObjectIterator<TagSet>::begin(0, true);
    while (sets.next())
        addTagSet(static_cast<std::uint32_t>(sets.getObjectId()));
}

void InteractionPropertyLibrary::addControllerProperties()
{
    // Without a controller none of the properties below are offered, neither as source nor as
    // sink.
    const auto controller = Archive::findCommittedObject<Controller>(0);
    if (!controller)
        return;
    const auto controllerId = static_cast<std::uint32_t>(controller->getObjectId());
    // Each input is offered under exactly one kind: a nonzero type makes it digital, zero makes it
    // analog.
    for (std::uint32_t input = 0; input < InteractionProperties::ControllerInputs; ++input)
        addControllerInput(controllerId, input, controller->getGpioInput(int(input)).type != 0);
    addSource(InteractionProperties::PushButton, ControllerArray, 0, 0);
    addSource(InteractionProperties::SuppressSchedule, ControllerArray, 0, 0);
    for (std::uint32_t output = 0; output < DigitalOutputs; ++output)
        addSink(InteractionProperties::DigitalOutput, ControllerArray, 0, output);
    // The one kind here that works both ways; the push button can only be read and the digital
    // outputs only be set.
    addSink(InteractionProperties::SuppressSchedule, ControllerArray, 0, 0);
}

// Offers each group address and the broadcast address as instance indices of one interface. Five
// kinds are sources at every address, but only scene and direct level are sinks. With two groups
// that would make 15 source additions (5 for each of 3 addresses) and 5 sink additions (2 for each
// group, 1 for broadcast).
void InteractionPropertyLibrary::addDaliInterface(std::uint32_t interfaceId)
{
    const std::uint32_t groups = daliGroupCount();
    auto addSources = [&](std::uint32_t address) {
        for (const QUuid& kind : {InteractionProperties::DaliScene, InteractionProperties::DaliDirectLevel,
                                  InteractionProperties::DaliLevelDown, InteractionProperties::DaliLevelOff,
                                  InteractionProperties::DaliLevelUp})
            addSource(kind, DaliInterfaceArray, interfaceId, address);
    };
    for (std::uint32_t group = 0; group < groups; ++group) {
        addSources(group);
        addSink(InteractionProperties::DaliScene, DaliInterfaceArray, interfaceId, group);
        addSink(InteractionProperties::DaliDirectLevel, DaliInterfaceArray, interfaceId, group);
    }
    // A broadcast scene recall has no group to mirror, so it is no sink.
    addSources(InteractionProperties::DaliBroadcast);
    addSink(InteractionProperties::DaliDirectLevel, DaliInterfaceArray, interfaceId,
            InteractionProperties::DaliBroadcast);
}

void InteractionPropertyLibrary::removeDaliInterface(std::uint32_t interfaceId)
{
    // Takes all group and broadcast keys at once, in both directions.
    removeObject(DaliInterfaceArray, interfaceId);
}

void InteractionPropertyLibrary::addSpace(std::uint32_t spaceId)
{
    // A space has a single instance of each property, hence index 0, and both can be read as well
    // as set.
    for (const QUuid& kind : {InteractionProperties::ActiveScene, InteractionProperties::IntensityMaster}) {
        addSource(kind, SpaceArray, spaceId, 0);
        addSink(kind, SpaceArray, spaceId, 0);
    }
}

void InteractionPropertyLibrary::removeSpace(std::uint32_t spaceId)
{
    removeObject(SpaceArray, spaceId);
}

// An ordinary set offers its active tag under its own id. An emergency set offers the controller's
// emergency property instead, which does not carry the set's id, so several such sets share one
// key that addKey stores once.
void InteractionPropertyLibrary::addTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = tagSetSeen(tagSetId);
    // A set that cannot be read has no known type, so nothing is offered for it.
    if (!tagSet)
        return;
    if (tagSet->getType() == TagSet::Emergency) {
        addSource(InteractionProperties::Emergency, ControllerArray, 0, 0);
        addSink(InteractionProperties::Emergency, ControllerArray, 0, 0);
        return;
    }
    addSource(InteractionProperties::ActiveTag, TagSetArray, tagSetId, 0);
    addSink(InteractionProperties::ActiveTag, TagSetArray, tagSetId, 0);
}

void InteractionPropertyLibrary::removeTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = tagSetSeen(tagSetId);
    if (tagSet && tagSet->getType() == TagSet::Emergency) {
        // Removed key by key: removeObject with the tag set's id would not find these, and with
        // the controller's id it would also drop the inputs, outputs and other properties kept
        // under it.
        removeSource(InteractionProperties::Emergency, ControllerArray, 0, 0);
        removeSink(InteractionProperties::Emergency, ControllerArray, 0, 0);
        return;
    }
    // A set of unknown type can only have offered its own active tag.
    removeObject(TagSetArray, tagSetId);
}

// Adding and removing an input both choose the kind here, so the same flag always leads to the
// same key.
const QUuid& InteractionPropertyLibrary::inputKind(bool digital)
{
    return digital ? InteractionProperties::DigitalInput : InteractionProperties::AnalogInput;
}

void InteractionPropertyLibrary::addControllerInput(std::uint32_t controllerId, std::uint32_t input, bool digital)
{
    addSource(inputKind(digital), ControllerArray, controllerId, input);
}

// The flag must be the one the input was added with; with the other one the key is not found and
// the input stays listed.
void InteractionPropertyLibrary::removeControllerInput(std::uint32_t controllerId, std::uint32_t input, bool digital)
{
    removeSource(inputKind(digital), ControllerArray, controllerId, input);
}

void InteractionPropertyLibrary::updateControllerInput(std::uint32_t controllerId, std::uint32_t input, bool wasDigital,
                                                       bool isDigital)
{
    // Removing must come first. If the flag has not changed, both calls concern the same key, and
    // the opposite order would end with the input missing. When an analog input becomes digital,
    // its index moves from the analog kind to the digital one.
    removeControllerInput(controllerId, input, wasDigital);
    addControllerInput(controllerId, input, isDigital);
}

// Any direction other than Sources and Sinks yields the empty list, so the queries below answer
// with zero, nothing or false instead of failing.
const InteractionPropertyLibrary::PropertyList& InteractionPropertyLibrary::propertyList(std::uint32_t direction) const
{
    if (direction == Sources)
        return m_sources;
    if (direction == Sinks)
        return m_sinks;
    return emptyList();
}

std::size_t InteractionPropertyLibrary::kindCount(std::uint32_t direction) const
{
    return propertyList(direction).size();
}

QUuid InteractionPropertyLibrary::kindAt(std::uint32_t direction, std::size_t position) const
{
    const PropertyList& list = propertyList(direction);
    // A position past the end gives a null id, which callers can tell from a listed kind.
    return position < list.size() ? list[position].kind : QUuid();
}

// Returns copies, in the order the objects were first added under this kind; an unknown kind gives
// an empty result.
std::vector<InteractionPropertyLibrary::ObjectRef> InteractionPropertyLibrary::objectsOf(std::uint32_t direction,
                                                                                         const QUuid& kind) const
{
    std::vector<ObjectRef> objects;
    if (const KindEntry* entry = findKind(propertyList(direction), kind)) {
        objects.reserve(entry->objects.size());
        for (const auto& object : entry->objects)
            objects.emplace_back(object.array, object.objectId);
    }
    return objects;
}

// Rebuilds full keys from the nested entry, in ascending order of index. An object that does not
// offer the kind gives an empty result.
std::vector<InteractionPropertyKey> InteractionPropertyLibrary::keysOf(std::uint32_t direction, const QUuid& kind,
                                                                       std::uint32_t array,
                                                                       std::uint32_t objectId) const
{
    std::vector<InteractionPropertyKey> keys;
    if (const ObjectEntry* object = findProvider(propertyList(direction), kind, array, objectId)) {
        keys.reserve(object->indices.size());
        for (const std::uint32_t index : object->indices)
            keys.emplace_back(kind, array, objectId, index);
    }
    return keys;
}

// Splits the key into its levels: kind, array and object select the entry, then the instance
// number is searched among its indices.
bool InteractionPropertyLibrary::contains(std::uint32_t direction, const InteractionPropertyKey& key) const
{
    const ObjectEntry* object =
        findProvider(propertyList(direction), key.propertyId, key.providerArrayId, key.providerObjectId);
    // The binary search is valid only while the indices stay sorted, so new ones must be inserted
    // through addKey.
    return object != nullptr && std::binary_search(object->indices.begin(), object->indices.end(), key.instanceNumber);
}
