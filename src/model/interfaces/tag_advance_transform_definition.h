#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

// Activates the next tag of a list in the sink's tag set on each on-input.
class TagAdvanceTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagAdvanceTransformDefinition, 551)

    // Any value but AllTags means the custom list.
    enum Content : std::uint8_t {
        AllTags = 0,
        CustomTags = 1,
    };
    enum Mode : std::uint8_t {
        Sequential = 0,
        Random = 1,
    };

    const std::vector<std::uint32_t>& getTags() const { return m_tags; }
    void setTags(std::vector<std::uint32_t> tags) { m_tags = std::move(tags); }
    Content getAdvanceContent() const { return static_cast<Content>(m_content); }
    Mode getAdvanceMode() const { return static_cast<Mode>(m_mode); }
    void setAdvanceContent(std::uint8_t content) { m_content = content; }
    void setAdvanceMode(std::uint8_t mode) { m_mode = mode; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // Drops the deleted tags from the list; the rest keep their order.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::vector<std::uint32_t> m_tags;
    std::uint8_t m_content = AllTags;
    std::uint8_t m_mode = Sequential;
};
