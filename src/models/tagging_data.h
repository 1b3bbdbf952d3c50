#pragma once

// The live index of which object of one array carries which tag: one
// (object, tag) pair per tag bit, looked up by object or by tag. It is filled
// from the committed objects once and kept current by `update` with the ids
// of changed objects, signalling each pair that goes (first) and comes (then,
// in ascending tag id).

#include "pellin_core/id_set.h"

#include <QMetaType>
#include <QObject>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>

class TaggableObject;

namespace Tagging {

struct TagInstance
{
    std::int32_t objectId = -1;
    std::int32_t tagId = -1;

    bool operator==(const TagInstance& other) const = default;
};

// Tags are numbered below this many (the tag array's capacity).
constexpr std::size_t TagCapacity = 800;

class Data : public QObject
{
    Q_OBJECT

public:
    struct ByPair {};
    struct ByTag {};
    struct ByObject {};

    using Instances = boost::multi_index_container<
        TagInstance,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByPair>,
                boost::multi_index::composite_key<TagInstance,
                                                  boost::multi_index::member<TagInstance, std::int32_t, &TagInstance::objectId>,
                                                  boost::multi_index::member<TagInstance, std::int32_t, &TagInstance::tagId>>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByTag>,
                                                   boost::multi_index::member<TagInstance, std::int32_t, &TagInstance::tagId>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByObject>,
                                                   boost::multi_index::member<TagInstance, std::int32_t, &TagInstance::objectId>>,
            boost::multi_index::sequenced<>>>;

    // Reads every committed taggable object of the array; no signals.
    explicit Data(int arrayId, QObject* parent = nullptr);
    ~Data() override;

    int arrayId() const { return m_arrayId; }
    // The array's capacity when the index was built: the size of object sets.
    std::size_t capacity() const { return m_capacity; }
    const Instances& instances() const { return m_instances; }

    // Re-reads each object of the set, ascending. An id whose object is gone
    // (or is not taggable) loses all its pairs.
    void update(const Pellin::Bitvector& changedObjectIds);
    // Brings the pairs of one object in line with its tag set.
    void updateObject(const TaggableObject& object);

    Pellin::Bitvector tagsOfObject(std::int32_t objectId) const;
    Pellin::Bitvector tagsOfObjects(const Pellin::Bitvector& objects) const;
    Pellin::Bitvector objectsWithTag(std::int32_t tagId) const;
    // The union over the set's tags; empty when there is no such tag set.
    Pellin::Bitvector objectsWithTagSet(std::int32_t tagSetId) const;

signals:
    void tagAdded(Tagging::TagInstance instance);
    void tagRemoved(Tagging::TagInstance instance);

private:
    void syncObject(std::int32_t objectId, const Pellin::Bitvector& tags);

    int m_arrayId;
    std::size_t m_capacity = 0;
    Instances m_instances;
};

} // namespace Tagging

Q_DECLARE_METATYPE(Tagging::TagInstance)
