#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>

// On when the input tag is the chosen one.
class TagEqualityTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagEqualityTransformDefinition, 528)

    std::uint32_t getTag() const { return m_tag; }
    void setTag(std::uint32_t tag) { m_tag = tag; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // A deleted tag becomes none.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::uint32_t m_tag = NoInteractionTarget;
};
