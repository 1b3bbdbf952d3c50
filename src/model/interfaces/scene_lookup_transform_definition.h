#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

// Number n (from 0) selects entry n of a list of scenes; none marks a number
// without a scene.
class SceneLookupTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneLookupTransformDefinition, 570)

    const std::vector<std::uint32_t>& getScenes() const { return m_scenes; }
    void setScenes(std::vector<std::uint32_t> scenes) { m_scenes = std::move(scenes); }
    // The scene for a number; none past the end.
    std::uint32_t getLookupEntry(std::uint32_t number) const;
    // Grows with none or shrinks.
    void resizeLookup(std::uint32_t count);
    // Ignored past the end.
    void setLookupEntry(std::uint32_t number, std::uint32_t scene);

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // The deleted scenes become unassigned; every other entry keeps its number.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::vector<std::uint32_t> m_scenes;
};
