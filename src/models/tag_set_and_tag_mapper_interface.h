#pragma once

// Turns a tag id or a tag-set id into the index of its row in the tag tree
// or in any proxy over it. Every link of a chain of tag proxies answers it by
// asking its source and mapping the answer, so an id whose row is filtered
// out anywhere in the chain gives an invalid index.

#include <QModelIndex>

#include <cstdint>

class TagSetAndTagMapperInterface
{
public:
    virtual ~TagSetAndTagMapperInterface() = default;

    virtual QModelIndex indexForTag(std::int32_t tagId) const = 0;
    virtual QModelIndex indexForTagSet(std::int32_t tagSetId) const = 0;
};
