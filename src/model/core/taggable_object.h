#pragma once

// The base of archived objects that apply for a set of tags.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

class TaggableObject : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(673)

    // Stream form: the tag references as one bit vector.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const Pellin::Bitvector& getTags() const { return tags; }
    void setTags(const Pellin::Bitvector& newTags) { tags = newTags; }
    bool isTagged(std::uint32_t tagId) const { return Pellin::safeBitvectorTest(tags, tagId); }
    // Adds the tag (growing the set as needed) or removes it; no tag (-1) is never added.
    void setTagged(std::uint32_t tagId, bool on);
    // Inverts the tag's membership, growing the set as needed; no tag (-1) does nothing.
    void toggleTag(std::uint32_t tagId);

protected:
    Pellin::Bitvector tags;
};
