#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

// Number n (from 0) selects entry n of a list of tags.
class TagLookupTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagLookupTransformDefinition, 622)

    const std::vector<std::uint32_t>& getTags() const { return m_tags; }
    void setTags(std::vector<std::uint32_t> tags) { m_tags = std::move(tags); }
    std::uint32_t getLookupEntry(std::uint32_t number) const;
    void resizeLookup(std::uint32_t count);
    void setLookupEntry(std::uint32_t number, std::uint32_t tag);

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // The deleted tags become unassigned; every other entry keeps its number.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::vector<std::uint32_t> m_tags;
};
