#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

// A level for each tag.
class TagFractionTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagFractionTransformDefinition, 585)

    using TagLevels = std::map<std::uint32_t, double>;

    const TagLevels& getTagLevels() const { return m_tagLevels; }
    // The level of a tag, if it has one.
    bool tagLevelOf(std::uint32_t tag, double& level) const;
    void setTagLevel(std::uint32_t tag, double level) { m_tagLevels[tag] = level; }
    void clearTagLevel(std::uint32_t tag) { m_tagLevels.erase(tag); }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // Erases the deleted tags.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    TagLevels m_tagLevels;
};
