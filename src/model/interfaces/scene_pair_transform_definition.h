#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>

// A scene for off and one for on; none sends nothing.
class ScenePairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(ScenePairTransformDefinition, 527)

    std::uint32_t getOffScene() const { return m_offScene; }
    std::uint32_t getOnScene() const { return m_onScene; }
    void setOffScene(std::uint32_t scene) { m_offScene = scene; }
    void setOnScene(std::uint32_t scene) { m_onScene = scene; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // A deleted scene becomes none.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::uint32_t m_offScene = NoInteractionTarget;
    std::uint32_t m_onScene = NoInteractionTarget;
};
