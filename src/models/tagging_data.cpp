/*
 * Holds (object, tag) pairs in a multi-index container and answers queries from it as bit sets.
 * The constructor fills it silently; later, update and updateObject hand an object's current tags
 * to syncObject, which compares them with the stored pairs and signals only the differences. Sets
 * of tags are sized by TagCapacity, sets of objects by the array's capacity.
 */
#include "models/tagging_data.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "model/core/taggable_object.h"

#include <vector>

namespace Tagging {

namespace {

// Registration at run time lets a TagInstance travel through queued signal connections.
const int tagInstanceType = qRegisterMetaType<Tagging::TagInstance>("Tagging::TagInstance");

} // namespace

Data::Data(int arrayId, QObject* parent) : QObject(parent), m_arrayId(arrayId)
{
    (void)tagInstanceType;
    // A negative or unknown array id leaves an empty index with capacity 0.
    if (arrayId < 0 || !Archive::getArray(Archive::ArrayId(arrayId)))
        return;
    m_capacity = Archive::getArrayCapacity(Archive::ArrayId(arrayId));
    Archive::ArrayIterator iterator = Archive::getIterator(Archive::ArrayId(arrayId));
    while (iterator.next()) {
        const Archive::ConstObjectPtr<TaggableObject> object = iterator.getAs<TaggableObject>();
        if (!object)
            continue;
        const std::int32_t id = std::int32_t(iterator.getObjectId());
        const Pellin::Bitvector& tags = object->getTags();
        for (std::size_t t = tags.find_first(); t != Pellin::Bitvector::npos; t = tags.find_next(t))
            m_instances.insert(TagInstance{id, std::int32_t(t)});
    }
}

Data::~Data() = default;

void Data::update(const Pellin::Bitvector& changedObjectIds)
{
    for (std::size_t o = changedObjectIds.find_first(); o != Pellin::Bitvector::npos;
         o = changedObjectIds.find_next(o)) {
        const Archive::ConstObjectPtr<TaggableObject> object =
            m_arrayId < 0 ? Archive::PointerBase()
                          : Archive::get(Archive::ArrayId(m_arrayId), Archive::ObjectId(o));
        // An empty tag set makes syncObject drop each stored pair of the id, so an object that is
        // gone needs no path of its own.
        syncObject(std::int32_t(o), object ? object->getTags() : Pellin::Bitvector());
    }
}

void Data::updateObject(const TaggableObject& object)
{
    syncObject(std::int32_t(object.getObjectId()), object.getTags());
}

void Data::syncObject(std::int32_t objectId, const Pellin::Bitvector& tags)
{
    // Begins as the tags the object should have; those already stored are struck out, and what is
    // left must be added. With {2, 5} stored and {5, 7} given, 2 is erased, 5 is struck out and 7
    // remains: tagRemoved goes out for 2, then tagAdded for 7.
    Pellin::Bitvector remaining = tags;
    auto& byObject = m_instances.get<ByObject>();
    auto [it, end] = byObject.equal_range(objectId);
    std::vector<TagInstance> removed;
    while (it != end) {
        const std::int32_t t = it->tagId;
        if (t >= 0 && Pellin::safeBitvectorTest(tags, std::uint32_t(t))) {
            remaining.reset(std::size_t(t));
            ++it;
        } else {
            removed.push_back(*it);
            // erase returns the next entry of this index, which keeps the walk valid; the
            // container's other indices lose the pair as well.
            it = byObject.erase(it);
        }
    }
    // Signals wait until the walk is over, because a directly connected slot may use this index
    // while iterators into it are still held. Such a slot finds the stale pairs gone and the new
    // ones not yet inserted.
    for (const TagInstance& instance : removed)
        emit tagRemoved(instance);
    for (std::size_t t = remaining.find_first(); t != Pellin::Bitvector::npos; t = remaining.find_next(t)) {
        const TagInstance instance{objectId, std::int32_t(t)};
        // The unique pair index refuses a pair it already holds, so only a pair that is really new
        // is announced.
        if (m_instances.insert(instance).second)
            emit tagAdded(instance);
    }
}

Pellin::Bitvector Data::tagsOfObject(std::int32_t objectId) const
{
    Pellin::Bitvector tags(TagCapacity);
    const auto& byObject = m_instances.get<ByObject>();
    for (auto [it, end] = byObject.equal_range(objectId); it != end; ++it)
        Pellin::safeBitvectorSet(tags, std::uint32_t(it->tagId), false);
    return tags;
}

Pellin::Bitvector Data::tagsOfObjects(const Pellin::Bitvector& objects) const
{
    Pellin::Bitvector tags(TagCapacity);
    for (std::size_t o = objects.find_first(); o != Pellin::Bitvector::npos; o = objects.find_next(o))
        tags |= tagsOfObject(std::int32_t(o));
    return tags;
}

Pellin::Bitvector Data::objectsWithTag(std::int32_t tagId) const
{
    Pellin::Bitvector objects(m_capacity);
    const auto& byTag = m_instances.get<ByTag>();
    for (auto [it, end] = byTag.equal_range(tagId); it != end; ++it)
        Pellin::safeBitvectorSet(objects, std::uint32_t(it->objectId), false);
    return objects;
}

Pellin::Bitvector Data::objectsWithTagSet(std::int32_t tagSetId) const
{
    // Each return path gives a set of the array's capacity, which DisplayDataCache::checkState
    // needs: it treats a set of another size as unchecked.
    Pellin::Bitvector objects(m_capacity);
    if (tagSetId < 0)
        return objects;
    const Archive::ConstObjectPtr<TagSet> set = Archive::findObject<TagSet>(Archive::ObjectId(tagSetId));
    if (!set)
        return objects;
    for (const std::uint32_t tag : set->getTagIds())
        objects |= objectsWithTag(std::int32_t(tag));
    return objects;
}

} // namespace Tagging
