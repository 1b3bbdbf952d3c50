/*
 * Keeps two nested lists, one for sources and one for sinks, leading from a kind to its providing
 * objects and from each object to its instance numbers. The add and remove methods pick a list and
 * hand it to addKey or removeKey, which create missing levels on the way down and prune emptied
 * ones on the way back. The tag set and space methods build on these. Readers fetch a list by
 * direction, and contains walks the same three levels. Nothing here locks, so a change must not
 * overlap with a read.
 */
#include "model/interfaces/interaction_property_library.h"

#include "model/interfaces/interaction_properties.h"

#include <algorithm>

namespace {

constexpr std::uint32_t ControllerArray = InteractionProperties::ControllerArray;
constexpr std::uint32_t TagSetArray = InteractionProperties::TagSetArray;
constexpr std::uint32_t SpaceArray = InteractionProperties::SpaceArray;

const InteractionPropertyLibrary::PropertyList& emptyList()
{
    // A static, because propertyList returns a reference that must outlive the call.
    static const InteractionPropertyLibrary::PropertyList empty;
    return empty;
}

// Finds or creates the kind, then the object, then the index. New kinds and objects go to the end,
// which keeps the order of first addition.
void addKey(InteractionPropertyLibrary::PropertyList& list, const QUuid& kind, std::uint32_t array,
            std::uint32_t objectId, std::uint32_t index)
{
    auto kindIt = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.kind == kind; });
    // The iterator returned by insert is taken over, since growing the vector may invalidate the
    // old one.
    if (kindIt == list.end())
        kindIt = list.insert(list.end(), {kind, {}});
    auto& objects = kindIt->objects;
    auto objectIt = std::find_if(objects.begin(), objects.end(), [&](const auto& entry) {
        return entry.array == array && entry.objectId == objectId;
    });
    if (objectIt == objects.end())
        objectIt = objects.insert(objects.end(), {array, objectId, {}});
    auto& indices = objectIt->indices;
    // The position found keeps the numbers ascending: with {0, 2, 5}, index 3 goes in before 5,
    // while index 2 is found and left alone.
    const auto place = std::lower_bound(indices.begin(), indices.end(), index);
    if (place == indices.end() || *place != index)
        indices.insert(place, index);
}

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
    // Pruning runs from the inside out. The references into the object and the kind are dead once
    // their owner is erased, so each is tested before that happens and not used afterwards.
    indices.erase(place);
    if (indices.empty())
        objects.erase(objectIt);
    if (objects.empty())
        list.erase(kindIt);
}

void removeObjectFrom(InteractionPropertyLibrary::PropertyList& list, std::uint32_t array, std::uint32_t objectId)
{
    for (auto& entry : list) {
        std::erase_if(entry.objects,
                      [&](const auto& object) { return object.array == array && object.objectId == objectId; });
    }
    // Emptied kinds go in a second pass, because erasing them inside the loop above would
    // invalidate its iterators.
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

// An emergency set ignores tagSetId and uses object 0 of the controller array, so adding several
// of them still leaves one entry per direction.
void InteractionPropertyLibrary::addTagSet(std::uint32_t tagSetId, bool emergency)
{
    if (emergency) {
        addSource(InteractionProperties::Emergency, ControllerArray, 0, 0);
        addSink(InteractionProperties::Emergency, ControllerArray, 0, 0);
        return;
    }
    addSource(InteractionProperties::ActiveTag, TagSetArray, tagSetId, 0);
    addSink(InteractionProperties::ActiveTag, TagSetArray, tagSetId, 0);
}

// The emergency flag must match the one given to addTagSet; otherwise the search runs under the
// wrong array and the added key stays listed.
void InteractionPropertyLibrary::removeTagSet(std::uint32_t tagSetId, bool emergency)
{
    if (emergency) {
        // Only this one kind is removed, since removeObject would also drop other kinds listed for
        // controller object 0.
        removeSource(InteractionProperties::Emergency, ControllerArray, 0, 0);
        removeSink(InteractionProperties::Emergency, ControllerArray, 0, 0);
        return;
    }
    removeObject(TagSetArray, tagSetId);
}

void InteractionPropertyLibrary::addSpace(std::uint32_t spaceId)
{
    for (const QUuid& kind : {InteractionProperties::ActiveScene, InteractionProperties::IntensityMaster}) {
        addSource(kind, SpaceArray, spaceId, 0);
        addSink(kind, SpaceArray, spaceId, 0);
    }
}

// The result refers to the live list, so a later add, remove or clear shows through it and can
// invalidate iterators into it.
const InteractionPropertyLibrary::PropertyList& InteractionPropertyLibrary::propertyList(std::uint32_t direction) const
{
    if (direction == Sources)
        return m_sources;
    if (direction == Sinks)
        return m_sinks;
    return emptyList();
}

bool InteractionPropertyLibrary::contains(std::uint32_t direction, const InteractionPropertyKey& key) const
{
    const PropertyList& list = propertyList(direction);
    const auto kindIt =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.kind == key.propertyId; });
    if (kindIt == list.end())
        return false;
    for (const auto& object : kindIt->objects) {
        // An object stands at most once under a kind, so the first match decides. The binary
        // search depends on the ascending order that addKey maintains.
        if (object.array == key.providerArrayId && object.objectId == key.providerObjectId)
            return std::binary_search(object.indices.begin(), object.indices.end(), key.instanceNumber);
    }
    return false;
}
