#pragma once

// Publishes the active tag of one tag set to interaction bindings (the Active
// Tag kind, keyed by the tag set). The tag engine updates it when a tag of
// its set becomes active.

#include "interactions/cached_value_interaction_source.h"

#include <cstdint>

class ActiveTagSource : public CachedValueInteractionSource<unsigned int>
{
public:
    explicit ActiveTagSource(std::uint32_t tagSetId);

protected:
    // "<tag> activated in <set>"; nothing for no tag.
    void describe(unsigned int tagId, QStringList& messages) override;
    // The tag's id; none for no tag.
    InteractionValue toValue(unsigned int tagId) const override;
};
