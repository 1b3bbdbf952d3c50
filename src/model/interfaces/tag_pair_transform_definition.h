#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>

// A tag for off and one for on; none sends nothing.
class TagPairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagPairTransformDefinition, 529)

    std::uint32_t getOffTag() const { return m_offTag; }
    std::uint32_t getOnTag() const { return m_onTag; }
    void setOffTag(std::uint32_t tag) { m_offTag = tag; }
    void setOnTag(std::uint32_t tag) { m_onTag = tag; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // A deleted tag becomes none.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::uint32_t m_offTag = NoInteractionTarget;
    std::uint32_t m_onTag = NoInteractionTarget;
};
