#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

// Activates the next scene of a list in the sink's space on each on-input.
class SceneAdvanceTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneAdvanceTransformDefinition, 552)

    enum Content : std::uint8_t {
        AllScenes = 0,
        AllScenesExceptOff = 1,
        CustomScenes = 2,
    };
    enum Mode : std::uint8_t {
        Sequential = 0,
        Random = 1,
    };

    const std::vector<std::uint32_t>& getScenes() const { return m_scenes; }
    void setScenes(std::vector<std::uint32_t> scenes) { m_scenes = std::move(scenes); }
    Content getAdvanceContent() const { return static_cast<Content>(m_content); }
    Mode getAdvanceMode() const { return static_cast<Mode>(m_mode); }
    void setAdvanceContent(std::uint8_t content) { m_content = content; }
    void setAdvanceMode(std::uint8_t mode) { m_mode = mode; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // Drops the deleted scenes from the list; the rest keep their order.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::vector<std::uint32_t> m_scenes;
    std::uint8_t m_content = AllScenes;
    std::uint8_t m_mode = Sequential;
};
