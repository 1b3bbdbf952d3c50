#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>

// On when the input scene is the chosen one.
class SceneEqualityTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneEqualityTransformDefinition, 526)

    std::uint32_t getScene() const { return m_scene; }
    void setScene(std::uint32_t scene) { m_scene = scene; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // A deleted scene becomes none.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::uint32_t m_scene = NoInteractionTarget;
};
