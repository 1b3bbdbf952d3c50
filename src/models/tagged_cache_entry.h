#pragma once

// A cache entry with a tag its owner uses to tell kinds of rows apart (the
// tag tree: 0 for a tag set, 1 for a tag).

#include "models/object_cache_entry.h"

namespace Archive {

template <class T, class Tag>
class TaggedCacheEntry : public ObjectCacheEntry<T>
{
public:
    TaggedCacheEntry() = default;
    TaggedCacheEntry(QString name, ConstObjectPtr<T> object, Tag tag)
        : ObjectCacheEntry<T>(std::move(name), std::move(object))
        , tag(tag)
    {
    }

    Tag tag{};
};

} // namespace Archive
